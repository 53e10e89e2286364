/*
 * The BGI palette over the colour table of the memory driver's modes:
 * setpalette points an entry at one of the 64 palette colours, setallpalette
 * changes all or nothing, setrgbpalette sets any entry, the defaults bring
 * the palette back, and modes without a colour table refuse.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgb = std::array<int, 3>;

Rgb rgb(int entry) {
    Rgb c;
    GrQueryColor(static_cast<GrColor>(entry), &c[0], &c[1], &c[2]);
    return c;
}

class Palette : public BgiScreen {};

TEST_F(Palette, SetpalettePointsAnEntryAtAPaletteColour) {
    const Rgb brown = rgb(BROWN), white = rgb(WHITE);
    setpalette(BLUE, 20); // the palette's brown
    setpalette(GREEN, 63);
    EXPECT_EQ(rgb(BLUE), brown);
    EXPECT_EQ(rgb(GREEN), white);
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[BLUE], 20);
    EXPECT_EQ(p.colors[GREEN], 63);

    graphdefaults();
    EXPECT_NE(rgb(BLUE), brown);
    getpalette(&p);
    EXPECT_EQ(p.colors[BLUE], 1);
    EXPECT_EQ(p.colors[GREEN], 2);
}

TEST_F(Palette, BadEntriesAreRefusedAndChangeNothing) {
    const Rgb blue = rgb(BLUE);
    for (auto [index, colour] : {std::pair{-1, 1}, {16, 1}, {1, 64}, {1, -1}}) {
        setpalette(index, colour);
        EXPECT_EQ(graphresult(), grError) << index << " " << colour;
    }
    palettetype all = *getdefaultpalette();
    all.colors[BLUE] = 63;
    all.colors[RED] = 64;
    setallpalette(&all);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(rgb(BLUE), blue);
}

TEST_F(Palette, SetallpaletteKeepsEntriesOfMinusOne) {
    const Rgb white = rgb(WHITE), red = rgb(RED);
    palettetype all;
    all.size = 16;
    for (auto &c : all.colors) c = -1;
    all.colors[BLUE] = 63;
    setallpalette(&all);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(rgb(BLUE), white);
    EXPECT_EQ(rgb(RED), red);
}

TEST_F(Palette, SetrgbpaletteSetsAnyEntryOfTheTable) {
    setrgbpalette(200, 255, 255, 255);
    EXPECT_EQ(rgb(200), rgb(WHITE));
    setrgbpalette(256, 0, 0, 0);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(getmaxcolor(), 255);
    EXPECT_EQ(getpalettesize(), 16);
}

TEST_F(Palette, ModesWithoutAColourTableRefuse) {
    closegraph();
    open(64, 48, 1 << 24);
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(getmaxcolor(), (1 << 24) - 1);
    EXPECT_EQ(getpalettesize(), 0);
    setpalette(1, 2);
    EXPECT_EQ(graphresult(), grError);
    setrgbpalette(1, 2, 3, 4);
    EXPECT_EQ(graphresult(), grError);
}

} // namespace
