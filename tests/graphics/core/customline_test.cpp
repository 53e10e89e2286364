/*
 * Styled single lines and boxes: the dash walk (phase, zero-length dashes,
 * all-zero patterns, a start cut off by the clip box), the box's walking
 * order and its dash phase round the corners, and wide lines in every
 * direction: thickness, symmetry under rotation and mirroring, and coverage
 * of the thin line.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

GrLineSpec line_spec(int width, std::vector<unsigned char> &dashes, GrColor color = 1) {
    return {color, width, static_cast<int>(dashes.size()),
            dashes.empty() ? nullptr : dashes.data()};
}

std::string row_of(const Ram8Frame &f, int y) {
    std::string s;
    for (int x = 0; x < f.width(); ++x) s += f.at(x, y) ? '#' : '.';
    return s;
}

using PixelSet = std::set<std::pair<int, int>>;

PixelSet pixels_of(const Ram8Frame &f) {
    PixelSet s;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x)
            if (f.at(x, y)) s.insert({x, y});
    return s;
}

struct DashCase {
    const char *name;
    std::vector<unsigned char> dashes;
    const char *row; // the line runs over x = 1..10 of a 12-pixel row
};

void PrintTo(const DashCase &c, std::ostream *os) {
    *os << c.name;
}

const DashCase dash_cases[] = {
    {"two_two", {2, 2}, ".##..##..##."},
    {"dotted_starts_off", {0, 2, 2, 0}, "...##..##..."},
    {"single_entry_alternates", {3}, ".###...###.."},
    {"zero_gap_joins_dashes", {1, 0, 1, 2}, ".##..##..##."},
    {"all_zero_draws_nothing", {0, 0}, "............"},
    {"no_entries_is_solid", {}, ".##########."},
};

class DashPattern : public ::testing::TestWithParam<DashCase> {};

TEST_P(DashPattern, WalksThePatternFromItsStart) {
    Ram8Frame f(12, 3);
    auto dashes = GetParam().dashes;
    const GrLineSpec style = line_spec(1, dashes);
    GrCustomLine(1, 1, 10, 1, &style);
    EXPECT_EQ(row_of(f, 1), GetParam().row);
    EXPECT_EQ(row_of(f, 0) + row_of(f, 2), std::string(24, '.'));
}

std::string dash_case_name(const ::testing::TestParamInfo<DashCase> &param_info) {
    return param_info.param.name;
}

INSTANTIATE_TEST_SUITE_P(StyledLine, DashPattern, ::testing::ValuesIn(dash_cases), dash_case_name);

TEST(StyledLine, NullDashArrayIsSolid) {
    Ram8Frame f(12, 3);
    const GrLineSpec style = {1, 1, 2, nullptr};
    GrCustomLine(1, 1, 10, 1, &style);
    EXPECT_EQ(row_of(f, 1), ".##########.");
}

TEST(StyledLine, AllZeroDashesDrawNothingAtAnyWidth) {
    Ram8Frame f(20, 20);
    std::vector<unsigned char> dashes = {0, 0, 0};
    for (int width : {0, 1, 3, 6}) {
        const GrLineSpec style = line_spec(width, dashes);
        GrCustomLine(2, 3, 17, 15, &style);
        GrCustomBox(2, 2, 17, 17, &style);
    }
    EXPECT_TRUE(pixels_of(f).empty()) << f.picture();
}

// Dashes 2, 2 along x = 1..10 light 1-2, 5-6, 9-10. Cutting pixels off the
// start must not restart the pattern at the first visible pixel.
TEST(StyledLine, ClippedStartKeepsTheDashPhase) {
    std::vector<unsigned char> dashes = {2, 2};
    const GrLineSpec style = line_spec(1, dashes);
    {
        Ram8Frame f(12, 3);
        GrSetClipBox(4, 0, 11, 2);
        GrCustomLine(1, 1, 10, 1, &style);
        EXPECT_EQ(row_of(f, 1), ".....##..##.");
    }
    {
        Ram8Frame f(12, 3);
        GrSetClipBox(0, 0, 7, 2);
        GrCustomLine(10, 1, 1, 1, &style);
        EXPECT_EQ(row_of(f, 1), ".##..##.....");
    }
    {
        // Slanted and clipped along y: the cut is counted on the major axis.
        Ram8Frame f(12, 24);
        GrSetClipBox(0, 5, 11, 23);
        GrCustomLine(1, 1, 5, 20, &style);
        Ram8Frame whole(12, 24);
        GrCustomLine(1, 1, 5, 20, &style);
        for (int y = 0; y < 24; ++y)
            EXPECT_EQ(row_of(f, y), y < 5 ? std::string(12, '.') : row_of(whole, y)) << y;
    }
}

// An odd list repeats as if written twice: {3} is 3 on, 3 off, and {3, 1, 2}
// is on 3, off 1, on 2, off 3, on 1, off 2. The rows show x = 1..22 of the
// whole line; a start clipped off beyond the list's length must keep the
// on/off phase.
TEST(StyledLine, OddListKeepsItsPhaseBeyondTheListsEnd) {
    const struct {
        std::vector<unsigned char> dashes;
        std::string row;
    } cases[] = {
        {{3}, ".###...###...###...###.."},
        {{3, 1, 2}, ".###.##...#..###.##...#."},
    };
    for (auto c : cases) {
        const GrLineSpec style = line_spec(1, c.dashes);
        for (int clip_from : {0, 5, 11, 17}) {
            SCOPED_TRACE(testing::Message()
                         << c.dashes.size() << " entries, clipped at x < " << clip_from);
            Ram8Frame f(24, 3);
            GrSetClipBox(clip_from, 0, 23, 2);
            GrCustomLine(1, 1, 22, 1, &style);
            EXPECT_EQ(row_of(f, 1), std::string(clip_from, '.') + c.row.substr(clip_from));
        }
    }
}

// Sides of 10 pixels (9 steps each) with dashes 4, 4: the walk starts at the
// bottom-left corner going up, and every side starts at another phase.
TEST(StyledBox, DashesRunOnRoundTheCornersFromTheLeftSideUp) {
    Ram8Frame f(12, 12);
    std::vector<unsigned char> dashes = {4, 4};
    const GrLineSpec style = line_spec(1, dashes);
    GrCustomBox(1, 1, 10, 10, &style);
    EXPECT_EQ(f.picture(), rows({
                               "............",
                               ".###....###.",
                               ".#........#.",
                               "............",
                               "............",
                               "............",
                               "............",
                               ".#........#.",
                               ".#........#.",
                               ".#........#.",
                               ".#####....#.",
                               "............",
                           }));
}

// Each side of a wide box lies with the smaller half of its width outside the
// box outline and the larger half inside, and the mitred corners are square.
TEST(StyledBox, WideBoxIsASquareCorneredRing) {
    std::vector<unsigned char> solid;
    for (int width = 2; width <= 5; ++width) {
        Ram8Frame f(40, 30);
        const GrLineSpec style = line_spec(width, solid);
        GrCustomBox(10, 8, 30, 21, &style);
        const int out = (width - 1) / 2, in = (width - 1) - out;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool outer = x >= 10 - out && x <= 30 + out && y >= 8 - out && y <= 21 + out;
                const bool hole = x > 10 + in && x < 30 - in && y > 8 + in && y < 21 - in;
                ASSERT_EQ(f.at(x, y) != 0, outer && !hole)
                    << "width " << width << " at " << x << "," << y << "\n"
                    << f.picture();
            }
    }
}

// ---- wide lines in every direction ------------------------------------

constexpr int kSize = 41, kMid = 20;

PixelSet draw_wide(int width, int x1, int y1, int x2, int y2) {
    Ram8Frame f(kSize, kSize);
    std::vector<unsigned char> solid;
    const GrLineSpec style = line_spec(width, solid);
    GrCustomLine(x1, y1, x2, y2, &style);
    return pixels_of(f);
}

std::pair<int, int> turn(std::pair<int, int> p) // 90 degrees about the middle
{
    return {kMid - (p.second - kMid), p.first};
}

std::pair<int, int> mirror(std::pair<int, int> p) {
    return {2 * kMid - p.first, p.second};
}

template <class Map> PixelSet mapped(const PixelSet &s, Map map) {
    PixelSet out;
    for (const auto &p : s) out.insert(map(p));
    return out;
}

const std::pair<int, int> principal[] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

TEST(WideLine, PrincipalDirectionsAreSymmetric) {
    for (int width = 2; width <= 5; ++width)
        for (auto [dx, dy] : principal) {
            const std::pair<int, int> a{kMid - 4 * dx, kMid - 4 * dy},
                b{kMid + 9 * dx, kMid + 9 * dy};
            const PixelSet line = draw_wide(width, a.first, a.second, b.first, b.second);
            const auto ta = turn(a), tb = turn(b);
            EXPECT_EQ(mapped(line, turn),
                      draw_wide(width, ta.first, ta.second, tb.first, tb.second))
                << "width " << width << " direction " << dx << "," << dy;
            // A mirror image is walked the other way round.
            const auto ma = mirror(a), mb = mirror(b);
            EXPECT_EQ(mapped(line, mirror),
                      draw_wide(width, mb.first, mb.second, ma.first, ma.second))
                << "width " << width << " direction " << dx << "," << dy;
        }
}

TEST(WideLine, AxisLinesAreExactlyWidthAcross) {
    for (int width = 2; width <= 5; ++width) {
        const int w1 = width - 1, small = w1 / 2, large = w1 - small;
        // Rightwards the larger half lies below, leftwards above.
        for (int sign : {1, -1}) {
            const PixelSet line = draw_wide(width, kMid - 5 * sign, kMid, kMid + 5 * sign, kMid);
            PixelSet expected;
            const int top = sign > 0 ? kMid - small : kMid - large;
            for (int y = top; y <= top + w1; ++y)
                for (int x = kMid - 5; x <= kMid + 5; ++x) expected.insert({x, y});
            EXPECT_EQ(line, expected) << "width " << width << " sign " << sign;
        }
        if (w1 % 2 == 0) { // odd widths lie evenly on both sides
            EXPECT_EQ(draw_wide(width, kMid, 3, kMid, 30), draw_wide(width, kMid, 30, kMid, 3));
        }
    }
}

TEST(WideLine, CoversTheThinLineAndKeepsItsThickness) {
    const std::pair<int, int> ends[] = {{12, 5}, {5, 12},   {-12, 5}, {-5, -12}, {12, -3},
                                        {3, 12}, {-12, -7}, {7, -12}, {12, 12},  {-9, 12},
                                        {12, 1}, {1, -12},  {11, 10}, {-10, 11}};
    std::vector<unsigned char> solid;
    for (int width = 2; width <= 5; ++width)
        for (auto [dx, dy] : ends) {
            const PixelSet wide_line = draw_wide(width, kMid, kMid, kMid + dx, kMid + dy);
            const PixelSet thin = draw_wide(1, kMid, kMid, kMid + dx, kMid + dy);
            for (const auto &p : thin)
                ASSERT_TRUE(wide_line.count(p)) << "width " << width << " to " << dx << "," << dy
                                                << " misses " << p.first << "," << p.second;
            // Across the major axis, away from the ends, the line is one run
            // about as long as the width stretched by the slope.
            const bool xmajor = std::abs(dx) > std::abs(dy);
            const int major = xmajor ? dx : dy;
            const double slope = xmajor ? double(dy) / dx : double(dx) / dy;
            const int longest = int(std::ceil(width * std::sqrt(1 + slope * slope))) + 1;
            for (int t = width; t <= std::abs(major) - width; ++t) {
                const int along = kMid + (major > 0 ? t : -t);
                std::vector<int> across;
                for (int u = 0; u < kSize; ++u)
                    if (wide_line.count(xmajor ? std::pair{along, u} : std::pair{u, along}))
                        across.push_back(u);
                ASSERT_FALSE(across.empty());
                const int run = across.back() - across.front() + 1;
                EXPECT_EQ(run, int(across.size())) << "gap across " << along;
                EXPECT_GE(run, width - 1) << "width " << width << " to " << dx << "," << dy;
                EXPECT_LE(run, longest) << "width " << width << " to " << dx << "," << dy;
            }
        }
}

} // namespace
