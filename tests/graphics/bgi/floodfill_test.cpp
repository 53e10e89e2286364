/*
 * Flood fill on the memory driver: exactly the region inside a closed
 * border (diagonal borders do not leak, holes stay), the fill style, the
 * clip box as a border, seeds on the border or outside the viewport, and a
 * whole 1280 x 1024 screen without running out of stack.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace
