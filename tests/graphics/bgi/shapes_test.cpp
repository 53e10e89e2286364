// BGI curved shapes and polygons, checked by invariants rather than copied
// pictures: outlines are symmetric, closed, 8-connected and set each pixel
// once; fills cover exactly the inside of their outline; polygons use the
// even-odd rule; shapes running off the screen are clipped, never wrapped.
#include "bgi_fixture.h"

#include <climits>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;

// Helpers that read the top-left 300 x 300 of the screen, where these tests draw.
class Shapes : public BgiScreen {
  protected:
    // The non-zero pixels of the screen's top-left 300 x 300.
    static std::set<Pixel> drawn() {
        std::set<Pixel> set;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (pixel(x, y)) set.insert({x, y});
        return set;
    }

    // True for the eight pixels around a, and false for a itself.
    static bool neighbours(Pixel a, Pixel b) {
        return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
    }

    // The pixels of the 300 x 300 square that are not enclosed by the
    // non-zero ones: reachable from the border through zero pixels.
    static std::vector<std::vector<bool>> outside() {
        // A 4-connected flood from every border pixel, so an 8-connected outline, whose steps may
        // be diagonal, still walls in what it encloses.
        std::vector<std::vector<bool>> out(300, std::vector<bool>(300, false));
        std::deque<Pixel> todo;
        for (int i = 0; i < 300; ++i)
            for (Pixel p : {Pixel{i, 0}, Pixel{i, 299}, Pixel{0, i}, Pixel{299, i}})
                todo.push_back(p);
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop_front();
            // Drawn pixels stop the flood. Visited pixels and those off the square are skipped.
            if (x < 0 || y < 0 || x >= 300 || y >= 300 || out[y][x] || pixel(x, y)) continue;
            out[y][x] = true;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        return out;
    }
};

TEST_F(Shapes, CircleOutlineIsSymmetricClosedAndEachPixelSetOnce) {
    // Radii up to 100 keep the circle inside the square around centre 150.
    for (int r : {0, 1, 2, 3, 5, 17, 40, 100}) {
        cleardevice();
        circle(150, 150, r);
        const std::set<Pixel> plain = drawn();
        cleardevice();
        // Under XOR, a pixel plotted twice returns to 0, so an unchanged set shows each pixel was
        // plotted once.
        __gr_WR = GrXorOp;
        circle(150, 150, r);
        __gr_WR = 0;
        EXPECT_EQ(drawn(), plain) << "a pixel set twice cancels under XOR, radius " << r;

        int xmin = INT_MAX, xmax = INT_MIN, ymin = INT_MAX, ymax = INT_MIN;
        for (auto [x, y] : plain) {
            // Mirrors about the centre column and row: x maps to 300 - x, and y to 300 - y.
            EXPECT_TRUE(plain.count({300 - x, y}) && plain.count({x, 300 - y}))
                << "radius " << r << " at " << x << "," << y;
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
            // Radii 0 and 1 skip the loose-end check; radius 0 is a single pixel with no
            // neighbours.
            if (r >= 2) {
                int n = 0;
                for (Pixel q : plain) n += neighbours({x, y}, q);
                EXPECT_GE(n, 2) << "a loose end at " << x << "," << y << ", radius " << r;
            }
        }
        EXPECT_EQ(xmin, 150 - r);
        EXPECT_EQ(xmax, 150 + r);
        EXPECT_EQ(ymin, 150 - r);
        EXPECT_EQ(ymax, 150 + r);

        // 8-connected: one walk reaches every pixel.
        std::set<Pixel> seen{*plain.begin()};
        std::deque<Pixel> todo{*plain.begin()};
        while (!todo.empty()) {
            Pixel p = todo.front();
            todo.pop_front();
            for (Pixel q : plain)
                if (neighbours(p, q) && seen.insert(q).second) todo.push_back(q);
        }
        EXPECT_EQ(seen.size(), plain.size()) << "radius " << r;
    }
}

TEST_F(Shapes, CirclesFollowTheAspectRatio) {
    // xasp / yasp is 2, so a radius of 10 spans 10 pixels across and 10 * 10000 / 5000 = 20 up and
    // down.
    setaspectratio(10000, 5000);
    circle(100, 100, 10);
    const std::set<Pixel> p = drawn();
    EXPECT_TRUE(p.count({100, 80}) && p.count({100, 120}) && p.count({90, 100}) &&
                p.count({110, 100}));
    // (100, 90) lies inside the outline, not on it.
    EXPECT_FALSE(p.count({100, 90}));
    for (auto [x, y] : p) EXPECT_TRUE(y >= 80 && y <= 120 && x >= 90 && x <= 110);
}

TEST_F(Shapes, ArcCoversItsAnglesAndReportsItsEnds) {
    // Angles turn from 3 o'clock toward the top of the screen, so 0 degrees is (120, 100) and 90
    // degrees is (100, 80).
    arc(100, 100, 0, 90, 20);
    arccoordstype a;
    getarccoords(&a);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 100);
    EXPECT_EQ(std::make_pair(a.xstart, a.ystart), std::make_pair(120, 100));
    EXPECT_EQ(std::make_pair(a.xend, a.yend), std::make_pair(100, 80));
    for (auto [x, y] : drawn()) EXPECT_TRUE(x >= 100 && y <= 100) << x << "," << y;

    cleardevice();
    // With a y radius of 10, 270 degrees is straight down at y 110 and 90 degrees straight up at y
    // 90.
    ellipse(100, 100, 270, 90, 30, 10); // through 0: the right half
    getarccoords(&a);
    EXPECT_EQ(std::make_pair(a.xstart, a.ystart), std::make_pair(100, 110));
    EXPECT_EQ(std::make_pair(a.xend, a.yend), std::make_pair(100, 90));
    const std::set<Pixel> half = drawn();
    EXPECT_TRUE(half.count({130, 100}));
    for (auto [x, y] : half) EXPECT_GE(x, 100);

    // A full circle starts and ends at 0 degrees, one radius right of the centre.
    circle(100, 100, 10);
    getarccoords(&a);
    EXPECT_EQ(std::make_pair(a.xstart, a.ystart), std::make_pair(110, 100));
    EXPECT_EQ(std::make_pair(a.xend, a.yend), std::make_pair(110, 100));

    cleardevice();
    arc(100, 100, 400, 50, 10); // equal modulo 360: a single point
    EXPECT_EQ(drawn().size(), 1u);
}

// Fills with the outline drawn over them cover exactly the inside of that
// outline: nothing outside it, no hole within it.
TEST_F(Shapes, FilledShapesFillExactlyTheInsideOfTheirOutline) {
    static const int arrow[] = {20, 20, 200, 60, 120, 90, 250, 250, 60, 130, 30, 240};
    // Each shape is drawn twice by the same lambda: first with an empty fill in colour 0, so only
    // its outline shows, then with a solid fill.
    const std::pair<const char *, void (*)()> shapes[] = {
        {"pieslice", [] { pieslice(150, 150, 30, 300, 100); }},
        {"thin pieslice", [] { pieslice(150, 150, 10, 14, 120); }},
        {"sector", [] { sector(150, 150, 100, 200, 130, 40); }},
        {"concave fillpoly", [] { fillpoly(6, arrow); }},
    };
    for (const auto &[name, draw] : shapes) {
        cleardevice();
        setfillstyle(EMPTY_FILL, 0);
        draw();
        const auto out = outside();
        // For the slices, (150, 150) is the apex or lies inside, so it must not be outside. The
        // arrow is exempt from this check.
        ASSERT_FALSE(out[150][150] && std::string(name) != "concave fillpoly") << name;
        cleardevice();
        setfillstyle(SOLID_FILL, 2);
        draw();
        int filled = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x) {
                // Each pixel the flood did not reach must be set by the filled draw, and each
                // pixel it reached must stay 0.
                ASSERT_EQ(pixel(x, y) != 0, !out[y][x]) << name << " at " << x << "," << y;
                // Counting colour 2 shows the fill did more than redraw the outline.
                filled += pixel(x, y) == 2;
            }
        EXPECT_GT(filled, 0) << name;
    }
}

TEST_F(Shapes, SelfIntersectingPolygonUsesTheEvenOddRule) {
    // A five-pointed star: its centre is crossed twice and stays empty.
    static const int star[] = {150, 20, 226, 254, 27, 110, 273, 110, 74, 254};
    setfillstyle(SOLID_FILL, 2);
    fillpoly(5, star);
    EXPECT_EQ(pixel(150, 150), 0u);
    EXPECT_EQ(pixel(150, 60), 2u) << "the top point";
    EXPECT_EQ(pixel(60, 118), 2u) << "the left point";
    EXPECT_EQ(pixel(150, 20), unsigned{WHITE}) << "the outline";
}

TEST_F(Shapes, PatternFilledPieIsAnchoredToTheFrame) {
    // Stored directly: in a palette mode setbkcolor paints with colour 0.
    __gr_colorbg = 1;
    setfillstyle(LINE_FILL, 2);
    pieslice(100, 100, 0, 360, 50);
    // LINE_FILL rows go two set, two clear, counted from screen row 0. So y % 4 < 2 takes fill
    // colour 2 and the rest take background 1. y 60..95 lies inside the radius of 50 above the
    // centre.
    for (int y = 60; y <= 95; ++y) EXPECT_EQ(pixel(100, y), y % 4 < 2 ? 2u : 1u) << y;
}

TEST_F(Shapes, ShapesOffTheScreenAreClippedNotWrapped) {
    set_viewport(100, 100, 200, 200);
    // With the viewport origin at (100, 100), the circle's centre is screen (100, 150) on the left
    // edge of the box and the pie's centre is screen (200, 100) at its top-right corner. Only part
    // of each shape lies in the box.
    circle(0, 50, 30);
    pieslice(100, 0, 0, 360, 40);
    static const int tri[] = {-50, -50, 300, 50, 50, 300};
    fillpoly(3, tri);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (x >= 100 && x <= 200 && y >= 100 && y <= 200) continue;
            ASSERT_EQ(pixel(x, y), 0u) << x << "," << y;
        }
    EXPECT_EQ(pixel(100, 130), unsigned{WHITE}) << "the circle's right edge";
    graphdefaults();
    circle(5, 100, 20);
    // The circle crosses the left edge of the screen, and column 639 must stay clear, so nothing
    // wraps to the other side.
    for (int y = 0; y < 480; ++y) ASSERT_EQ(pixel(639, y), 0u);
    // (0, 100) is inside the circle, 5 pixels from the centre.
    EXPECT_EQ(pixel(0, 100), 0u);
    EXPECT_NE(pixel(0, 80) + pixel(0, 81) + pixel(0, 82), 0u) << "where it leaves the screen";
    EXPECT_NE(pixel(25, 100), 0u);
}

TEST_F(Shapes, ThickAndDashedOutlines) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    circle(100, 100, 30);
    // A thick outline covers radii 29, 30 and 31 along the axis.
    EXPECT_NE(pixel(129, 100), 0u);
    EXPECT_NE(pixel(130, 100), 0u);
    EXPECT_NE(pixel(131, 100), 0u);
    EXPECT_EQ(pixel(100, 100), 0u);
    const size_t thick = drawn().size();
    cleardevice();
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    circle(100, 100, 30);
    const size_t dashed = drawn().size();
    cleardevice();
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    circle(100, 100, 30);
    const size_t solid = drawn().size();
    // The thick outline must have more than twice the pixels of the plain one, and the dashed one
    // fewer than the plain but more than a third of it.
    EXPECT_GT(thick, 2 * solid);
    EXPECT_LT(dashed, solid);
    EXPECT_GT(dashed, solid / 3);
}

TEST_F(Shapes, ExtremeRadiiAndCentresAreClippedNotWrapped) {
    // Each case must leave the top-left 300 x 300 empty, whether the shape is too big, too far
    // away or has a size at the ends of int.
    const std::pair<const char *, void (*)()> invisible[] = {
        {"huge circle", [] { circle(320, 240, INT_MAX); }},
        {"negative huge", [] { circle(320, 240, INT_MIN); }},
        {"far centre", [] { circle(INT_MAX, INT_MIN, 5); }},
        {"ellipse", [] { ellipse(INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN); }},
        {"sector", [] { sector(INT_MAX, INT_MAX, 0, 360, INT_MAX, INT_MAX); }},
        {"aspect",
         [] {
             setaspectratio(INT_MAX, 1);
             circle(320, 240, INT_MAX);
             // Also a ratio whose second term is 0.
             setaspectratio(1, 0);
             circle(320, 240, 70000);
         }},
    };
    setfillstyle(SOLID_FILL, 2);
    for (const auto &[name, call] : invisible) {
        call();
        ASSERT_TRUE(drawn().empty()) << name;
    }

    // The corners are at the top-left, top-right and bottom-right ends of the int range, so the
    // triangle covers what lies above the diagonal y = x.
    static const int far[] = {INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX};
    fillpoly(3, far);
    drawpoly(3, far);
    fillpoly(-1, far);
    EXPECT_EQ(pixel(320, 240), 2u) << "the far triangle covers the centre";
    EXPECT_EQ(pixel(0, 479), 0u) << "but not the corner below its diagonal";
    EXPECT_EQ(pixel(200, 200), unsigned{WHITE}) << "its diagonal";

    cleardevice();
    // Angles and radius at the ends of int must still leave graphresult at 0.
    pieslice(320, 240, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(graphresult(), 0);
}

} // namespace
