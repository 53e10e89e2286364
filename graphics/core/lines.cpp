/*
 * Thin solid lines in the current context: general lines, clipped by
 * interpolation, and horizontal and vertical runs. Each operation clips and
 * translates once and then hands the whole visible line to a single call of
 * the current frame driver; nothing here works pixel by pixel.
 */
#include "clip.h"
#include "mouseguard.h"
#include "rirdriver.h"
#include "vector/displaylist.h"

#include <algorithm>
#include <utility>

extern "C" void GrLine(int x1, int y1, int x2, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (!rir::clip_line(x1, y1, x2, y2, gc.gc_xcliplo, gc.gc_ycliplo, gc.gc_xcliphi, gc.gc_ycliphi))
        return;
    rir::MouseCursorGuard guard(gc, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                std::max(y1, y2));
    if (rir::vector::capturing())
        rir::vector::add_line(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 + gc.gc_xoffset,
                              y2 + gc.gc_yoffset, rir::vector::solid(c), nullptr, 0, 0);
    _GrDriverInfo.context_frame_driver.drawline(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 - x1,
                                                y2 - y1, c);
}

namespace {

/* Orders a1 <= a2 and cuts the run from a1 to a2 at the fixed coordinate b
 * to [lo, hi]; false when b lies outside [blo, bhi] or the run misses. */
bool clip_run(int &a1, int &a2, int b, int lo, int hi, int blo, int bhi) {
    if (b < blo || b > bhi) return false;
    if (a1 > a2) std::swap(a1, a2);
    if (a1 > hi || a2 < lo) return false;
    a1 = std::max(a1, lo);
    a2 = std::min(a2, hi);
    return true;
}

} // namespace

extern "C" void GrHLine(int x1, int x2, int y, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (!clip_run(x1, x2, y, gc.gc_xcliplo, gc.gc_xcliphi, gc.gc_ycliplo, gc.gc_ycliphi)) return;
    rir::MouseCursorGuard guard(gc, x1, y, x2, y);
    if (rir::vector::capturing())
        rir::vector::add_line(x1 + gc.gc_xoffset, y + gc.gc_yoffset, x2 + gc.gc_xoffset,
                              y + gc.gc_yoffset, rir::vector::solid(c), nullptr, 0, 0);
    _GrDriverInfo.context_frame_driver.drawhline(x1 + gc.gc_xoffset, y + gc.gc_yoffset, x2 - x1 + 1,
                                                 c);
}

extern "C" void GrVLine(int x, int y1, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (!clip_run(y1, y2, x, gc.gc_ycliplo, gc.gc_ycliphi, gc.gc_xcliplo, gc.gc_xcliphi)) return;
    rir::MouseCursorGuard guard(gc, x, y1, x, y2);
    if (rir::vector::capturing())
        rir::vector::add_line(x + gc.gc_xoffset, y1 + gc.gc_yoffset, x + gc.gc_xoffset,
                              y2 + gc.gc_yoffset, rir::vector::solid(c), nullptr, 0, 0);
    _GrDriverInfo.context_frame_driver.drawvline(x + gc.gc_xoffset, y1 + gc.gc_yoffset, y2 - y1 + 1,
                                                 c);
}
