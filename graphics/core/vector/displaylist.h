/*
 * The vector capture of the screen: while recording is on, the core's
 * drawing operations report what they draw on the screen frame here, after
 * they have clipped and translated, so the list holds exactly the visible
 * pieces in the frame's pixel coordinates. Thin lines keep their ends, their
 * dash pattern and its phase; rectangles (spans, boxes, bars, glyph runs)
 * keep their solid colour or their 8 x 8 fill pattern; a string of a
 * fixed-width bitmap font drawn whole, left to right, is kept as text (its
 * cells and its characters) unless glyph shapes are asked for. A solid fill
 * of the whole frame starts the list afresh, as nothing before it can show.
 *
 * Not captured: drawing into other frames or contexts that are not on the
 * screen's frame, image blits (putimage) and image (pixmap) fill patterns.
 * The write-operation bits of a colour are dropped, so XOR drawing is kept
 * as plain drawing. Internal to the library.
 */
#ifndef RIR_VECTOR_DISPLAYLIST_H
#define RIR_VECTOR_DISPLAYLIST_H

#include "rir.h"

#include <cstdint>
#include <vector>

namespace rir::vector {

/* A solid colour (height 0) or a bitmap fill pattern anchored to the frame's
 * origin: row y % height, bit 7 - x % 8, set bits fg, clear bits bg. */
struct Paint {
    GrColor fg = 0;
    GrColor bg = 0;
    uint8_t bits[8] = {};
    uint8_t height = 0;
    bool operator==(const Paint &) const = default;
};

/* A filled rectangle (corners inclusive), a thin line between the centres
 * of its end pixels, or a run of text whose cells fill the rectangle, all
 * in frame pixels. A dashed line's dashes are lengths in pixels along its
 * major axis, counted from `position`. A text run has `text_count`
 * characters from `text_first` in DisplayList::text, in cells of equal width, in the
 * paint's colour (its background is a rectangle of its own before it);
 * `baseline` is the row of the cells' baseline, counted from their top. */
struct Item {
    enum Kind : uint8_t { rect, line, text } kind;
    Paint paint;
    int x1, y1, x2, y2;
    uint32_t dash_first = 0;
    uint32_t dash_count = 0;
    int64_t position = 0;
    uint32_t text_first = 0;
    uint32_t text_count = 0;
    int baseline = 0;
};

struct DisplayList {
    std::vector<Item> items;
    std::vector<uint8_t> dashes;
    std::vector<char32_t> text;
    int width = 0, height = 0;
};

/* Whether strings are recorded as text (GrSetVectorText). */
extern bool text_as_text;

/* True when drawing now should be reported: recording is on, the current
 * context draws on the screen's frame, and no enclosing operation has
 * already reported the whole of it. */
extern bool recording_on;
bool capturing_now();
inline bool capturing() {
    return recording_on && capturing_now();
}

/* Keeps the reports of an operation's inner steps out while it lives, for
 * operations that have reported themselves whole. */
class Quiet {
  public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet &) = delete;
    Quiet &operator=(const Quiet &) = delete;
};

Paint solid(GrColor c);
/* False for an image pattern, which is not captured. */
bool pattern_paint(const GrPatternSpec *p, Paint &out);

/* Reports, all in frame coordinates. A paint whose colour is "no colour"
 * adds nothing. */
void add_rect(int x1, int y1, int x2, int y2, const Paint &paint);
void add_line(int x1, int y1, int x2, int y2, const Paint &paint, const unsigned char *dashes,
              int dash_count, int64_t position);
/* A glyph cell as drawbitmap takes it: the set bits become rectangles of fg
 * (runs of a row, merged with the rows below where they line up), the clear
 * ones a background rectangle unless bg is "no colour". */
void add_bitmap(int x, int y, int w, int h, const char *bmp, int pitch, int start, GrColor fg,
                GrColor bg);

/* A string drawn whole with a fixed-width bitmap font: `length` cells of
 * cell_w x cell_h from (x, y), characters as the Unicode ones their glyphs
 * show; a background rectangle first unless bg is "no colour". */
void add_text(int x, int y, int cell_w, int cell_h, int baseline, const char32_t *chars, int length,
              GrColor fg, GrColor bg);

/* The list recorded so far, at the screen's size. */
const DisplayList &recorded();

} // namespace rir::vector

#endif
