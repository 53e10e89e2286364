/*
 * The pixels of a polygon edge, row by row, as the Bresenham rule of the frame
 * drivers sets them (drawn from the left end, error starting at half the major
 * length, steep when |dx| <= |dy|). Each row's pixels are computed in closed
 * form rather than walked, so only the rows asked for cost anything, however
 * long the edge. Shared by the polygon fillers. Internal to the library.
 */
#ifndef RIR_EDGEROWS_H
#define RIR_EDGEROWS_H

#include "rir.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace rir {

/* Row and length products of far-off edges need more than 64 bits. */
using wide = __int128;

/* ceil(n / d) for d > 0 and any sign of n. */
inline int64_t ceil_div(wide n, int64_t d) {
    return static_cast<int64_t>(n >= 0 ? (n + d - 1) / d : -(-n / d));
}

/* floor(n / d) for d > 0 and any sign of n. */
inline int64_t floor_div(wide n, int64_t d) {
    return static_cast<int64_t>(n >= 0 ? n / d : -((-n + d - 1) / d));
}

/* The rows of the n points' extent that lie inside the clip box of c; false
 * when there are none. */
inline bool visible_rows(int n, const int points[][2], const GrContext &c, int64_t &top,
                         int64_t &bottom) {
    int64_t ymin = points[0][1], ymax = points[0][1];
    for (int i = 1; i < n; ++i) {
        ymin = std::min<int64_t>(ymin, points[i][1]);
        ymax = std::max<int64_t>(ymax, points[i][1]);
    }
    top = std::max<int64_t>(ymin, c.gc_ycliplo);
    bottom = std::min<int64_t>(ymax, c.gc_ycliphi);
    return top <= bottom;
}

/* Calls visit(y, first x, last x) for every row y of top..bottom that the
 * edge x1,y1 - x2,y2 has pixels on. */
template <typename Visit>
void for_each_edge_row(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t top, int64_t bottom,
                       Visit &&visit) {
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t dx = x2 - x1;
    const int64_t step = y2 < y1 ? -1 : 1;
    const int64_t dy = (y2 - y1) * step;
    /* r counts rows from y1 along the line; keep only the visible ones. */
    int64_t rlo = step > 0 ? top - y1 : y1 - bottom;
    int64_t rhi = step > 0 ? bottom - y1 : y1 - top;
    rlo = std::max<int64_t>(rlo, 0);
    rhi = std::min(rhi, dy);
    for (int64_t r = rlo; r <= rhi; ++r) {
        int64_t first, last;
        if (dx <= dy) {
            first = last =
                dy == 0 ? 0 : std::max<int64_t>(ceil_div(wide(r) * dx - (dy >> 1), dy), 0);
        } else if (dy == 0) {
            first = 0;
            last = dx;
        } else {
            first = r == 0 ? 0 : floor_div(wide(r - 1) * dx + (dx >> 1), dy) + 1;
            last = std::min(dx, floor_div(wide(r) * dx + (dx >> 1), dy));
        }
        visit(y1 + r * step, x1 + first, x1 + last);
    }
}

} // namespace rir

#endif
