/*
 * Windows raster font driver (extension ".res"). Every offset the font
 * gives is checked against the font's own extent: the resource size of a
 * resource file, the resource length of a ".fon", or the file's end.
 */
#include "fdv_win.h"

#include "driverops.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace rir::fontfile {

namespace {

// The bytes before a bare resource's data; find_font reads the type at byte 1, the resource number
// at 4 and the data size at 8, and the font starts right after.
constexpr unsigned kResourceHeader = 12;
constexpr unsigned kFontResourceType = 8;

// header_bytes is where the glyph table starts; entry_bytes is each entry's size: a 16-bit width,
// then a 16-bit offset (4-byte entries) or a 32-bit one (6-byte entries).
struct Version {
    unsigned number, header_bytes, entry_bytes;
};
constexpr Version kVersions[] = {{0x0200, 118, 4}, {0x0300, 148, 6}};

// Indexed by the top four bits of byte 90; header() prints the whole byte in hex for the indexes 6
// to 15.
const char *const kFamilies[] = {"Unknown", "Roman", "Swiss", "Modern", "Script", "Decorative"};

/* The font resources of a 16-bit executable: its resource table lists
 * types, each with the offset (in alignment units) and length of each
 * resource. Returns the chosen font, or an empty view. */
ByteView executable_font(ByteView exe, int resource) {
    if (!exe.has(0x3C, 4)) return {};
    const std::uint64_t ne = exe.u32(0x3C);
    if (!exe.has(ne, 0x40) || exe.u8(ne) != 'N' || exe.u8(ne + 1) != 'E') return {};
    // The resource table lies at a 16-bit offset from the header that byte 0x3C points at; its
    // first word is the shift that scales every offset and length.
    std::uint64_t at = ne + exe.u16(ne + 0x24);
    if (!exe.has(at, 2)) return {};
    const unsigned shift = exe.u16(at);
    // With a shift of at most 16, a scaled value stays within 32 bits, e.g. 0xFFFF << 16.
    if (shift > 16) return {};
    at += 2;
    // Type blocks run until a zero type word. Each is 8 bytes, then count entries of 12 bytes, and
    // entries of other types are stepped over so that the next block is found.
    while (exe.has(at, 2) && exe.u16(at) != 0) {
        if (!exe.has(at, 8)) return {};
        const unsigned type = exe.u16(at), count = exe.u16(at + 2);
        at += 8;
        for (unsigned k = 0; k < count; ++k, at += 12) {
            if (!exe.has(at, 12)) return {};
            if (type != (0x8000 | kFontResourceType)) continue;
            const unsigned number = exe.u16(at + 6);
            // The number word carries the 0x8000 bit, so "#80" matches the word 0x8050.
            if (resource != WinFont::kAnyResource &&
                number != (0x8000u | static_cast<unsigned>(resource)))
                continue;
            const std::uint64_t offset = static_cast<std::uint64_t>(exe.u16(at)) << shift;
            const std::uint64_t length = static_cast<std::uint64_t>(exe.u16(at + 2)) << shift;
            // The first match is returned if it lies wholly in the file; if it overruns, the
            // search ends instead of trying later entries.
            if (!exe.has(offset, length)) return {};
            return exe.sub(offset, length);
        }
    }
    return {};
}

} // namespace

bool WinFont::open_file(const char *path) {
    cleanup();
    Bytes bytes;
    // A trailing "#number" is split off only when the name as given cannot be read as a file.
    if (read_file(path, bytes)) return open(std::move(bytes));
    const std::string_view name(path);
    const std::size_t hash = name.rfind('#');
    if (hash == std::string_view::npos) return false;
    const std::string_view digits = name.substr(hash + 1);
    unsigned number;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The suffix must be all decimal digits and at most 0x7FFF, so that 0x8000 | number still fits
    // the 16-bit word; "a.fon#" and "a.fon#8x" fail.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        number > 0x7FFF)
        return false;
    const std::string file(name.substr(0, hash));
    return read_file(file.c_str(), bytes) && open(std::move(bytes), static_cast<int>(number));
}

bool WinFont::open(Bytes bytes, int resource) {
    cleanup();
    data_ = std::move(bytes);
    // find_font sets font_, which read_font then parses; on any failure cleanup drops the bytes
    // and every partly filled field.
    if (!find_font(ByteView(data_.data(), data_.size()), resource) || !read_font()) {
        cleanup();
        return false;
    }
    open_ = true;
    return true;
}

bool WinFont::find_font(ByteView file, int resource) {
    if (!file.has(0, 16)) return false;
    if (file.u8(0) == 'M' && file.u8(1) == 'Z') {
        font_ = executable_font(file, resource);
        return font_.size() != 0;
    }
    if (file.u8(0) == 0xFF) {
        if (file.u16(1) != kFontResourceType || file.u8(3) != 0xFF) return false;
        if (resource != kAnyResource && file.u16(4) != static_cast<unsigned>(resource))
            return false;
        const std::uint32_t size = file.u32(8);
        if (!file.has(kResourceHeader, size)) return false;
        font_ = file.sub(kResourceHeader, size);
        return true;
    }
    // A bare font carries no number, so asking for one fails.
    if (resource != kAnyResource) return false;
    font_ = file;
    return true;
}

bool WinFont::read_font() {
    const ByteView f = font_;
    // 118 bytes covers the smaller header, and so every fixed field read here or in header(), up
    // to byte 108.
    if (!f.has(0, 118)) return false;
    const Version *version = nullptr;
    for (const Version &v : kVersions)
        if (f.u16(0) == v.number) version = &v;
    if (!version || f.u16(66) != 0) return false;
    first_ = f.u8(95);
    last_ = f.u8(96);
    height_ = f.u16(88);
    if (last_ < first_) return false;
    // There is one more table entry than codes: first 32 and last 126 give 96 entries, of which 95
    // become glyphs_; the last only has to be present.
    const unsigned entries = last_ - first_ + 2;
    if (!f.has(version->header_bytes, static_cast<std::uint64_t>(entries) * version->entry_bytes))
        return false;
    glyphs_.resize(entries - 1);
    widest_ = 0;
    std::size_t at = version->header_bytes;
    // A glyph outside the font could never be delivered; refusing the font
    // now also keeps a lying table from sizing the caller's glyph buffers.
    for (Glyph &g : glyphs_) {
        g.width = f.u16(at);
        g.offset = version->entry_bytes == 4 ? f.u16(at + 2) : f.u32(at + 2);
        at += version->entry_bytes;
        // A 9-wide, 16-high glyph needs (9 + 7) / 8 x 16 = 32 bytes from its offset.
        if (!f.has(g.offset, static_cast<std::uint64_t>((g.width + 7) / 8) * height_)) return false;
        widest_ = std::max(widest_, g.width);
    }
    return true;
}

bool WinFont::header(FontFacts &facts) const {
    if (!open_) return false;
    const ByteView f = font_;
    const unsigned pitch_family = f.u8(90), family = pitch_family >> 4;
    char family_name[16];
    if (family < std::size(kFamilies))
        std::snprintf(family_name, sizeof family_name, "%s", kFamilies[family]);
    else
        std::snprintf(family_name, sizeof family_name, "0x%x", pitch_family);
    std::string name;
    // A nonzero face offset must lead to a NUL inside the font; at most 99 characters of the name
    // are kept.
    if (const std::uint32_t face = f.u32(105); face != 0) {
        if (face >= f.size()) return false;
        const auto *start = reinterpret_cast<const char *>(f.data() + face);
        const auto *nul = static_cast<const char *>(std::memchr(start, 0, f.size() - face));
        if (!nul) return false;
        name.assign(start, std::min<std::size_t>(nul - start, 99));
    } else {
        // Without a face name, family Swiss at height 16 is named "Swiss-16".
        name = std::string(family_name) + "-" + std::to_string(height_);
    }
    // A nonzero pixel width gives a fixed font of that width; zero gives a proportional font whose
    // cell width is the word at 91.
    const unsigned pixel_width = f.u16(86);
    // The cell width sizes every converted glyph; one wider than any glyph
    // the file holds is a lie that would cost work and memory for nothing.
    if ((pixel_width != 0 ? pixel_width : f.u16(91)) > std::max(widest_, 1u)) return false;
    facts = FontFacts();
    facts.name = name;
    facts.family = family_name;
    facts.proportional = pixel_width == 0;
    facts.width = pixel_width != 0 ? pixel_width : f.u16(91);
    facts.height = height_;
    facts.baseline = f.u16(74);
    facts.underline_at_bottom();
    facts.minchar = first_;
    facts.numchars = last_ - first_ + 1;
    return true;
}

int WinFont::charwdt(unsigned c) const {
    if (!open_ || c < first_ || c > last_) return -1;
    return static_cast<int>(glyphs_[c - first_].width);
}

bool WinFont::bitmap(unsigned c, int w, int h, std::uint8_t *out) const {
    // Checking w < 0 keeps w = -1 from matching the -1 that charwdt gives for a code outside the
    // font, which would index glyphs_ out of range.
    if (w < 0 || w != charwdt(c) || h != static_cast<int>(height_)) return false;
    const Glyph &g = glyphs_[c - first_];
    const std::size_t columns = (g.width + 7) / 8;
    const std::uint8_t *in = font_.data() + g.offset;
    // The file holds each glyph as byte columns running top to bottom, and out is filled row by
    // row, so byte j of row r lands at out[r * columns + j].
    for (std::size_t j = 0; j < columns; ++j)
        for (unsigned r = 0; r < height_; ++r) out[r * columns + j] = *in++;
    return true;
}

} // namespace rir::fontfile

GrFontDriver _GrFontDriverWIN =
    rir::fontfile::DriverOps<rir::fontfile::WinFont>::record("WIN", ".res", 0);
