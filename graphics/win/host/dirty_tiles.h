/*
 * The parts of a picture that wait to be shown, as tiles rather than one
 * rectangle around them all: a text row at the top and another at the
 * bottom make two strips, not the whole picture. A picture is cut into at
 * most 64 tile columns (one bit each in a word per tile row) of whole
 * multiples of 16 pixels, and rows of tile_height pixels. Marking a
 * rectangle ORs one word per tile row it touches, so reporting is cheap
 * however large the rectangle. Not thread-safe: the owner locks.
 */
#ifndef RIR_WIN_DIRTY_TILES_H
#define RIR_WIN_DIRTY_TILES_H

#include "host.h"

#include <cstdint>
#include <vector>

namespace rir::win {

class DirtyTiles {
  public:
    static constexpr int tile_height = 16;

    // Forgets everything marked: a picture of width x height (0 x 0: none).
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    int tile_width() const { return tile_width_; }

    // The rectangle, clipped to the picture, is out of date.
    void mark(const Rect &r);
    void mark_all();
    bool empty() const { return !any_; }
    // Adds what other has marked (pictures of the same size) and clears other.
    void take(DirtyTiles &other);
    // The marked tiles as few rectangles, clipped to the picture: runs of
    // tiles along a row, joined with the same run on the rows below.
    // Clears the marks.
    void take_rects(std::vector<Rect> &out);

  private:
    int width_ = 0, height_ = 0, tile_width_ = 16;
    std::vector<std::uint64_t> rows_; // bit c of rows_[r]: tile (c, r)
    bool any_ = false;
};

} // namespace rir::win

#endif
