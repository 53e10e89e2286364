/*
 * Dirty tiles of a picture (dirty_tiles.h).
 */
#include "dirty_tiles.h"

#include <algorithm>
#include <bit>

namespace rir::win {

// The tile width is the smallest multiple of 16 (at least 16) that keeps the tile columns within
// one 64-bit mask per row. For width 1920, per_column is 30, so tiles are 32 wide and there are 60
// columns. Resizing drops all marks.
void DirtyTiles::resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    const int per_column = (width_ + 63) / 64;
    tile_width_ = std::max(16, (per_column + 15) / 16 * 16);
    rows_.assign(static_cast<size_t>((height_ + tile_height - 1) / tile_height), 0);
    any_ = false;
}

void DirtyTiles::mark(const Rect &r) {
    const int left = std::max(r.left, 0), right = std::min(r.right, width_);
    const int top = std::max(r.top, 0), bottom = std::min(r.bottom, height_);
    if (left >= right || top >= bottom) return;
    // The rectangle is half-open, so its last column is right - 1. The c1 == 63 case avoids
    // shifting by 64. With c0 = 2 and c1 = 4, the bits are 0b11111 & ~0b11, which is 0b11100.
    const int c0 = left / tile_width_, c1 = (right - 1) / tile_width_;
    const std::uint64_t bits = (c1 == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (c1 + 1)) - 1) &
                               ~((std::uint64_t{1} << c0) - 1);
    const int r1 = (bottom - 1) / tile_height;
    for (int row = top / tile_height; row <= r1; ++row) rows_[row] |= bits;
    any_ = true;
}

void DirtyTiles::mark_all() {
    mark({0, 0, width_, height_});
}

void DirtyTiles::take(DirtyTiles &other) {
    // Marks are merged only when both use the same tile layout; otherwise other's marks are
    // dropped. Either way other ends up clear.
    if (other.rows_.size() == rows_.size() && other.tile_width_ == tile_width_) {
        for (size_t i = 0; i < rows_.size(); ++i) rows_[i] |= other.rows_[i];
        any_ = any_ || other.any_;
    }
    std::fill(other.rows_.begin(), other.rows_.end(), 0);
    other.any_ = false;
}

// Each row's runs of dirty tiles become rectangles. A run with exactly the left and right of a
// rectangle still open from the row above extends that rectangle down instead. All marks are
// cleared.
void DirtyTiles::take_rects(std::vector<Rect> &out) {
    out.clear();
    if (!any_) return;
    // Rectangles that reach the row above, in the order of their runs.
    std::vector<size_t> open, still_open;
    for (size_t row = 0; row < rows_.size(); ++row) {
        std::uint64_t bits = rows_[row];
        rows_[row] = 0;
        const int top = static_cast<int>(row) * tile_height;
        const int bottom = std::min(top + tile_height, height_);
        still_open.clear();
        size_t next_open = 0;
        while (bits) {
            // For bits 0b01110110, the first run is columns 1 to 2. Clearing bits below 3 leaves
            // 0b01110000, whose run is columns 4 to 6.
            const int c0 = std::countr_zero(bits);
            const int run = std::countr_one(bits >> c0);
            bits = run + c0 >= 64 ? 0 : bits & ~((std::uint64_t{1} << (c0 + run)) - 1);
            const int left = c0 * tile_width_;
            const int right = std::min((c0 + run) * tile_width_, width_);
            // Runs and open rectangles both go left to right.
            while (next_open < open.size() && out[open[next_open]].left < left) ++next_open;
            if (next_open < open.size() && out[open[next_open]].left == left &&
                out[open[next_open]].right == right) {
                out[open[next_open]].bottom = bottom;
                still_open.push_back(open[next_open++]);
            } else {
                still_open.push_back(out.size());
                out.push_back({left, top, right, bottom});
            }
        }
        // Rectangles that no run in this row matched stop growing.
        open.swap(still_open);
    }
    any_ = false;
}

} // namespace rir::win
