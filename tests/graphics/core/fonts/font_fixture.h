/*
 * Small hand-made fonts for the font and text tests: glyphs written as
 * pictures ('#' set, '.' clear; every row of a glyph as wide as the glyph),
 * built into a GrFont through the same builder that file fonts go through,
 * and native ".fnt" files written byte by byte.
 */
#ifndef FONT_FIXTURE_H
#define FONT_FIXTURE_H

#include "rirfont.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

struct PictureFontSource {
    unsigned minchar = 0;
    std::vector<std::vector<std::string>> glyphs; // one picture per code from minchar
    unsigned baseline = 0, ulpos = 0, ulheight = 0;
    bool proportional = false;
};

inline std::vector<unsigned char> pack_glyph(const std::vector<std::string> &picture) {
    const size_t w = picture.empty() ? 0 : picture[0].size(), pitch = (w + 7) / 8;
    std::vector<unsigned char> bytes(pitch * picture.size(), 0);
    for (size_t r = 0; r < picture.size(); ++r)
        for (size_t x = 0; x < w; ++x)
            if (picture[r][x] == '#') bytes[r * pitch + x / 8] |= 0x80 >> (x % 8);
    return bytes;
}

/* The glyph source functions take no context, so the source in use is global. */
inline const PictureFontSource *g_picture_source = nullptr;

inline int picture_charwdt(int c) {
    const PictureFontSource &s = *g_picture_source;
    if (c < static_cast<int>(s.minchar) || c >= static_cast<int>(s.minchar + s.glyphs.size()))
        return -1;
    return static_cast<int>(s.glyphs[c - s.minchar][0].size());
}

inline int picture_bitmap(int c, int w, int h, char *buffer) {
    const PictureFontSource &s = *g_picture_source;
    if (picture_charwdt(c) != w || h != static_cast<int>(s.glyphs[0].size())) return 0;
    const std::vector<unsigned char> bytes = pack_glyph(s.glyphs[c - s.minchar]);
    std::memcpy(buffer, bytes.data(), bytes.size());
    return 1;
}

struct FontDeleter {
    void operator()(GrFont *f) const { GrUnloadFont(f); }
};
using FontPtr = std::unique_ptr<GrFont, FontDeleter>;

/* Builds the source with the given conversion; null when the build fails. */
inline FontPtr build_picture_font(const PictureFontSource &src, int cvt = 0, int w = 0, int h = 0,
                                  int minch = 0, int maxch = 0) {
    char name[] = "picture", family[] = "test";
    unsigned widest = 0, total = 0;
    for (const auto &g : src.glyphs) {
        widest = std::max<unsigned>(widest, g[0].size());
        total += g[0].size();
    }
    GrFontHeader hdr{};
    hdr.name = name;
    hdr.family = family;
    hdr.proportional = src.proportional;
    hdr.width = src.proportional ? total / src.glyphs.size() : widest;
    hdr.height = static_cast<unsigned>(src.glyphs[0].size());
    hdr.baseline = src.baseline;
    hdr.ulpos = src.ulpos;
    hdr.ulheight = src.ulheight;
    hdr.minchar = src.minchar;
    hdr.numchars = static_cast<unsigned>(src.glyphs.size());
    g_picture_source = &src;
    return FontPtr(_GrBuildFont(&hdr, cvt, w, h, minch, maxch, picture_charwdt, picture_bitmap, 0));
}

/* The picture of glyph `code` of a font, as rows of '.' and '#'. */
inline std::vector<std::string> glyph_picture(const GrFont &f, unsigned code) {
    const GrFontChrInfo &ci = f.chrinfo[code - f.h.minchar];
    const auto *bits = reinterpret_cast<const unsigned char *>(f.bitmap + ci.offset);
    const unsigned pitch = (ci.width + 7) / 8;
    std::vector<std::string> rows;
    for (unsigned r = 0; r < f.h.height; ++r) {
        std::string row;
        for (unsigned x = 0; x < ci.width; ++x)
            row += (bits[r * pitch + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

/* ---- native font files ------------------------------------------------ */

struct NativeFontFile {
    unsigned width = 8, height = 16, minchar = 32, maxchar = 127;
    bool fixed = true;
    unsigned baseline = 12, undwidth = 1;
    std::string name = "test", family = "testfamily";
    std::vector<unsigned> widths; // proportional fonts: one per code
};

inline void put16(std::vector<unsigned char> &b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

/* Header, width table and glyphs; byte i of the glyph data is (i * 7 + 3) & 0xFF,
 * so every glyph reads differently. */
inline std::vector<unsigned char> native_font_bytes(const NativeFontFile &f) {
    std::vector<unsigned char> b;
    put16(b, 0x0214);
    put16(b, 0x1959);
    put16(b, 0);
    put16(b, 0);
    for (unsigned v :
         {f.width, f.height, f.minchar, f.maxchar, f.fixed ? 1u : 0u, 0u, f.baseline, f.undwidth})
        put16(b, v);
    for (const std::string *s : {&f.name, &f.family})
        for (size_t i = 0; i < 16; ++i) b.push_back(i < s->size() ? (*s)[i] : 0);
    size_t glyph_bytes = 0;
    for (unsigned c = f.minchar; c <= f.maxchar; ++c) {
        const unsigned w = f.fixed ? f.width : f.widths[c - f.minchar];
        if (!f.fixed) put16(b, w);
        glyph_bytes += (w + 7) / 8 * f.height;
    }
    for (size_t i = 0; i < glyph_bytes; ++i) b.push_back(static_cast<unsigned char>(i * 7 + 3));
    return b;
}

inline void write_file(const std::filesystem::path &p, const std::vector<unsigned char> &bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

#endif
