/*
 * The styled-line engine on point lists: closed figures that repeat their
 * first point, mitred joints of a wide polyline, the pattern filler, and the
 * context's offsets and clip box.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

const GrLineSpec thin_solid = {1, 1, 0, nullptr};

void draw(const std::vector<std::array<int, 2>> &pts, const GrLineSpec &style, int closed,
          const GrFiller *filler = &_GrSolidFiller, GrFillArg arg = {1}) {
    _GrDrawCustomPolygon(static_cast<int>(pts.size()),
                         reinterpret_cast<const int(*)[2]>(pts.data()), &style, filler, arg, closed,
                         0);
}

// With XOR every pixel drawn twice vanishes, so the pictures show how often
// each edge was walked.
TEST(StyledPolygon, RepeatedFirstPointDrawsTheClosingEdgeOnce) {
    GrFillArg xor_one;
    xor_one.color = GrXorOp | 1;
    Ram8Frame repeated(16, 12);
    draw({{2, 2}, {13, 2}, {7, 9}, {2, 2}}, thin_solid, 1, &_GrSolidFiller, xor_one);
    const std::string picture = repeated.picture();
    Ram8Frame plain(16, 12);
    draw({{2, 2}, {13, 2}, {7, 9}}, thin_solid, 1, &_GrSolidFiller, xor_one);
    EXPECT_EQ(picture, plain.picture());
    EXPECT_EQ(plain.at(4, 5), 1u) << "closing edge missing\n" << picture; // on 7,9 -> 2,2
    EXPECT_EQ(plain.at(7, 2), 1u) << picture;
}

TEST(StyledPolygon, ClosedFlagWithTwoPointsIsAnOpenLine) {
    GrFillArg xor_one;
    xor_one.color = GrXorOp | 1;
    Ram8Frame closed(12, 3);
    draw({{1, 1}, {10, 1}}, thin_solid, 1, &_GrSolidFiller, xor_one);
    EXPECT_EQ(closed.picture(), rows({"............", ".##########.", "............"}));
}

// An L turned with width 3: the joint is mitred to a square outer corner
// and a filled inner corner; the free ends stop flush with the end points.
TEST(StyledPolygon, WidePolylineJointIsMitred) {
    Ram8Frame f(40, 40);
    const GrLineSpec style = {1, 3, 0, nullptr};
    draw({{10, 30}, {10, 10}, {30, 10}}, style, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool upright = x >= 9 && x <= 11 && y >= 9 && y <= 30;
            const bool across = y >= 9 && y <= 11 && x >= 9 && x <= 30;
            ASSERT_EQ(f.at(x, y) != 0, upright || across) << x << "," << y << "\n" << f.picture();
        }
}

// Joints of slanted sides, solid or with dashes running round the corners,
// leave no pinholes: no unset pixel has all four neighbours set.
TEST(StyledPolygon, WideJointsHaveNoPinholes) {
    const std::vector<std::vector<std::array<int, 2>>> figures = {
        {{30, 35}, {35, 5}, {55, 20}, {40, 36}},
        {{5, 5}, {50, 9}, {28, 36}},
        {{10, 30}, {12, 6}, {44, 4}, {52, 33}},
    };
    std::vector<unsigned char> dashes = {6, 3};
    for (int width = 2; width <= 5; ++width)
        for (int dashed : {0, 1})
            for (size_t i = 0; i < figures.size(); ++i) {
                Ram8Frame f(60, 40);
                const GrLineSpec style = {1, width, dashed ? 2 : 0, dashes.data()};
                draw(figures[i], style, 1);
                for (int y = 1; y < 39; ++y)
                    for (int x = 1; x < 59; ++x)
                        if (!f.at(x, y) && f.at(x - 1, y) && f.at(x + 1, y) && f.at(x, y - 1) &&
                            f.at(x, y + 1))
                            ADD_FAILURE() << "hole at " << x << "," << y << " width " << width
                                          << " dashed " << dashed << " figure " << i << "\n"
                                          << f.picture();
            }
}

// With dashes 6, 3 the first side (40,36) -> (30,35) ends in a dash two
// pixels long that runs on round the corner: the joint there must look as
// it does on the solid line, however short the piece before the corner.
TEST(StyledPolygon, DashRunningRoundACornerJoinsLikeTheSolidLine) {
    const std::vector<std::array<int, 2>> figure = {{30, 35}, {35, 5}, {55, 20}, {40, 36}};
    std::vector<unsigned char> dashes = {6, 3};
    for (int width = 2; width <= 5; ++width) {
        Ram8Frame solid(60, 40);
        const GrLineSpec solid_spec = {1, width, 0, nullptr};
        draw(figure, solid_spec, 1);
        Ram8Frame dashed(60, 40);
        const GrLineSpec dashed_spec = {1, width, 2, dashes.data()};
        draw(figure, dashed_spec, 1);
        for (int y = 34; y <= 36; ++y)
            for (int x = 29; x <= 31; ++x)
                EXPECT_EQ(dashed.at(x, y), solid.at(x, y))
                    << x << "," << y << " width " << width << "\n"
                    << dashed.picture() << "\n"
                    << solid.picture();
    }
}

// Points a billion pixels away: the dash phase survives the long cut, and
// the joint between two far-reaching sides is still a square corner.
// Each segment takes up the pattern where the last one left it, also past
// the end of an odd list, which repeats as if written twice: the dashes
// on 3, off 1, on 2 along x = 1..22 in four pieces as in one.
TEST(StyledPolygon, OddDashListCarriesItsPhaseOverTheJoints) {
    unsigned char dashes[] = {3, 1, 2};
    const GrLineSpec style = {1, 1, 3, dashes};
    Ram8Frame f(24, 3);
    draw({{1, 1}, {5, 1}, {12, 1}, {16, 1}, {22, 1}}, style, 0);
    EXPECT_EQ(f.picture(), rows({"........................", //
                                 ".###.##...#..###.##...#.", //
                                 "........................"}));
}

TEST(StyledPolygon, FarOffPointsKeepPhaseAndCorners) {
    const int far = 1000000000;
    {
        Ram8Frame f(40, 20);
        std::vector<unsigned char> dashes = {6, 3};
        const GrLineSpec style = {1, 3, 2, dashes.data()};
        draw({{-far, 10}, {far, 10}}, style, 0);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool on = y >= 9 && y <= 11 && (int64_t(x) + far) % 9 < 6;
                ASSERT_EQ(f.at(x, y) != 0, on) << x << "," << y << "\n" << f.picture();
            }
    }
    {
        Ram8Frame f(40, 40);
        const GrLineSpec style = {1, 3, 0, nullptr};
        draw({{-far, 20}, {20, 20}, {20, far}}, style, 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool across = y >= 19 && y <= 21 && x <= 21;
                const bool down = x >= 19 && x <= 21 && y >= 19;
                ASSERT_EQ(f.at(x, y) != 0, across || down) << x << "," << y << "\n" << f.picture();
            }
    }
}

TEST(StyledPolygon, PatternFillerTakesColoursFromTheFrameAnchoredPattern) {
    char bits[] = {static_cast<char>(0xAA)};
    GrPatternSpec pattern{};
    pattern.bitmap = {0, 1, bits, 2, 3};
    GrFillArg arg;
    arg.pattern = &pattern;
    {
        Ram8Frame f(10, 3);
        draw({{1, 1}, {8, 1}}, thin_solid, 0, &_GrPatternFiller, arg);
        EXPECT_EQ(f.picture(), rows({"..........", ".32323232.", ".........."}));
    }
    {
        Ram8Frame f(10, 5);
        const GrLineSpec wide = {1, 3, 0, nullptr};
        draw({{1, 2}, {8, 2}}, wide, 0, &_GrPatternFiller, arg);
        EXPECT_EQ(f.picture(),
                  rows({"..........", ".32323232.", ".32323232.", ".32323232.", ".........."}));
    }
}

// A sub-context 5 pixels in: drawing lands shifted by its offsets, and a
// wide line along its top edge is cut at the clip box although the engine
// walks it in the box grown by the width.
TEST(StyledPolygon, DrawsInContextCoordinatesInsideTheClipBox) {
    Ram8Frame f(30, 30);
    GrContext *sub = GrCreateSubContext(5, 5, 24, 24, f.context(), nullptr);
    ASSERT_NE(sub, nullptr);
    GrSetContext(sub);
    std::vector<unsigned char> dashes = {3, 2};
    const GrLineSpec dashed = {1, 1, 2, dashes.data()};
    GrCustomLine(-5, 3, 10, 3, &dashed); // pattern pixels 5..15 visible
    const GrLineSpec wide = {2, 5, 0, nullptr};
    GrCustomLine(2, 0, 12, 0, &wide);
    GrSetContext(f.context());
    GrDestroyContext(sub);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            unsigned expected = 0;
            if (y >= 5 && y <= 7 && x >= 7 && x <= 17) expected = 2;
            // dashes 3, 2 from sub x = -5, so the pattern position is sub x + 5,
            // which is the frame's x
            if (y == 8 && x >= 5 && x <= 15 && x % 5 < 3) expected = 1;
            ASSERT_EQ(f.at(x, y), expected) << x << "," << y << "\n" << f.picture();
        }
}

TEST(StyledPolygon, FewerThanTwoPointsDrawNothing) {
    Ram8Frame f(8, 8);
    const GrLineSpec wide = {1, 4, 0, nullptr};
    draw({{3, 3}}, wide, 0);
    draw({{3, 3}}, thin_solid, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(f.at(x, y), 0u) << f.picture();
}

} // namespace
