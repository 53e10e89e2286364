/*
 * Filling a convex polygon given in context coordinates, boundary included.
 *
 * The boundary is the set of pixels the frame drivers' line operation would
 * set for each edge, so a filled polygon always covers its own outline and a
 * two-point polygon is exactly that line. For every row the fill runs from the
 * leftmost to the rightmost boundary pixel on that row; for a convex polygon
 * this is its interior plus its edges (for any other point list it is the
 * row-wise hull, which is what the wide lines want of slightly bent corners).
 * Only the rows inside the clip box cost anything, however long the edges.
 * Spans are clipped to the context's clip box and handed to the filler's scan
 * operation in frame coordinates.
 */
#include "edgerows.h"
#include "rirdriver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct RowExtents {
    int64_t top; /* first row kept */
    std::vector<int64_t> left, right;

    RowExtents(int64_t first, int64_t last)
        : top(first), left(last - first + 1, std::numeric_limits<int64_t>::max()),
          right(last - first + 1, std::numeric_limits<int64_t>::min()) {}

    int64_t bottom() const { return top + static_cast<int64_t>(left.size()) - 1; }

    void add_edge(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        rir::for_each_edge_row(x1, y1, x2, y2, top, bottom(),
                               [this](int64_t y, int64_t xl, int64_t xr) {
                                   auto i = static_cast<size_t>(y - top);
                                   left[i] = std::min(left[i], xl);
                                   right[i] = std::max(right[i], xr);
                               });
    }
};

} // namespace

void _GrScanConvexPoly(int n, const int points[][2], const GrFiller *filler, GrFillArg arg) {
    if (n < 1) return;
    const GrContext &c = _GrContextInfo.current;
    int64_t ymin, ymax;
    if (!rir::visible_rows(n, points, c, ymin, ymax)) return;

    RowExtents rows(ymin, ymax);
    for (int i = 0; i < n; ++i) {
        const int *a = points[i];
        const int *b = points[(i + 1) % n];
        rows.add_edge(a[0], a[1], b[0], b[1]);
    }
    for (int64_t y = ymin; y <= ymax; ++y) {
        auto i = static_cast<size_t>(y - ymin);
        const int64_t xl = std::max<int64_t>(rows.left[i], c.gc_xcliplo);
        const int64_t xr = std::min<int64_t>(rows.right[i], c.gc_xcliphi);
        if (xl > xr) continue;
        filler->scan(static_cast<int>(xl) + c.gc_xoffset, static_cast<int>(y) + c.gc_yoffset,
                     static_cast<int>(xr - xl + 1), arg);
    }
}
