/*
 * Box outlines and filled boxes. Outlines are drawn with XOR 1 on a clear
 * frame, so a pixel drawn twice would come out clear again: every '#' in
 * the pictures is a pixel drawn exactly once.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const GrColor xor1 = GrXorOp | 1;

struct BoxCase {
    const char *name;
    int x1, y1, x2, y2;
    std::string picture;
};

void PrintTo(const BoxCase &c, std::ostream *os) {
    *os << c.name;
}

// 10x8 frame, clip box (2,1)-(7,6).
const std::string empty = rows({"..........", "..........", "..........", "..........",
                                "..........", "..........", "..........", ".........."});

const BoxCase outline_cases[] = {
    {"inside", 3, 2, 6, 5,
     rows({"..........", "..........", "...####...", "...#..#...", "...#..#...", "...####...",
           "..........", ".........."})},
    {"reversed_corners", 6, 5, 3, 2,
     rows({"..........", "..........", "...####...", "...#..#...", "...#..#...", "...####...",
           "..........", ".........."})},
    {"left_cut", 0, 2, 5, 5,
     rows({"..........", "..........", "..####....", ".....#....", ".....#....", "..####....",
           "..........", ".........."})},
    {"right_cut", 4, 2, 9, 5,
     rows({"..........", "..........", "....####..", "....#.....", "....#.....", "....####..",
           "..........", ".........."})},
    {"top_cut", 3, 0, 6, 4,
     rows({"..........", "...#..#...", "...#..#...", "...#..#...", "...####...", "..........",
           "..........", ".........."})},
    {"bottom_cut", 3, 3, 6, 7,
     rows({"..........", "..........", "..........", "...####...", "...#..#...", "...#..#...",
           "...#..#...", ".........."})},
    {"single_pixel", 4, 4, 4, 4,
     rows({"..........", "..........", "..........", "..........", "....#.....", "..........",
           "..........", ".........."})},
    {"one_row", 3, 3, 6, 3,
     rows({"..........", "..........", "..........", "...####...", "..........", "..........",
           "..........", ".........."})},
    {"one_column", 5, 2, 5, 5,
     rows({"..........", "..........", ".....#....", ".....#....", ".....#....", ".....#....",
           "..........", ".........."})},
    {"two_by_two", 3, 3, 4, 4,
     rows({"..........", "..........", "..........", "...##.....", "...##.....", "..........",
           "..........", ".........."})},
    {"one_column_on_clip_edge_cut_above_and_below", 2, 0, 2, 7,
     rows({"..........", "..#.......", "..#.......", "..#.......", "..#.......", "..#.......",
           "..#.......", ".........."})},
    {"one_row_cut_left_and_right", 0, 3, 9, 3,
     rows({"..........", "..........", "..........", "..######..", "..........", "..........",
           "..........", ".........."})},
    {"encloses_the_clip_box", 0, 0, 9, 7, empty},
    {"wholly_outside", 8, 0, 9, 7, empty},
};

class Outline : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Outline, DrawsVisibleEdgesOnce) {
    const BoxCase &c = GetParam();
    Ram8Frame f(10, 8);
    GrSetClipBox(2, 1, 7, 6);
    GrBox(c.x1, c.y1, c.x2, c.y2, xor1);
    EXPECT_EQ(f.picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(ClipCases, Outline, ::testing::ValuesIn(outline_cases),
                         [](const auto &c) { return std::string(c.param.name); });

const BoxCase filled_cases[] = {
    {"cut_top_left", 0, 0, 4, 3,
     rows({"..........", "..###.....", "..###.....", "..###.....", "..........", "..........",
           "..........", ".........."})},
    {"reversed_and_cut_bottom_right", 9, 7, 6, 5,
     rows({"..........", "..........", "..........", "..........", "..........", "......##..",
           "......##..", ".........."})},
    {"degenerate_row", 3, 4, 5, 4,
     rows({"..........", "..........", "..........", "..........", "...###....", "..........",
           "..........", ".........."})},
    {"wholly_outside", 0, 0, 1, 7, empty},
};

class Filled : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Filled, FillsTheClippedRectangle) {
    const BoxCase &c = GetParam();
    Ram8Frame f(10, 8);
    GrSetClipBox(2, 1, 7, 6);
    GrFilledBox(c.x1, c.y1, c.x2, c.y2, xor1);
    EXPECT_EQ(f.picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(ClipCases, Filled, ::testing::ValuesIn(filled_cases),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(BoxesInSubContext, AddTheOffsetAndClipToTheSubContext) {
    Ram8Frame f(10, 8);
    GrContext *sub = GrCreateSubContext(3, 2, 8, 6, f.context(), nullptr);
    ASSERT_NE(sub, nullptr);
    GrSetContext(sub);
    GrBox(-1, 0, 2, 2, 1);
    GrFilledBox(4, 3, 9, 9, 2);
    EXPECT_EQ(f.picture(), rows({"..........", "..........", "...###....", ".....#....",
                                 "...###....", ".......22.", ".......22.", ".........."}));
    GrDestroyContext(sub);
}

TEST(FilledBoxNC, IgnoresTheClipBoxButKeepsTheOffset) {
    Ram8Frame f(10, 8);
    GrContext *sub = GrCreateSubContext(3, 2, 8, 6, f.context(), nullptr);
    ASSERT_NE(sub, nullptr);
    GrSetContext(sub);
    GrSetClipBox(2, 2, 3, 3);
    GrFilledBoxNC(0, 0, 1, 4, 1);
    EXPECT_EQ(f.picture(), rows({"..........", "..........", "...##.....", "...##.....",
                                 "...##.....", "...##.....", "...##.....", ".........."}));
    GrDestroyContext(sub);
}

} // namespace
