/*
 * The length in pixels of a string in a font: the sum of its glyph widths,
 * a code outside the font counting the header width. Character type 1 reads
 * 16-bit codes, type 2 a code byte followed by an attribute byte.
 */
#include "fontutil.h"

#include <climits>
#include <cstdint>

extern "C" int GrProportionalTextWidth(const GrFont *font, const void *text, int len, int chrtype) {
    if (!font || !text) return 0;
    const auto *p = static_cast<const unsigned char *>(text);
    int64_t total = 0;
    for (int i = 0; i < len; ++i) {
        total += rir::fonts::glyph_width(*font, rir::fonts::char_code(p, chrtype));
        p += rir::fonts::char_step(chrtype);
    }
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}
