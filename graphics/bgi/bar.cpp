/*
 * BGI filled areas: the fill styles (thirteen 8 x 8 bitmaps anchored to the
 * frame), bars, 3-D bars and clearing the device. Bar fills take the fill
 * colour and style and ignore the write mode; the outlines of 3-D bars are
 * drawn like lines.
 */
#include "bgistate.h"

#include <cstring>
#include <utility>

// Current fill style, used as the row index into __gr_fpatterns; setfillstyle changes it and
// graphdefaults puts it back to SOLID_FILL.
int __gr_fpatno = SOLID_FILL;
// Pattern handed to GrPatternFilledBox: its ps_bits points at the current style's row, and its two
// colours are set just before each patterned bar.
GrPatternSpec __gr_fillpattern;
// One 8-byte bitmap per fill style, indexed from EMPTY_FILL through USER_FILL; the USER_FILL row
// is the only one written at run time, by setfillpattern.
unsigned char __gr_fpatterns[13][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

namespace {

// Swaps so that left <= right and top <= bottom, e.g. (10, 50, 2, 5) becomes (2, 5, 10, 50), so
// the box calls get ordered corners.
void order_corners(int &left, int &top, int &right, int &bottom) {
    if (left > right) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
}

/* Draws a line of a 3-D bar's receding faces (context coordinates). */
void bar3d_edge(int x1, int y1, int x2, int y2) {
    // A styled or wide line goes through the custom line record; a plain one picks the vertical,
    // horizontal or general line call in the outline colour.
    if (!bgi::plain_lines())
        GrCustomLine(x1, y1, x2, y2, &__gr_Line);
    else if (x1 == x2)
        GrVLine(x1, y1, y2, bgi::outline_color());
    else if (y1 == y2)
        GrHLine(x1, x2, y1, bgi::outline_color());
    else
        GrLine(x1, y1, x2, y2, bgi::outline_color());
}

} // namespace

extern "C" {

void setfillstyle(int pattern, int color) {
    if (!bgi::initialised()) return;
    // An out-of-range style sets error -11 and leaves the style and colour unchanged; the colour
    // itself is stored without any check.
    if (pattern < EMPTY_FILL || pattern > USER_FILL) {
        __gr_Result = -11;
        return;
    }
    __gr_fpatno = pattern;
    __gr_colorfill = static_cast<GrColor>(color);
    // Pointing at the row rather than copying it means a later setfillpattern shows at once while
    // USER_FILL is selected.
    __gr_fillpattern.bitmap.ps_bits = reinterpret_cast<char *>(__gr_fpatterns[pattern]);
}

void setfillpattern(const char *upattern, int color) {
    if (!bgi::initialised()) return;
    // A null pattern sets grError and keeps both the stored bitmap and the current style.
    if (!upattern) {
        __gr_Result = grError;
        return;
    }
    // The caller's pattern must hold at least 8 bytes; it is copied before USER_FILL is selected
    // so the new bits are already in place.
    std::memcpy(__gr_fpatterns[USER_FILL], upattern, sizeof __gr_fpatterns[USER_FILL]);
    setfillstyle(USER_FILL, color);
}

void getfillsettings(struct fillsettingstype *s) {
    s->pattern = __gr_fpatno;
    s->color = static_cast<int>(__gr_colorfill);
}

// Copies the USER_FILL row whatever style is current; the buffer must hold 8 bytes.
void __gr_getfillpattern(char *pattern) {
    std::memcpy(pattern, __gr_fpatterns[USER_FILL], sizeof __gr_fpatterns[USER_FILL]);
}

void getfillpattern(char *pattern) {
    __gr_getfillpattern(pattern);
}

// Corners are ordered before conversion to context coordinates; EMPTY_FILL paints the background
// colour, and a patterned fill draws set bits in the fill colour and clear bits in the background.
void __gr_bar(int left, int top, int right, int bottom) {
    if (!bgi::initialised()) return;
    order_corners(left, top, right, bottom);
    left = bgi::to_x(left);
    top = bgi::to_y(top);
    right = bgi::to_x(right);
    bottom = bgi::to_y(bottom);
    if (__gr_fpatno == EMPTY_FILL) {
        GrFilledBox(left, top, right, bottom, __gr_colorbg);
    } else if (__gr_fpatno == SOLID_FILL) {
        GrFilledBox(left, top, right, bottom, __gr_colorfill);
    } else {
        __gr_fillpattern.bitmap.ps_fgcolor = __gr_colorfill;
        __gr_fillpattern.bitmap.ps_bgcolor = __gr_colorbg;
        GrPatternFilledBox(left, top, right, bottom, &__gr_fillpattern);
    }
}

void bar(int left, int top, int right, int bottom) {
    __gr_bar(left, top, right, bottom);
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
    if (!bgi::initialised()) return;
    order_corners(left, top, right, bottom);
    __gr_bar(left, top, right, bottom);
    // Converted after __gr_bar, which orders and converts its own copies, so the outline matches
    // the filled face.
    const int l = bgi::to_x(left), t = bgi::to_y(top);
    const int r = bgi::to_x(right), b = bgi::to_y(bottom);

    // Stored in the line record so the custom box and every receding edge use the outline colour
    // too.
    __gr_Line.ls_color = bgi::outline_color();
    if (bgi::plain_lines())
        GrBox(l, t, r, b, __gr_Line.ls_color);
    else
        GrCustomBox(l, t, r, b, &__gr_Line);
    if (depth == 0) return;

    // In 64 bits: depth and the screen size may be anything an int holds.
    const int maxx = getmaxx();
    // The depth is scaled by the screen's height-to-width ratio and negated so the back face
    // rises: on a 640 x 480 mode with depth 10, -10 * 479 / 639 = -7.
    const int dy = maxx > 0 ? bgi::saturate(-int64_t{depth} * getmaxy() / maxx) : 0;
    const int rd = bgi::add(r, depth), ld = bgi::add(l, depth);
    const int bd = bgi::add(b, dy), td = bgi::add(t, dy);
    // The right edge and the back vertical edge are always drawn; topflag adds the three top
    // edges.
    bar3d_edge(r, b, rd, bd);
    bar3d_edge(rd, bd, rd, td);
    if (topflag) {
        bar3d_edge(rd, td, ld, td);
        bar3d_edge(ld, td, l, t);
        bar3d_edge(rd, td, r, t);
    }
}

// The clip box is reset first so the whole active page is filled, then the viewport clip (or the
// full page) is set again; the current position goes to (0, 0).
void __gr_cleardevice(void) {
    if (!bgi::initialised()) return;
    GrResetClipBox();
    GrFilledBox(0, __gr_Y_page_offs, getmaxx(), bgi::add(__gr_Y_page_offs, getmaxy()),
                __gr_colorbg);
    if (__gr_clip)
        __gr_Reset_ClipBox();
    else
        GrResetClipBox();
    __gr_X = __gr_Y = 0;
}

void cleardevice(void) {
    __gr_cleardevice();
}

} // extern "C"
