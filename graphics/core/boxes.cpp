/*
 * Rectangle outlines and solid filled rectangles in the current context.
 * An outline draws only the edges that lie inside the clip box, and every
 * pixel of it exactly once, so that outlines drawn with XOR come out whole.
 * GrFilledBoxNC is the unchecked fill for callers that have already ordered
 * and clipped their corners.
 */
#include "mouseguard.h"
#include "rectclip.h"
#include "rirdriver.h"
#include "vector/displaylist.h"

#include <utility>

namespace {

// The visible edges of a box as lines (frame coordinates); a clipped side
// is left out as the raster leaves it out.
void add_box_edges(int x1, int y1, int x2, int y2, int fx1, int fy1, int fx2, int fy2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    const rir::vector::Paint paint = rir::vector::solid(c);
    const bool top = y1 + gc.gc_yoffset == fy1, bottom = y2 + gc.gc_yoffset == fy2;
    const bool left = x1 + gc.gc_xoffset == fx1, right = x2 + gc.gc_xoffset == fx2;
    if (top) rir::vector::add_line(fx1, fy1, fx2, fy1, paint, nullptr, 0, 0);
    if (bottom && fy2 != fy1) rir::vector::add_line(fx1, fy2, fx2, fy2, paint, nullptr, 0, 0);
    const int vy1 = top ? fy1 + 1 : fy1, vy2 = bottom ? fy2 - 1 : fy2;
    if (vy1 > vy2) return;
    if (left) rir::vector::add_line(fx1, vy1, fx1, vy2, paint, nullptr, 0, 0);
    if (right && fx2 != fx1) rir::vector::add_line(fx2, vy1, fx2, vy2, paint, nullptr, 0, 0);
}

} // namespace

extern "C" void GrBox(int x1, int y1, int x2, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!rir::clip_rect(gc, cx1, cy1, cx2, cy2)) return;

    rir::MouseCursorGuard guard(gc, cx1, cy1, cx2, cy2);
    const GrFrameDriver &drv = _GrDriverInfo.context_frame_driver;
    const int xo = gc.gc_xoffset, yo = gc.gc_yoffset;
    const int w = cx2 - cx1 + 1;

    if (rir::vector::capturing())
        add_box_edges(x1, y1, x2, y2, cx1 + xo, cy1 + yo, cx2 + xo, cy2 + yo, c);
    const bool top = y1 == cy1;
    const bool bottom = y2 == cy2;
    if (top) drv.drawhline(cx1 + xo, cy1 + yo, w, c);
    if (bottom && !(top && cy1 == cy2)) drv.drawhline(cx1 + xo, cy2 + yo, w, c);

    const int vy1 = top ? cy1 + 1 : cy1;
    const int vy2 = bottom ? cy2 - 1 : cy2;
    if (vy1 > vy2) return;
    const bool left = x1 == cx1;
    if (left) drv.drawvline(cx1 + xo, vy1 + yo, vy2 - vy1 + 1, c);
    if (x2 == cx2 && !(left && cx1 == cx2)) drv.drawvline(cx2 + xo, vy1 + yo, vy2 - vy1 + 1, c);
}

extern "C" void GrFilledBox(int x1, int y1, int x2, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (!rir::clip_rect(gc, x1, y1, x2, y2)) return;
    rir::MouseCursorGuard guard(gc, x1, y1, x2, y2);
    if (rir::vector::capturing())
        rir::vector::add_rect(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 + gc.gc_xoffset,
                              y2 + gc.gc_yoffset, rir::vector::solid(c));
    _GrDriverInfo.context_frame_driver.drawblock(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset,
                                                 x2 - x1 + 1, y2 - y1 + 1, c);
}

extern "C" void GrFilledBoxNC(int x1, int y1, int x2, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (rir::vector::capturing())
        rir::vector::add_rect(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 + gc.gc_xoffset,
                              y2 + gc.gc_yoffset, rir::vector::solid(c));
    _GrDriverInfo.context_frame_driver.drawblock(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset,
                                                 x2 - x1 + 1, y2 - y1 + 1, c);
}
