/*
 * Ordering and clipping of a rectangle against a context's clip box, shared
 * by the box operations so that outlines, solid fills and patterned fills cut
 * a rectangle identically. Internal to the library.
 */
#ifndef RIR_RECTCLIP_H
#define RIR_RECTCLIP_H

#include "rir.h"

#include <algorithm>
#include <utility>

namespace rir {

/* Orders the corners so that x1 <= x2 and y1 <= y2, then cuts the rectangle
 * to the clip box of gc (context coordinates, inclusive). Returns false, with
 * the corners only ordered, when nothing of the rectangle is inside. */
inline bool clip_rect(const GrContext &gc, int &x1, int &y1, int &x2, int &y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 > gc.gc_xcliphi || x2 < gc.gc_xcliplo || y1 > gc.gc_ycliphi || y2 < gc.gc_ycliplo)
        return false;
    x1 = std::max(x1, gc.gc_xcliplo);
    y1 = std::max(y1, gc.gc_ycliplo);
    x2 = std::min(x2, gc.gc_xcliphi);
    y2 = std::min(y2, gc.gc_ycliphi);
    return true;
}

} // namespace rir

#endif
