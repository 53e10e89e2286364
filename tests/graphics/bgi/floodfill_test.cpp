/*
 * Flood fill on the memory driver: exactly the region inside a closed
 * border (diagonal borders do not leak, holes stay), the fill style, the
 * clip box as a border, seeds on the border or outside the viewport, and a
 * whole 1280 x 1024 screen without running out of stack; and random
 * pictures, viewports and seeds against a plain reference fill.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

class FloodFill : public BgiScreen {
  protected:
    // Puts a picture on the screen: digits are colours, '.' is 0.
    static void draw(const std::vector<std::string> &rows) {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] != '.')
                    putpixel(static_cast<int>(x), static_cast<int>(y), rows[y][x] - '0');
    }
};

TEST_F(FloodFill, FillsExactlyTheInsideOfTheBorder) {
    // A diamond of 4 with diagonal (8-connected) sides, an island of 4 and a
    // stray 2 inside it, which is painted like any pixel not of the border
    // colour.
    draw({
        "....44......",
        "...4..4.....",
        "..4....4....",
        ".4..44..4...",
        ".4..44.2.4..",
        "..4......4..",
        "...4....4...",
        "....4444....",
    });
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    floodfill(3, 3, RED);
    // clang-format off
    EXPECT_EQ(picture(0, 0, 12, 9),
        "....44......\n"
        "...4994.....\n"
        "..499994....\n"
        ".49944994...\n"
        ".499449994..\n"
        "..49999994..\n"
        "...499994...\n"
        "....4444....\n"
        "............\n");
    // clang-format on
}

TEST_F(FloodFill, PatternFillStopsAtTheOriginalBorderOnly) {
    // The pattern paints colour 4, the border colour: the fill must still
    // cover the whole box, since the border is read before painting.
    setcolor(RED);
    rectangle(0, 0, 9, 9);
    setbkcolor(BLACK);
    setfillstyle(LINE_FILL, RED);
    floodfill(5, 5, RED);
    for (int y = 1; y <= 8; ++y) {
        const unsigned want = (y % 4 == 0 || y % 4 == 1) ? unsigned{RED} : 0u;
        for (int x = 1; x <= 8; ++x) ASSERT_EQ(pixel(x, y), want) << x << "," << y;
    }
    EXPECT_EQ(pixel(10, 5), 0u);
}

TEST_F(FloodFill, SeedOnTheBorderOrOutsideTheViewportFillsNothing) {
    setcolor(RED);
    rectangle(0, 0, 9, 9);
    const std::string before = picture(0, 0, 20, 12);
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(0, 5, RED);
    set_viewport(0, 0, 9, 9);
    floodfill(15, 5, RED);
    EXPECT_EQ(picture(0, 0, 20, 12), before);
}

TEST_F(FloodFill, TheViewportIsABorderToo) {
    set_viewport(2, 2, 5, 4);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(1, 1, RED);
    // clang-format off
    EXPECT_EQ(picture(0, 0, 8, 6),
        "........\n"
        "........\n"
        "..####..\n"
        "..####..\n"
        "..####..\n"
        "........\n");
    // clang-format on
}

TEST_F(FloodFill, WholeLargeScreenWithoutRunningOutOfStack) {
    closegraph();
    open(1280, 1024);
    ASSERT_EQ(graphresult(), grOk);
    // A comb of vertical walls, each open at alternate ends, makes one long
    // winding area: the worst case for a recursive fill.
    setcolor(RED);
    for (int x = 2; x < 1279; x += 2) line(x, x % 4 == 0 ? 0 : 1, x, x % 4 == 0 ? 1022 : 1023);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(0, 0, RED);
    EXPECT_EQ(graphresult(), grOk);
    long white = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x) white += pixel(x, y) == WHITE;
    const long walls = 639 * 1023;
    EXPECT_EQ(white, 1280L * 1024 - walls);
}

// The fill as the rule states it, on a copy of the screen: breadth first
// through four neighbours from the seed, inside the clip box, never onto
// the border colour; every pixel reached takes the fill colour.
std::vector<unsigned> reference_fill(std::vector<unsigned> screen, int w, int seed_x, int seed_y,
                                     int clip_l, int clip_t, int clip_r, int clip_b,
                                     unsigned border, unsigned colour) {
    const auto inside = [&](int x, int y) {
        return x >= clip_l && x <= clip_r && y >= clip_t && y <= clip_b;
    };
    std::vector<char> reached(screen.size(), 0);
    std::deque<std::pair<int, int>> todo{{seed_x, seed_y}};
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        if (!inside(x, y)) continue;
        const size_t i = static_cast<size_t>(y) * w + x;
        if (reached[i] || screen[i] == border) continue;
        reached[i] = 1;
        todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }
    for (size_t i = 0; i < screen.size(); ++i)
        if (reached[i]) screen[i] = colour;
    return screen;
}

TEST_F(BgiState, FloodFillMatchesAPlainFillOnRandomPictures) {
    constexpr int w = 40, h = 24;
    open(w, h);
    ASSERT_EQ(graphresult(), grOk);
    std::mt19937 gen(2024);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(gen);
    };
    for (int round = 0; round < 400; ++round) {
        graphdefaults();
        cleardevice();
        for (int n = pick(0, 12); n > 0; --n) {
            setcolor(pick(1, 4));
            if (pick(0, 1))
                line(pick(-5, w + 5), pick(-5, h + 5), pick(-5, w + 5), pick(-5, h + 5));
            else
                rectangle(pick(0, w - 1), pick(0, h - 1), pick(0, w - 1), pick(0, h - 1));
        }
        // Half the rounds in a viewport, clipping or not; seeds fall inside,
        // on the edge and outside it.
        int l = 0, t = 0, r = w - 1, b = h - 1, clip = 1;
        if (pick(0, 1)) {
            l = pick(0, w - 1), r = pick(l, w - 1), t = pick(0, h - 1), b = pick(t, h - 1);
            clip = pick(0, 1);
            setviewport(l, t, r, b, clip);
        }
        const int sx = pick(-3, r - l + 3), sy = pick(-3, b - t + 3);
        // The fill colour may be the border colour: the area is decided
        // before anything is painted.
        const unsigned border = pick(1, 4), colour = pick(0, 5);
        std::vector<unsigned> before;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) before.push_back(pixel(x, y));
        const std::vector<unsigned> want =
            clip ? reference_fill(before, w, l + sx, t + sy, l, t, r, b, border, colour)
                 : reference_fill(before, w, l + sx, t + sy, 0, 0, w - 1, h - 1, border, colour);
        const std::string shown = picture(0, 0, w, h);
        setfillstyle(SOLID_FILL, static_cast<int>(colour));
        floodfill(sx, sy, static_cast<int>(border));
        std::vector<unsigned> got;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) got.push_back(pixel(x, y));
        ASSERT_EQ(got, want) << "round " << round << ": viewport " << l << "," << t << " - " << r
                             << "," << b << " clip " << clip << ", seed " << sx << "," << sy
                             << ", border " << border << ", colour " << colour << "\nbefore\n"
                             << shown;
    }
}

} // namespace
