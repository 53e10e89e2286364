/*
 * Reading a stroked font image: the check made before an image is
 * registered, and the per-character table built from a registered image.
 *
 * Offsets used (little-endian): the signature at 0, a 0x1A mark E at most at
 * 129, the stroke header offset H at E + 1, "+" at 128. At H: "+", the count
 * N at 2, the first code F at 5, the stroke data offset S at 6, top at 9,
 * bottom (signed) at 11, N stroke offsets at 17 and N widths after them.
 * A file image is checked against the bytes read, so that nothing later
 * reads outside it; an image whose codes run past 255 is refused because
 * the character table has 256 entries.
 */
#include "strokefont.h"

#include <cstring>

namespace bgi::stroke {

namespace {

constexpr unsigned char signature[4] = {0x50, 0x4B, 0x08, 0x08};
constexpr size_t plus_at = 128;
constexpr size_t last_mark = 129;
constexpr size_t header_size = 17;
constexpr int not_a_font = -13;

// Whether `count` bytes from `offset` lie inside `size`; offsets here are
// sums of a few 16-bit values and cannot wrap.
bool inside(size_t offset, size_t count, size_t size) {
    return offset <= size && count <= size - offset;
}

bool strokes_end_inside(const unsigned char *image, size_t at, size_t size) {
    for (; inside(at, 2, size); at += 2)
        if (decode(image + at).op == Op::end) return true;
    return false;
}

} // namespace

long find_mark(const unsigned char *image, size_t size, size_t last) {
    for (size_t i = 0; i <= last && i < size; ++i)
        if (image[i] == 0x1A) return static_cast<long>(i);
    return -1;
}

int check_image(const unsigned char *image, size_t size) {
    if (!inside(0, plus_at + 1, size)) return not_a_font;
    if (std::memcmp(image, signature, sizeof signature) != 0 || image[plus_at] != '+')
        return not_a_font;
    const long mark = find_mark(image, size, last_mark);
    if (mark < 0 || !inside(mark + 1, 6, size)) return not_a_font;

    const size_t h = u16(image + mark + 1);
    if (!inside(h, header_size, size)) return not_a_font;
    const unsigned count = u16(image + h + 2), first = image[h + 5];
    if (first + count > 256) return not_a_font;
    const size_t offsets = h + header_size;
    if (!inside(offsets, 3 * static_cast<size_t>(count), size)) return not_a_font;

    const size_t strokes = h + u16(image + h + 6);
    for (unsigned k = 0; k < count; ++k)
        if (!strokes_end_inside(image, strokes + u16(image + offsets + 2 * k), size))
            return not_a_font;
    return 0;
}

} // namespace bgi::stroke

using namespace bgi::stroke;

// Trusts an image that registration accepted (or one a program vouches for):
// it reads only the header and tables that the check walked.
extern "C" int __gr_text_ChrFontInfo(void *font, __gr_text_ChrInfo *table, int *height) {
    const auto *image = static_cast<const unsigned char *>(font);
    std::memset(table, 0, 256 * sizeof *table);
    const long mark = find_mark(image, unknown_size, 255);
    if (mark < 0) return 0;
    const unsigned char *h = image + u16(image + mark + 1);
    if (h[0] != '+') return 0;
    *height = h[9] - static_cast<signed char>(h[11]);

    const unsigned count = u16(h + 2), first = h[5];
    const unsigned char *offsets = h + 17, *widths = offsets + 2 * count;
    const unsigned char *strokes = h + u16(h + 6);
    for (unsigned k = 0; k < count && first + k < 256; ++k)
        table[first + k] = {widths[k], strokes + u16(offsets + 2 * k)};
    return 1;
}
