/*
 * Thin solid lines in the current context: general lines, clipped by
 * interpolation, and horizontal and vertical runs. Each operation clips and
 * translates once and then hands the whole visible line to a single call of
 * the current frame driver; nothing here works pixel by pixel.
 */
#include "clip.h"
#include "mouseguard.h"
#include "rirdriver.h"

#include <algorithm>
#include <utility>

extern "C" void GrLine(int x1, int y1, int x2, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (!rir::clip_line(x1, y1, x2, y2, gc.gc_xcliplo, gc.gc_ycliplo, gc.gc_xcliphi, gc.gc_ycliphi))
        return;
    rir::MouseCursorGuard guard(gc, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                std::max(y1, y2));
    _GrDriverInfo.context_frame_driver.drawline(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 - x1,
                                                y2 - y1, c);
}

extern "C" void GrHLine(int x1, int x2, int y, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (y < gc.gc_ycliplo || y > gc.gc_ycliphi) return;
    if (x1 > x2) std::swap(x1, x2);
    if (x1 > gc.gc_xcliphi || x2 < gc.gc_xcliplo) return;
    x1 = std::max(x1, gc.gc_xcliplo);
    x2 = std::min(x2, gc.gc_xcliphi);
    rir::MouseCursorGuard guard(gc, x1, y, x2, y);
    _GrDriverInfo.context_frame_driver.drawhline(x1 + gc.gc_xoffset, y + gc.gc_yoffset, x2 - x1 + 1,
                                                 c);
}

extern "C" void GrVLine(int x, int y1, int y2, GrColor c) {
    const GrContext &gc = _GrContextInfo.current;
    if (x < gc.gc_xcliplo || x > gc.gc_xcliphi) return;
    if (y1 > y2) std::swap(y1, y2);
    if (y1 > gc.gc_ycliphi || y2 < gc.gc_ycliplo) return;
    y1 = std::max(y1, gc.gc_ycliplo);
    y2 = std::min(y2, gc.gc_ycliphi);
    rir::MouseCursorGuard guard(gc, x, y1, x, y2);
    _GrDriverInfo.context_frame_driver.drawvline(x + gc.gc_xoffset, y1 + gc.gc_yoffset, y2 - y1 + 1,
                                                 c);
}
