// Dirty tiles: what is marked comes back as the tiles covering it, in few
// rectangles, clipped to the picture; parts far apart stay apart.
#include "host/dirty_tiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace rir::win {

// Lets gtest print a failing Rect as (left, top, right, bottom) instead of raw bytes; it sits in
// the Rect's own namespace so that argument-dependent lookup finds it.
void PrintTo(const Rect &r, std::ostream *os) {
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

} // namespace rir::win

namespace {

using rir::win::DirtyTiles;
using rir::win::Rect;

// One case: the picture size, the rectangles marked in that order, and the rectangles take_rects
// must return, in order; an empty painted list means nothing may be dirty.
struct TileCase {
    const char *name;
    int width, height;
    std::vector<Rect> marked;
    std::vector<Rect> painted;
};

// A 1280-pixel picture has 40 columns of 32 pixels; rows are 16 high.
const TileCase tile_cases[] = {
    {"one pixel", 1280, 1024, {{33, 9, 34, 10}}, {{32, 0, 64, 16}}},
    {"a text row, not aligned", 1280, 1024, {{0, 501, 1280, 517}}, {{0, 496, 1280, 528}}},
    {"two rows far apart stay two",
     1280,
     1024,
     {{0, 0, 1280, 16}, {0, 1008, 1280, 1024}},
     {{0, 0, 1280, 16}, {0, 1008, 1280, 1024}}},
    {"two corners of one row stay two",
     1280,
     1024,
     {{0, 0, 10, 8}, {1270, 0, 1280, 8}},
     {{0, 0, 32, 16}, {1248, 0, 1280, 16}}},
    {"a column joins down the rows", 1280, 1024, {{100, 10, 101, 60}}, {{96, 0, 128, 64}}},
    {"an L: the same run joins, another starts",
     640,
     480,
     {{0, 0, 16, 48}, {0, 32, 64, 48}},
     {{0, 0, 16, 32}, {0, 32, 64, 48}}},
    {"clipped to the picture", 100, 50, {{-10, -10, 500, 500}}, {{0, 0, 100, 50}}},
    {"outside: nothing", 100, 50, {{100, 0, 120, 10}, {0, 50, 10, 60}, {5, 5, 5, 9}}, {}},
    {"the last column of a wide picture", 4096, 16, {{4095, 15, 4096, 16}}, {{4032, 0, 4096, 16}}},
    {"wider than 64 tiles of 16", 2000, 8, {{0, 0, 2000, 8}}, {{0, 0, 2000, 8}}},
};

class Tiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(Tiles, PaintTheTilesCoveringWhatWasMarked) {
    const TileCase &c = GetParam();
    DirtyTiles tiles;
    tiles.resize(c.width, c.height);
    // Worked example from "one pixel": the mark (33, 9, 34, 10) lies in tile column 1 of 32 pixels
    // and row 0 of 16, so the painted tile is (32, 0, 64, 16).
    for (const Rect &r : c.marked) tiles.mark(r);
    // empty() must agree with the expectation before anything is taken: dirty exactly when some
    // rectangle is expected.
    EXPECT_EQ(tiles.empty(), c.painted.empty());
    std::vector<Rect> rects;
    tiles.take_rects(rects);
    EXPECT_EQ(rects, c.painted);
    EXPECT_TRUE(tiles.empty());
    // The second call reuses the filled vector, so an empty result shows both that the marks were
    // cleared and that take_rects does not append to old contents.
    tiles.take_rects(rects);
    EXPECT_TRUE(rects.empty()) << "marks survive a paint";
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_';
// the cast to unsigned char keeps isalnum from getting a negative value.
INSTANTIATE_TEST_SUITE_P(Cases, Tiles, ::testing::ValuesIn(tile_cases), [](const auto &param_info) {
    std::string name = param_info.param.name;
    for (char &ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// take moves the other's marks into this one and empties the other, while painting keeps its own
// mark; at 640 wide the corner (600, 470, 640, 480) widens to the tiles (592, 464, 640, 480).
TEST(TilesTake, AddsTheOthersMarksAndClearsThem) {
    DirtyTiles shared, painting;
    shared.resize(640, 480);
    painting.resize(640, 480);
    painting.mark({0, 0, 1, 1});
    shared.mark({600, 470, 640, 480});
    painting.take(shared);
    EXPECT_TRUE(shared.empty());
    std::vector<Rect> rects;
    painting.take_rects(rects);
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 16, 16}, {592, 464, 640, 480}}));
}

// With picture sizes that differ, the marks are dropped rather than carried over, yet the source
// is still emptied.
TEST(TilesTake, ForgetsMarksOfAPictureOfAnotherSize) {
    DirtyTiles shared, painting;
    shared.resize(640, 480);
    painting.resize(320, 240);
    shared.mark({0, 0, 640, 480});
    painting.take(shared);
    EXPECT_TRUE(shared.empty());
    EXPECT_TRUE(painting.empty());
}

} // namespace
