/*
 * Thin lines: GrLine clipped by interpolation on every side of the clip box
 * (compared with the frame driver's line between the hand-computed clipped
 * end points), lines wholly outside, the context offset, and the horizontal
 * and vertical runs.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

namespace {

struct ClipCase {
    const char *name;
    int x1, y1, x2, y2;
    bool visible;
    int cx1, cy1, cx2, cy2; // the clipped end points, first point first
};

void PrintTo(const ClipCase &c, std::ostream *os) {
    *os << c.name;
}

// Clip box (2,2)-(13,9). Each clipped end point follows from the rule
// y += s(dy, lo - x, dx), s = (2ab/d) / 2 rounded half away from zero.
const ClipCase clip_cases[] = {
    {"inside", 3, 3, 12, 8, true, 3, 3, 12, 8},
    {"left", -4, 3, 8, 9, true, 2, 6, 8, 9}, // s(6, 6, 12) = 3
    {"left_reversed", 8, 9, -4, 3, true, 8, 9, 2, 6},
    {"left_falling", 0, 9, 6, 3, true, 2, 7, 6, 3},   // s(-6, 2, 6) = -2
    {"left_half_down", 1, 8, 3, 5, true, 2, 6, 3, 5}, // s(-3, 1, 2): -1.5 -> -2
    {"right", 5, 4, 20, 7, true, 5, 4, 13, 6},        // s(3, 7, 15) = 1
    {"top", 4, -6, 10, 8, true, 7, 2, 10, 8},         // s(6, 8, 14) = 3
    {"bottom", 3, 4, 6, 15, true, 3, 4, 4, 9},        // s(3, 6, 11) = 2
    {"two_corners", -2, -2, 20, 20, true, 2, 2, 9, 9},
    {"vertical", 5, -3, 5, 20, true, 5, 2, 5, 9},
    {"horizontal", -5, 4, 30, 4, true, 2, 4, 13, 4},
    // Ends at the limits of int: slopes of exactly 1 and -1, so the cut
    // points are plain to see, but every difference needs more than 32 bits.
    {"far_diagonal", -INT_MAX, -INT_MAX, INT_MAX, INT_MAX, true, 2, 2, 9, 9},
    {"far_antidiagonal", INT_MIN + 12, INT_MAX, INT_MAX, INT_MIN + 12, true, 2, 9, 9, 2},
    {"out_left", -5, 0, 1, 9, false, 0, 0, 0, 0},
    {"out_right", 14, 0, 20, 9, false, 0, 0, 0, 0},
    {"out_above", 0, -3, 15, 1, false, 0, 0, 0, 0},
    {"out_below", 0, 10, 15, 11, false, 0, 0, 0, 0},
    {"passes_x_misses_y", 10, -5, 20, 5, false, 0, 0, 0, 0},
};

class LineClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(LineClip, DrawsTheDriverLineBetweenTheClippedEnds) {
    const ClipCase &c = GetParam();
    Ram8Frame f(16, 12);
    GrSetClipBox(2, 2, 13, 9);
    GrLine(c.x1, c.y1, c.x2, c.y2, 1);
    const std::string drawn = f.picture();

    f.fill(0);
    if (c.visible)
        _GrDriverInfo.context_frame_driver.drawline(c.cx1, c.cy1, c.cx2 - c.cx1, c.cy2 - c.cy1, 1);
    EXPECT_EQ(drawn, f.picture());
}

INSTANTIATE_TEST_SUITE_P(EverySide, LineClip, ::testing::ValuesIn(clip_cases),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(Line, CutAtTheLeftEdgeStartsOnTheInterpolatedRow) {
    Ram8Frame f(24, 24);
    GrLine(-10, 0, 10, 20, 1);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(f.at(x, y), x <= 10 && y == x + 10 ? 1u : 0u) << x << ',' << y;
}

TEST(Line, SubContextAddsItsOffsetAndClipsToItsOwnBox) {
    Ram8Frame f(16, 12);
    SubContext sub(f, 4, 3, 11, 8);
    GrLine(-2, -1, 9, 4, 1); // clipped to (0,0)-(7,3) of the sub-context
    const std::string drawn = f.picture();

    f.fill(0);
    _GrDriverInfo.context_frame_driver.drawline(4, 3, 7, 3, 1);
    EXPECT_EQ(drawn, f.picture());
}

struct RunCase {
    const char *name;
    std::function<void()> draw;
    std::string picture;
};

void PrintTo(const RunCase &c, std::ostream *os) {
    *os << c.name;
}

class Runs : public ::testing::TestWithParam<RunCase> {};

TEST_P(Runs, ClipToTheBox) {
    Ram8Frame f(8, 5);
    GrSetClipBox(1, 1, 6, 3);
    GetParam().draw();
    EXPECT_EQ(f.picture(), GetParam().picture);
}

const std::string nothing = rows({"........", "........", "........", "........", "........"});

INSTANTIATE_TEST_SUITE_P(
    HorizontalAndVertical, Runs,
    ::testing::Values(RunCase{"h_both_ends_cut", [] { GrHLine(0, 7, 2, 1); },
                              rows({"........", "........", ".######.", "........", "........"})},
                      RunCase{"h_reversed", [] { GrHLine(5, 3, 1, 1); },
                              rows({"........", "...###..", "........", "........", "........"})},
                      RunCase{"h_single_pixel", [] { GrHLine(6, 6, 3, 1); },
                              rows({"........", "........", "........", "......#.", "........"})},
                      RunCase{"h_row_outside", [] { GrHLine(2, 4, 0, 1); }, nothing},
                      RunCase{"h_wholly_left", [] { GrHLine(-3, 0, 2, 1); }, nothing},
                      RunCase{"h_wholly_right", [] { GrHLine(7, 9, 2, 1); }, nothing},
                      RunCase{"v_both_ends_cut", [] { GrVLine(3, -1, 9, 1); },
                              rows({"........", "...#....", "...#....", "...#....", "........"})},
                      RunCase{"v_reversed", [] { GrVLine(2, 3, 2, 1); },
                              rows({"........", "........", "..#.....", "..#.....", "........"})},
                      RunCase{"v_column_outside", [] { GrVLine(0, 1, 3, 1); }, nothing},
                      RunCase{"v_wholly_below", [] { GrVLine(4, 4, 9, 1); }, nothing}),
    [](const auto &c) { return std::string(c.param.name); });

TEST(RunsInSubContext, AddTheOffset) {
    Ram8Frame f(8, 5);
    SubContext sub(f, 2, 1, 5, 3);
    GrHLine(-1, 9, 0, 1);
    GrVLine(0, 1, 7, 2);
    EXPECT_EQ(f.picture(), rows({"........", "..####..", "..2.....", "..2.....", "........"}));
}

} // namespace
