/*
 * Box outlines and filled boxes, drawn with XOR 1 on a clear frame, so a
 * pixel drawn twice would come out clear again: every '#' in the pictures
 * is a pixel drawn exactly once.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Colour 1 combined by bitwise or with the XOR operation flag.
const GrColor xor1 = GrXorOp | 1;

// draw is GrBox or GrFilledBox; the corners may come in either order; picture is the whole
// expected 10 x 8 frame.
struct BoxCase {
    const char *name;
    void (*draw)(int x1, int y1, int x2, int y2, GrColor c);
    int x1, y1, x2, y2;
    std::string picture;
};

void PrintTo(const BoxCase &c, std::ostream *os) {
    *os << c.name;
}

// 10x8 frame, clip box (2,1)-(7,6).
const std::string empty = rows({"..........", "..........", "..........", "..........",
                                "..........", "..........", "..........", ".........."});

// The clip box covers columns 2 to 7 and rows 1 to 6. In outline_left_cut the box spans columns 0
// to 5, so its left side is clipped away and the top and bottom run only from column 2 to 5. In
// outline_encloses_the_clip_box all four sides fall outside the clip box, so nothing is drawn.
// filled_reversed_and_cut_bottom_right reorders to columns 6 to 9 and rows 5 to 7, and clipping
// leaves columns 6 to 7 and rows 5 to 6.
const BoxCase cases[] = {
    {"outline_inside", GrBox, 3, 2, 6, 5,
     rows({"..........", "..........", "...####...", "...#..#...", "...#..#...", "...####...",
           "..........", ".........."})},
    {"outline_reversed_corners", GrBox, 6, 5, 3, 2,
     rows({"..........", "..........", "...####...", "...#..#...", "...#..#...", "...####...",
           "..........", ".........."})},
    {"outline_left_cut", GrBox, 0, 2, 5, 5,
     rows({"..........", "..........", "..####....", ".....#....", ".....#....", "..####....",
           "..........", ".........."})},
    {"outline_right_cut", GrBox, 4, 2, 9, 5,
     rows({"..........", "..........", "....####..", "....#.....", "....#.....", "....####..",
           "..........", ".........."})},
    {"outline_top_cut", GrBox, 3, 0, 6, 4,
     rows({"..........", "...#..#...", "...#..#...", "...#..#...", "...####...", "..........",
           "..........", ".........."})},
    {"outline_bottom_cut", GrBox, 3, 3, 6, 7,
     rows({"..........", "..........", "..........", "...####...", "...#..#...", "...#..#...",
           "...#..#...", ".........."})},
    {"outline_single_pixel", GrBox, 4, 4, 4, 4,
     rows({"..........", "..........", "..........", "..........", "....#.....", "..........",
           "..........", ".........."})},
    {"outline_one_row", GrBox, 3, 3, 6, 3,
     rows({"..........", "..........", "..........", "...####...", "..........", "..........",
           "..........", ".........."})},
    {"outline_one_column", GrBox, 5, 2, 5, 5,
     rows({"..........", "..........", ".....#....", ".....#....", ".....#....", ".....#....",
           "..........", ".........."})},
    {"outline_two_by_two", GrBox, 3, 3, 4, 4,
     rows({"..........", "..........", "..........", "...##.....", "...##.....", "..........",
           "..........", ".........."})},
    {"outline_one_column_on_clip_edge_cut_above_and_below", GrBox, 2, 0, 2, 7,
     rows({"..........", "..#.......", "..#.......", "..#.......", "..#.......", "..#.......",
           "..#.......", ".........."})},
    {"outline_one_row_cut_left_and_right", GrBox, 0, 3, 9, 3,
     rows({"..........", "..........", "..........", "..######..", "..........", "..........",
           "..........", ".........."})},
    {"outline_encloses_the_clip_box", GrBox, 0, 0, 9, 7, empty},
    {"outline_wholly_outside", GrBox, 8, 0, 9, 7, empty},
    {"filled_cut_top_left", GrFilledBox, 0, 0, 4, 3,
     rows({"..........", "..###.....", "..###.....", "..###.....", "..........", "..........",
           "..........", ".........."})},
    {"filled_reversed_and_cut_bottom_right", GrFilledBox, 9, 7, 6, 5,
     rows({"..........", "..........", "..........", "..........", "..........", "......##..",
           "......##..", ".........."})},
    {"filled_degenerate_row", GrFilledBox, 3, 4, 5, 4,
     rows({"..........", "..........", "..........", "..........", "...###....", "..........",
           "..........", ".........."})},
    {"filled_wholly_outside", GrFilledBox, 0, 0, 1, 7, empty},
};

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, DrawTheClippedShapeWithEachPixelOnce) {
    const BoxCase &c = GetParam();
    Ram8Frame f(10, 8);
    // The clip box is set after the frame is made, so it applies to that frame's context.
    GrSetClipBox(2, 1, 7, 6);
    c.draw(c.x1, c.y1, c.x2, c.y2, xor1);
    EXPECT_EQ(f.picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(ClipCases, Boxes, ::testing::ValuesIn(cases),
                         [](const auto &c) { return std::string(c.param.name); });

// The sub-context starts at (3, 2), so the outline (-1, 0)-(2, 2) lands at columns 2 to 5 and rows
// 2 to 4; column 2 lies outside the sub-context, so the left side disappears. The filled box lands
// at (7, 5)-(12, 11) and is cut to columns 7 to 8 and rows 5 to 6.
TEST(BoxesInSubContext, AddTheOffsetAndClipToTheSubContext) {
    Ram8Frame f(10, 8);
    SubContext sub(f, 3, 2, 8, 6);
    GrBox(-1, 0, 2, 2, 1);
    GrFilledBox(4, 3, 9, 9, 2);
    EXPECT_EQ(f.picture(), rows({"..........", "..........", "...###....", ".....#....",
                                 "...###....", ".......22.", ".......22.", ".........."}));
}

// The clip box (2, 2)-(3, 3) would hide most of the box, yet all of (0, 0)-(1, 4) appears, offset
// to columns 3 to 4 and rows 2 to 6.
TEST(FilledBoxNC, IgnoresTheClipBoxButKeepsTheOffset) {
    Ram8Frame f(10, 8);
    SubContext sub(f, 3, 2, 8, 6);
    GrSetClipBox(2, 2, 3, 3);
    GrFilledBoxNC(0, 0, 1, 4, 1);
    EXPECT_EQ(f.picture(), rows({"..........", "..........", "...##.....", "...##.....",
                                 "...##.....", "...##.....", "...##.....", ".........."}));
}

} // namespace
