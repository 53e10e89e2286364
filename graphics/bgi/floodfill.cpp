/*
 * Flood fill up to a border colour. The area is every pixel reachable from
 * the seed through its four neighbours without crossing a pixel of the
 * border colour or leaving the clip box. A row is read when the walk first
 * reaches it, so a small area costs little on a large screen, and nothing
 * is painted until the walk is over, so a fill pattern that paints the
 * border colour cannot change where the fill stops. The area is walked as
 * runs of a row with an explicit stack of seeds, whose memory grows on the
 * heap, so even a whole large screen never deepens the call stack.
 *
 * Each run is painted with the fill style and colour, as bars are; the
 * write mode does not apply. Running out of memory records grNoFloodMem
 * and paints nothing.
 */
#include "bgistate.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

/* The pixels of the clip box that are not of the border colour, read a
 * whole row of the box at a time, the first time the walk reaches that row:
 * the cost follows the rows the area spans, not the size of the box. Each
 * row keeps one byte a pixel, open until its run is taken. */
class Area {
  public:
    Area(const GrContext &gc, GrColor border)
        : x0_(gc.gc_xcliplo), y0_(gc.gc_ycliplo), w_(gc.gc_xcliphi - gc.gc_xcliplo + 1),
          h_(gc.gc_ycliphi - gc.gc_ycliplo + 1), border_(border), rows_(h_) {}

    /* Finds the run of open pixels through (x, y), box-relative, closes it
     * and gives its ends; false when (x, y) is not open. */
    bool take_run(int x, int y, int &left, int &right) {
        uint8_t *open = row(y);
        if (!open[x]) return false;
        left = right = x;
        while (left > 0 && open[left - 1]) --left;
        while (right < w_ - 1 && open[right + 1]) ++right;
        std::fill(open + left, open + right + 1, uint8_t{0});
        return true;
    }

    /* Pushes one seed for each stretch of open pixels of row y in left … right. */
    void seed_row(int left, int right, int y, std::vector<std::pair<int, int>> &seeds) {
        if (y < 0 || y >= h_) return;
        const uint8_t *open = row(y);
        for (int x = left; x <= right; ++x)
            if (open[x] && (x == left || !open[x - 1])) seeds.emplace_back(x, y);
    }

    int x0() const { return x0_; }
    int y0() const { return y0_; }
    bool contains(int64_t x, int64_t y) const { return x >= 0 && x < w_ && y >= 0 && y < h_; }

  private:
    uint8_t *row(int y) {
        std::unique_ptr<uint8_t[]> &open = rows_[static_cast<size_t>(y)];
        if (!open) {
            open = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(w_));
            const GrColor *pixels = GrGetScanline(x0_, x0_ + w_ - 1, y0_ + y);
            for (int x = 0; x < w_; ++x) open[x] = !pixels || pixels[x] != border_;
        }
        return open.get();
    }

    int x0_, y0_, w_, h_;
    GrColor border_;
    std::vector<std::unique_ptr<uint8_t[]>> rows_;
};

void paint_run(int x1, int x2, int y) {
    if (__gr_fpatno == EMPTY_FILL || __gr_fpatno == SOLID_FILL) {
        GrHLine(x1, x2, y, __gr_fpatno == EMPTY_FILL ? __gr_colorbg : __gr_colorfill);
    } else {
        __gr_fillpattern.bitmap.ps_fgcolor = __gr_colorfill;
        __gr_fillpattern.bitmap.ps_bgcolor = __gr_colorbg;
        GrPatternFilledLine(x1, y, x2, y, &__gr_fillpattern);
    }
}

struct Run {
    int left, right, y;
};

} // namespace

extern "C" void floodfill(int x, int y, int border) {
    if (!bgi::initialised()) return;
    const GrContext &gc = GrContextInfo->current;
    std::vector<Run> runs;
    try {
        Area area(gc, static_cast<GrColor>(border));
        const int64_t sx = int64_t{bgi::to_x(x)} - area.x0();
        const int64_t sy = int64_t{bgi::to_y(y)} - area.y0();
        if (!area.contains(sx, sy)) return;
        std::vector<std::pair<int, int>> seeds{{static_cast<int>(sx), static_cast<int>(sy)}};
        while (!seeds.empty()) {
            const auto [px, py] = seeds.back();
            seeds.pop_back();
            int left, right;
            if (!area.take_run(px, py, left, right)) continue;
            runs.push_back({left, right, py});
            area.seed_row(left, right, py - 1, seeds);
            area.seed_row(left, right, py + 1, seeds);
        }
    } catch (const std::bad_alloc &) {
        __gr_Result = grNoFloodMem;
        return;
    }
    for (const Run &r : runs)
        paint_run(r.left + gc.gc_xcliplo, r.right + gc.gc_xcliplo, r.y + gc.gc_ycliplo);
}
