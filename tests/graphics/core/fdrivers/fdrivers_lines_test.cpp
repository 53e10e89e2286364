// Lines of every RAM layout: the pixels of Bresenham's walk from the left
// end, worked out by hand for each octant, and the write rule on each pixel.
#include "fdrivers_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using Points = std::vector<std::pair<int, int>>;

struct LineCase {
    int x, y, dx, dy;
    Points pixels;
};

// From (6, 6) into every octant; a line running left starts at its other end,
// so (-5, 2) and (5, -2) differ although they are mirror images.
const LineCase kLines[] = {
    {6, 6, 5, 2, {{6, 6}, {7, 6}, {8, 7}, {9, 7}, {10, 8}, {11, 8}}},
    {6, 6, 5, -2, {{6, 6}, {7, 6}, {8, 5}, {9, 5}, {10, 4}, {11, 4}}},
    {6, 6, -5, 2, {{1, 8}, {2, 8}, {3, 7}, {4, 7}, {5, 6}, {6, 6}}},
    {6, 6, -5, -2, {{1, 4}, {2, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 6}}},
    {6, 6, 2, 5, {{6, 6}, {6, 7}, {7, 8}, {7, 9}, {8, 10}, {8, 11}}},
    {6, 6, 2, -5, {{6, 6}, {6, 5}, {7, 4}, {7, 3}, {8, 2}, {8, 1}}},
    {6, 6, -2, 5, {{4, 11}, {4, 10}, {5, 9}, {5, 8}, {6, 7}, {6, 6}}},
    {6, 6, -2, -5, {{4, 1}, {4, 2}, {5, 3}, {5, 4}, {6, 5}, {6, 6}}},
    {6, 6, 0, 0, {{6, 6}}},
    {6, 6, 3, 3, {{6, 6}, {7, 7}, {8, 8}, {9, 9}}},
    {6, 6, -3, 3, {{3, 9}, {4, 8}, {5, 7}, {6, 6}}},
    {6, 6, 0, -3, {{6, 6}, {6, 5}, {6, 4}, {6, 3}}},
    {6, 6, 4, 0, {{6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}}},
    {0, 12, 12, -12, {}}, // the whole anti-diagonal, corner to corner
};

Points expected(const LineCase &c) {
    if (!c.pixels.empty() || c.dx == 0) return c.pixels;
    Points p;
    for (int i = 0; i <= c.dx; ++i) p.emplace_back(c.x + i, c.y - i);
    return p;
}

Points sorted(Points p) {
    std::sort(p.begin(), p.end());
    return p;
}

Points lit(const PixelMemory &m) {
    Points p;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.get(x, y)) p.emplace_back(x, y);
    return sorted(p);
}

class Lines : public testing::TestWithParam<Layout> {};

TEST_P(Lines, EveryOctantAndItsReverse) {
    for (const LineCase &c : kLines) {
        for (bool reverse : {false, true}) {
            TestFrame f(GetParam(), 13, 13);
            ASSERT_TRUE(f.ok());
            f.mem.clear();
            if (reverse)
                f.driver().drawline(c.x + c.dx, c.y + c.dy, -c.dx, -c.dy, 1);
            else
                f.driver().drawline(c.x, c.y, c.dx, c.dy, 1);
            EXPECT_EQ(lit(f.mem), sorted(expected(c)))
                << "line (" << c.x << "," << c.y << ") by (" << c.dx << "," << c.dy << ")"
                << (reverse ? " reversed" : "");
        }
    }
}

// Each pixel once, with the colour's operation: XOR twice would cancel.
TEST_P(Lines, EveryPixelOnceWithTheWriteOperation) {
    const Layout l = GetParam();
    for (GrColor c :
         {GrColor{0x5A3C19}, GrXorOp | 0xA5C3E7, GrOrOp | 0x5A3C18, GrAndOp | 0x5A3C18, GrXorOp}) {
        for (const LineCase &line : kLines) {
            TestFrame f(l, 13, 13);
            ASSERT_TRUE(f.ok());
            f.mem.scramble(line.dx * 31 + line.dy);
            PixelMemory want = f.mem;
            for (auto [x, y] : expected(line)) want.draw(x, y, c);
            f.driver().drawline(line.x, line.y, line.dx, line.dy, c);
            EXPECT_EQ(f.mem.difference(want), "")
                << std::hex << "colour " << c << std::dec << " line by (" << line.dx << ","
                << line.dy << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Lines, testing::ValuesIn(kLayouts), layout_name);

} // namespace
