/*
 * The convex polygon filler: boundary included exactly as the frame driver
 * draws lines, interiors filled, any winding, clipping to the clip box and
 * the context's offsets.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

void fill(std::vector<std::array<int, 2>> pts, GrColor color = 1) {
    GrFillArg arg;
    arg.color = color;
    _GrScanConvexPoly(static_cast<int>(pts.size()), reinterpret_cast<const int(*)[2]>(pts.data()),
                      &_GrSolidFiller, arg);
}

// A two-point polygon is its one edge, walked both ways: it must set exactly
// the pixels of the frame driver's line, for every slope and both ends.
TEST(ScanConvexPoly, TwoPointPolygonIsTheDriversLine) {
    for (int dx = -7; dx <= 7; ++dx)
        for (int dy = -7; dy <= 7; ++dy) {
            Ram8Frame line(17, 17);
            _GrDriverInfo.context_frame_driver.drawline(8, 8, dx, dy, 1);
            const std::string expected = line.picture();
            Ram8Frame poly(17, 17);
            fill({{8, 8}, {8 + dx, 8 + dy}});
            ASSERT_EQ(poly.picture(), expected) << "to " << dx << "," << dy;
        }
}

TEST(ScanConvexPoly, FillsInteriorAndBoundaryInEitherWinding) {
    const std::string diamond = rows({
        "...........",
        ".....#.....",
        "....###....",
        "...#####...",
        "..#######..",
        ".#########.",
        "..#######..",
        "...#####...",
        "....###....",
        ".....#.....",
        "...........",
    });
    for (bool reversed : {false, true}) {
        Ram8Frame f(11, 11);
        std::vector<std::array<int, 2>> pts = {{5, 1}, {9, 5}, {5, 9}, {1, 5}};
        if (reversed) std::reverse(pts.begin(), pts.end());
        fill(pts);
        EXPECT_EQ(f.picture(), diamond) << "reversed " << reversed;
    }
    Ram8Frame f(8, 6);
    fill({{1, 1}, {6, 1}, {6, 4}, {1, 4}});
    EXPECT_EQ(f.picture(),
              rows({"........", ".######.", ".######.", ".######.", ".######.", "........"}));
}

// A slanted quadrilateral: every pixel of its four edges as lines is set,
// and each row is one run.
TEST(ScanConvexPoly, SlantedQuadrilateralCoversItsEdges) {
    const std::vector<std::array<int, 2>> quad = {{3, 1}, {17, 4}, {14, 13}, {1, 9}};
    Ram8Frame edges(20, 16);
    for (size_t i = 0; i < quad.size(); ++i) {
        const auto &a = quad[i], &b = quad[(i + 1) % quad.size()];
        _GrDriverInfo.context_frame_driver.drawline(a[0], a[1], b[0] - a[0], b[1] - a[1], 1);
    }
    Ram8Frame f(20, 16);
    fill(quad);
    for (int y = 0; y < 16; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < 20; ++x) {
            if (edges.at(x, y)) {
                ASSERT_EQ(f.at(x, y), 1u) << x << "," << y << "\n" << f.picture();
            }
            if (f.at(x, y)) {
                if (first < 0) first = x;
                last = x;
                ++count;
            }
        }
        EXPECT_EQ(count, first < 0 ? 0 : last - first + 1) << "row " << y;
        EXPECT_EQ(count > 0, y >= 1 && y <= 13) << "row " << y;
    }
}

// Inside a sub-context at (4, 3) with a clip box, the fill is the unclipped
// fill shifted by the offsets and cut to the box; far-off corners are fine.
TEST(ScanConvexPoly, ClipsToTheClipBoxAndAddsTheOffsets) {
    const std::vector<std::array<int, 2>> quad = {{-30, -2}, {12, -40}, {40, 9}, {2, 16}};
    Ram8Frame whole(60, 60);
    GrContext *big = GrCreateSubContext(10, 20, 59, 59, whole.context(), nullptr);
    ASSERT_NE(big, nullptr);
    GrSetContext(big);
    fill(quad);

    Ram8Frame f(24, 20);
    GrContext *sub = GrCreateSubContext(4, 3, 23, 19, f.context(), nullptr);
    ASSERT_NE(sub, nullptr);
    GrSetContext(sub);
    GrSetClipBox(2, 1, 15, 12);
    fill(quad);
    fill({{-1000000000, 5}, {1000000000, 5}, {1000000000, 1000000000}}, 2);
    GrSetContext(f.context());
    GrDestroyContext(sub);
    GrDestroyContext(big);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            const int cx = x - 4, cy = y - 3; // sub-context coordinates
            const bool in_box = cx >= 2 && cx <= 15 && cy >= 1 && cy <= 12;
            unsigned expected = in_box ? whole.at(cx + 10, cy + 20) : 0;
            if (in_box && cy >= 5) expected = 2;
            ASSERT_EQ(f.at(x, y), expected) << x << "," << y << "\n" << f.picture();
        }
}

} // namespace
