/*
 * The native font file (".fnt"): a 56-byte little-endian header (magic
 * 0x19590214, cell width, height, first and last code, fixed flag,
 * baseline, underline rows, 16-byte name and family), a width table of one
 * 16-bit entry per code for a proportional font, then every glyph image in
 * code order with nothing between them.
 *
 * The file is refused when it is shorter than its header and table say, so
 * no glyph read can run past its end. A font is read front to back; a glyph
 * out of order costs a seek.
 */
#include "rirfont.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kMagic = 0x19590214;
constexpr long kHeaderBytes = 56;

struct NativeFont {
    std::FILE *file = nullptr;
    unsigned width = 0, height = 0, minchar = 0, maxchar = 0;
    bool proportional = false;
    unsigned baseline = 0, undwidth = 0;
    char name[17] = "", family[17] = "";
    std::vector<uint16_t> widths; // proportional fonts only
    long glyphs_start = 0;
    unsigned next = 0; // the code whose glyph the file position is at
};

NativeFont state;

unsigned le16(const unsigned char *p) {
    return p[0] | p[1] << 8;
}

unsigned width_of(unsigned c) {
    return state.proportional ? state.widths[c - state.minchar] : state.width;
}

uint64_t glyph_bytes(unsigned c) {
    return uint64_t{(width_of(c) + 7) / 8} * state.height;
}

void rir_cleanup() {
    if (state.file) std::fclose(state.file);
    state = NativeFont{};
}

bool read_font(const char *fname) {
    state.file = std::fopen(fname, "rb");
    if (!state.file) return false;
    unsigned char h[kHeaderBytes];
    if (std::fread(h, 1, sizeof h, state.file) != sizeof h) return false;
    if ((le16(h) | uint32_t{le16(h + 2)} << 16) != kMagic) return false;
    state.width = le16(h + 8);
    state.height = le16(h + 10);
    state.minchar = le16(h + 12);
    state.maxchar = le16(h + 14);
    state.proportional = le16(h + 16) == 0;
    state.baseline = le16(h + 20);
    state.undwidth = le16(h + 22);
    std::memcpy(state.name, h + 24, 16);
    std::memcpy(state.family, h + 40, 16);
    if (state.maxchar < state.minchar) return false;

    const unsigned count = state.maxchar - state.minchar + 1;
    state.glyphs_start = kHeaderBytes;
    if (state.proportional) {
        std::vector<unsigned char> table(2 * size_t{count});
        if (std::fread(table.data(), 1, table.size(), state.file) != table.size()) return false;
        state.widths.resize(count);
        for (unsigned i = 0; i < count; ++i) state.widths[i] = le16(&table[2 * i]);
        state.glyphs_start += 2 * long{count};
        // The cell width sizes every converted glyph; one wider than any
        // glyph in the table is a lie that would cost work and memory.
        const unsigned widest = *std::max_element(state.widths.begin(), state.widths.end());
        if (state.width > std::max(widest, 1u)) return false;
    }
    uint64_t needed = state.glyphs_start;
    for (unsigned c = state.minchar; c <= state.maxchar; ++c) needed += glyph_bytes(c);
    if (std::fseek(state.file, 0, SEEK_END) != 0) return false;
    const long size = std::ftell(state.file);
    if (size < 0 || needed > static_cast<uint64_t>(size)) return false;
    if (std::fseek(state.file, state.glyphs_start, SEEK_SET) != 0) return false;
    state.next = state.minchar;
    return true;
}

int rir_openfile(const char *fname) {
    rir_cleanup();
    if (fname && read_font(fname)) return 1;
    rir_cleanup();
    return 0;
}

int rir_header(GrFontHeader *hdr) {
    if (!state.file) return 0;
    std::memcpy(hdr->name, state.name, sizeof state.name);
    std::memcpy(hdr->family, state.family, sizeof state.family);
    hdr->proportional = state.proportional;
    hdr->scalable = 0;
    hdr->preloaded = 0;
    hdr->modified = 0;
    hdr->width = state.width;
    hdr->height = state.height;
    hdr->baseline = state.baseline;
    // More underline rows than glyph rows would put the first one above the top.
    hdr->ulheight = state.undwidth < state.height ? state.undwidth : state.height;
    hdr->ulpos = state.height - hdr->ulheight;
    hdr->minchar = state.minchar;
    hdr->numchars = state.maxchar - state.minchar + 1;
    return 1;
}

int rir_charwdt(int c) {
    if (!state.file || c < static_cast<int>(state.minchar) || c > static_cast<int>(state.maxchar))
        return -1;
    return static_cast<int>(width_of(static_cast<unsigned>(c)));
}

int rir_bitmap(int c, int w, int h, char *buffer) {
    if (w < 1 || h < 1 || w != rir_charwdt(c) || h != static_cast<int>(state.height)) return 0;
    const auto code = static_cast<unsigned>(c);
    if (code != state.next) {
        uint64_t offset = state.glyphs_start;
        for (unsigned k = state.minchar; k < code; ++k) offset += glyph_bytes(k);
        if (std::fseek(state.file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
    }
    const size_t bytes = glyph_bytes(code);
    state.next = code + 1;
    if (std::fread(buffer, 1, bytes, state.file) != bytes) {
        state.next = state.maxchar + 1; // position unknown: seek next time
        return 0;
    }
    return 1;
}

} // namespace

GrFontDriver _GrFontDriverRIR = {"RIR",      ".fnt",      0,          rir_openfile,
                                 rir_header, rir_charwdt, rir_bitmap, rir_cleanup};
