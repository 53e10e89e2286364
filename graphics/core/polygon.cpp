/*
 * Filling any polygon, self-intersecting ones included, with the even-odd
 * rule, boundary included. A pixel is filled when its centre lies inside by
 * the even-odd rule (edges are crossed at pixel centres, each edge taken as
 * covering its lower end but not its upper one, so a vertex where the
 * boundary goes on is counted once), or when it is one of the pixels the
 * frame drivers' line operation sets for an edge. The fill therefore always
 * covers the polygon's own outline and leaves no gap between the outline and
 * the inside. Only the rows inside the clip box cost anything; spans are
 * clipped and handed to the filler's scan operation in frame coordinates.
 */
#include "edgerows.h"
#include "rirdriver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using rir::wide;

struct Span {
    int64_t first, last;
};

/* Where an edge crosses a row: x = num / den, den > 0. */
struct Crossing {
    wide num;
    int64_t den;
    bool operator<(const Crossing &o) const { return num * o.den < o.num * den; }
};

} // namespace

void _GrScanPolygon(int n, const int points[][2], const GrFiller *filler, GrFillArg arg) {
    if (n < 1) return;
    const GrContext &c = _GrContextInfo.current;
    int64_t top, bottom;
    if (!rir::visible_rows(n, points, c, top, bottom)) return;

    const auto rows = static_cast<size_t>(bottom - top + 1);
    std::vector<std::vector<Span>> spans(rows);
    std::vector<std::vector<Crossing>> crossings(rows);
    for (int i = 0; i < n; ++i) {
        const int64_t x1 = points[i][0], y1 = points[i][1];
        const int64_t x2 = points[(i + 1) % n][0], y2 = points[(i + 1) % n][1];
        rir::for_each_edge_row(x1, y1, x2, y2, top, bottom, [&](int64_t y, int64_t l, int64_t r) {
            spans[static_cast<size_t>(y - top)].push_back({l, r});
        });
        if (y1 == y2) continue;
        const int64_t lo = std::max(std::min(y1, y2), top);
        const int64_t hi = std::min(std::max(y1, y2) - 1, bottom);
        const int64_t den = y2 > y1 ? y2 - y1 : y1 - y2;
        const int64_t sign = y2 > y1 ? 1 : -1;
        for (int64_t y = lo; y <= hi; ++y)
            crossings[static_cast<size_t>(y - top)].push_back(
                {wide(x1) * den + wide(y - y1) * sign * (x2 - x1), den});
    }

    for (size_t row = 0; row < rows; ++row) {
        std::vector<Crossing> &cross = crossings[row];
        std::vector<Span> &row_spans = spans[row];
        std::sort(cross.begin(), cross.end());
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            const int64_t l = rir::ceil_div(cross[k].num, cross[k].den);
            const int64_t r = rir::floor_div(cross[k + 1].num, cross[k + 1].den);
            if (l <= r) row_spans.push_back({l, r});
        }
        std::sort(row_spans.begin(), row_spans.end(),
                  [](const Span &a, const Span &b) { return a.first < b.first; });
        const int y = static_cast<int>(top + static_cast<int64_t>(row)) + c.gc_yoffset;
        for (size_t k = 0; k < row_spans.size();) {
            Span merged = row_spans[k];
            for (++k; k < row_spans.size() && row_spans[k].first <= merged.last + 1; ++k)
                merged.last = std::max(merged.last, row_spans[k].last);
            const int64_t l = std::max<int64_t>(merged.first, c.gc_xcliplo);
            const int64_t r = std::min<int64_t>(merged.last, c.gc_xcliphi);
            if (l <= r)
                filler->scan(static_cast<int>(l) + c.gc_xoffset, y, static_cast<int>(r - l + 1),
                             arg);
        }
    }
}
