/*
 * Small rules that the font builder, the derived images and the text
 * drawing share: whether a code belongs to a font, a glyph's width, and the
 * rounding used for every scaled size. Internal to the library.
 */
#ifndef RIR_FONTUTIL_H
#define RIR_FONTUTIL_H

#include "rirfont.h"

#include <cstdint>
#include <cstring>

namespace rir::fonts {

/* Codes below minchar wrap to large values, so one comparison covers both ends. */
inline bool in_font(const GrFont &f, unsigned code) {
    return code - f.h.minchar < f.h.numchars;
}

/* The glyph width of a code; the header width for a code outside the font. */
inline unsigned glyph_width(const GrFont &f, unsigned code) {
    return in_font(f, code) ? f.chrinfo[code - f.h.minchar].width : f.h.width;
}

/* v * num / den rounded half up, as (v * 2 * num / den + 1) / 2; den > 0. */
inline int64_t scale_round(int64_t v, int64_t num, int64_t den) {
    return (v * 2 * num / den + 1) / 2;
}

/* The code of the character at p: a byte, a 16-bit code (character type 1)
 * or the code byte of a code-and-attribute pair (type 2). */
inline unsigned char_code(const unsigned char *p, int chrtype) {
    if (chrtype != GR_WORD_TEXT) return *p;
    uint16_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

/* Bytes a character takes: 1 for type 0, 2 otherwise. */
inline int char_step(int chrtype) {
    return chrtype == GR_BYTE_TEXT ? 1 : 2;
}

} // namespace rir::fonts

#endif
