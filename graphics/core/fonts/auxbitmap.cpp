/*
 * Derived glyph images: a glyph turned a quarter, half or three-quarter
 * turn for the text directions, and/or with its underline rows set. Each is
 * made once per character and kind and kept in the font's store.
 *
 * The store is allocated once, at the size that holds every image the font
 * can ever need, so an image handed out is never moved by a later one.
 */
#include "fontutil.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint64_t kMaxStore = 0xFFFFFFFCu;

/* Rows and row length of the image of a glyph of width w in kind `kind`. */
struct Shape {
    unsigned rows, pitch;
    uint64_t bytes() const { return uint64_t{rows} * pitch; }
};

Shape shape(unsigned kind, unsigned w, unsigned h) {
    if (kind & 1) return {w, (h + 7) / 8};
    return {h, (w + 7) / 8};
}

/* Room for kinds 1 to 7 of every glyph. */
bool reserve_store(GrFont &f) {
    uint64_t bytes = 0;
    for (unsigned i = 0; i < f.h.numchars; ++i) {
        const unsigned w = f.chrinfo[i].width;
        bytes += 4 * shape(1, w, f.h.height).bytes() + 3 * shape(2, w, f.h.height).bytes();
    }
    if (bytes > kMaxStore) return false;
    f.auxmap = static_cast<char *>(std::calloc(bytes ? bytes : 1, 1));
    if (!f.auxmap) return false;
    f.auxsize = static_cast<unsigned>(bytes);
    f.auxnext = 0;
    return true;
}

void draw_image(const GrFont &f, unsigned index, unsigned kind, unsigned char *dst) {
    const unsigned w = f.chrinfo[index].width, h = f.h.height;
    const auto *src = reinterpret_cast<const unsigned char *>(f.bitmap + f.chrinfo[index].offset);
    const unsigned spitch = (w + 7) / 8, dpitch = shape(kind, w, h).pitch;
    const bool underline = kind >= 4;
    const uint64_t ul_lo = f.h.ulpos, ul_hi = uint64_t{f.h.ulpos} + f.h.ulheight;
    for (unsigned r = 0; r < h; ++r) {
        const bool ul_row = underline && r >= ul_lo && r < ul_hi;
        for (unsigned c = 0; c < w; ++c) {
            if (!ul_row && !((src[r * spitch + c / 8] >> (7 - c % 8)) & 1)) continue;
            unsigned dr = r, dc = c;
            switch (kind & 3) {
            case 1: // downwards: a quarter turn clockwise
                dr = c;
                dc = h - 1 - r;
                break;
            case 2: // right to left: a half turn
                dr = h - 1 - r;
                dc = w - 1 - c;
                break;
            case 3: // upwards: a quarter turn counter-clockwise
                dr = w - 1 - c;
                dc = r;
                break;
            }
            dst[dr * dpitch + dc / 8] |= static_cast<unsigned char>(0x80 >> (dc % 8));
        }
    }
}

} // namespace

extern "C" char *GrBuildAuxiliaryBitmap(GrFont *font, int chr, int direction, int underline) {
    if (!font || !rir::fonts::in_font(*font, static_cast<unsigned>(chr))) return nullptr;
    const unsigned index = static_cast<unsigned>(chr) - font->h.minchar;
    const unsigned kind = (direction & 3) + (underline && font->h.ulheight ? 4 : 0);
    if (kind == 0) return font->bitmap + font->chrinfo[index].offset;

    unsigned *&table = font->auxoffs[kind - 1];
    if (table && table[index]) return font->auxmap + table[index] - 1;
    if (!table) {
        table = static_cast<unsigned *>(std::calloc(font->h.numchars, sizeof(unsigned)));
        if (!table) return nullptr;
    }
    if (!font->auxmap && !reserve_store(*font)) return nullptr;

    const uint64_t bytes = shape(kind, font->chrinfo[index].width, font->h.height).bytes();
    if (bytes > uint64_t{font->auxsize} - font->auxnext) return nullptr;
    auto *image = reinterpret_cast<unsigned char *>(font->auxmap + font->auxnext);
    std::memset(image, 0, bytes);
    draw_image(*font, index, kind, image);
    table[index] = font->auxnext + 1;
    font->auxnext += static_cast<unsigned>(bytes);
    return reinterpret_cast<char *>(image);
}
