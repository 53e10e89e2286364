/*
 * What the BGI modules share besides the public globals: the initialisation
 * test, the translation of BGI points into the current context, and the
 * colour of outlines. Internal to the library.
 */
#ifndef BGI_BGISTATE_H
#define BGI_BGISTATE_H

#include "consolestreams.h"
#include "graphics.h"
#include "rirdriver.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace bgi {

/* False, with -1 recorded, while the interface is not initialised. Every
 * drawing call asks first, so the console's text that has been written
 * already is drawn here, before what the call draws. */
inline bool initialised() {
    console_catch_up();
    if (__gr_INIT) return true;
    __gr_Result = -1;
    return false;
}

/* Sums of coordinates are held at the ends of int instead of overflowing;
 * a point out there is far outside every clip box anyway. */
inline int saturate(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

inline int add(int a, int b) {
    return saturate(int64_t{a} + b);
}

/* A BGI point (viewport-relative, on the active page) in the current context. */
inline int to_x(int x) {
    return add(x, __gr_vpl);
}

inline int to_y(int y) {
    return saturate(int64_t{y} + __gr_vpt + __gr_Y_page_offs);
}

/* Lines, rectangles and outlines are drawn in the current colour combined
 * with the write mode. */
inline GrColor outline_color() {
    return __gr_color | __gr_WR;
}

/* The solid one-pixel style goes straight to the thin-line operations; every
 * other style goes through the styled-line engine. */
inline bool plain_lines() {
    return __gr_lstyle == 0 && __gr_Line.ls_width == 1;
}

/* Width and height of the video mode in use. */
inline int mode_width() {
    return GrDriverInfo->current_mode->width;
}

inline int mode_height() {
    return GrDriverInfo->current_mode->height;
}

/* Gives every colour-table entry a program changed (setpalette,
 * setallpalette, setrgbpalette, setbkcolor) its colour from the mode set
 * again, and the palette record its default. */
void restore_default_palette();
/* After a mode set, whose fresh colour table has every default already:
 * only the palette record and the background colour need resetting. */
void forget_palette_changes();

/* initgraph takes the graph buffer through _graphgetmem, closegraph gives
 * it back through _graphfreemem; each does nothing a second time. */
void take_graph_buffer();
void give_back_graph_buffer();

} // namespace bgi

#endif
