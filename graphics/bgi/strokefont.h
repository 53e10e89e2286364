/*
 * strokefont.h - the stroked font file image, as the text layer reads it.
 *
 * A stroked font is kept as the file image itself; these helpers check an
 * image against the bytes it has before it is registered, decode the stroke
 * words, and give the per-font character tables their home. Everything after
 * registration trusts an image that check_image accepted.
 */
#ifndef BGI_STROKEFONT_H
#define BGI_STROKEFONT_H

#include "graphics.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bgi::stroke {

// An image handed in by a program comes without a size: only its own
// structure bounds it.
constexpr size_t unknown_size = SIZE_MAX;

constexpr int first_slot = 1;
constexpr int last_slot = 20;

inline unsigned u16(const unsigned char *p) {
    return p[0] | static_cast<unsigned>(p[1]) << 8;
}

// Offset of the first 0x1A mark at or below `last`, or -1.
long find_mark(const unsigned char *image, size_t size, size_t last);

// 0 when the image is a stroked font whose header, tables and every
// character's strokes lie inside `size` bytes and whose codes fit 0 … 255;
// -13 otherwise.
int check_image(const unsigned char *image, size_t size);

// __gr_text_registerfont for an image of known size.
int register_image(int start, int stop, void *image, size_t size);

// Every offset in a stroked font is 16 bits wide, counted from the stroke
// header (itself at a 16-bit offset) or from the stroke data after it: no
// character starts beyond 3 x 64 KiB. A file longer than that and 64 KiB
// of strokes for the last character is refused before it is read.
constexpr long largest_file = 4 * 65536;

// Where a standard font (1 … 10) is looked for after the directory given to
// initgraph, in this order: the installed fonts, then those of the build
// tree. Tests may change the list.
extern std::vector<std::string> standard_font_dirs;

// Reads standard font `font` into its slot from the first of the initgraph
// directory (the current directory when none was given) and
// standard_font_dirs that has a usable file of its name.
void load_standard(int font);

enum class Op { end, move, skip, draw };

struct Stroke {
    Op op;
    int x, y; // font units, y up
};

inline int seven_bit(unsigned v) {
    return (v & 0x40) ? static_cast<int>(v & 0x7F) - 128 : v & 0x3F;
}

inline Stroke decode(const unsigned char *word) {
    const bool b7 = word[0] & 0x80, b15 = word[1] & 0x80;
    const Op op = b15 ? (b7 ? Op::draw : Op::skip) : (b7 ? Op::move : Op::end);
    return {op, seven_bit(word[0]), seven_bit(word[1])};
}

// v scaled by mult / div, truncating toward zero and held inside int. A
// divisor of 0, which only a program writing the scale globals itself can
// set, counts as 1.
inline int scale(int64_t v, int mult, int div) {
    const int64_t q = v * mult / (div != 0 ? div : 1);
    return static_cast<int>(q < INT_MIN ? INT_MIN : q > INT_MAX ? INT_MAX : q);
}

// The character table and height of stroked font `font` (1 … 20), built from
// its slot's image on first use; null when the slot is empty or the image
// has no usable table (a failed build is not kept).
__gr_text_ChrInfo *char_table(int font, int *height);

} // namespace bgi::stroke

#endif
