/*
 * The BGI palette over the colour table of the memory driver's modes:
 * setpalette points an entry at one of the 64 palette colours, setallpalette
 * changes all or nothing, setrgbpalette sets any entry, setbkcolor shows
 * its colour through entry 0, the defaults bring every changed entry back,
 * and modes without a colour table refuse.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

Rgb rgb(int entry) {
    Rgb c;
    GrQueryColor(static_cast<GrColor>(entry), &c[0], &c[1], &c[2]);
    return c;
}

std::vector<Rgb> colour_table() {
    std::vector<Rgb> table;
    for (int i = 0; i < 256; ++i) table.push_back(rgb(i));
    return table;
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

struct Change {
    const char *name;
    std::function<void()> make;
};

// Every way a program changes the table; graphdefaults undoes each.
TEST_F(Palette, DefaultsGiveBackEveryChangedEntry) {
    const Change changes[] = {
        {"setrgbpalette of a palette entry", [] { setrgbpalette(3, 255, 0, 0); }},
        {"setrgbpalette beyond the palette", [] { setrgbpalette(200, 255, 0, 0); }},
        {"setpalette", [] { setpalette(RED, 63); }},
        {"setallpalette",
         [] {
             palettetype all = *getdefaultpalette();
             for (auto &c : all.colors) c = 63;
             setallpalette(&all);
         }},
        {"setbkcolor", [] { setbkcolor(LIGHTBLUE); }},
    };
    const std::vector<Rgb> defaults = colour_table();
    for (const Change &c : changes) {
        c.make();
        ASSERT_EQ(graphresult(), grOk) << c.name;
        ASSERT_NE(colour_table(), defaults) << c.name;
        graphdefaults();
        EXPECT_EQ(colour_table(), defaults) << c.name;
        palettetype p;
        getpalette(&p);
        EXPECT_EQ(std::vector<int>(p.colors, p.colors + 16),
                  std::vector<int>(__gr_EGAdef.colors, __gr_EGAdef.colors + 16))
            << c.name;
    }
    EXPECT_FALSE(GrColorInfo->table[200].defined) << "the entry is free again";
}

// A cell the program took from the allocator itself stays its own.
TEST_F(Palette, DefaultsLeaveTheProgramsOwnCellsAlone) {
    const GrColor cell = GrAllocCell();
    ASSERT_NE(cell, GrColorNone);
    setrgbpalette(static_cast<int>(cell), 10, 20, 30);
    const Rgb set = rgb(static_cast<int>(cell));
    ASSERT_NE(set, (Rgb{0, 0, 0}));
    graphdefaults();
    EXPECT_TRUE(GrColorInfo->table[cell].defined);
    EXPECT_EQ(rgb(static_cast<int>(cell)), set);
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

// setbkcolor in the modes with a colour table: the blank screen takes the
// colour at once, its pixels still read 0, and the defaults undo it.
class Background : public BgiState, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BgiState::SetUp();
        open(64, 48, GetParam());
        ASSERT_EQ(graphresult(), grOk);
    }
};

TEST_P(Background, ColourZeroShowsTheBackgroundColour) {
    const Rgb red = rgb(RED), black = rgb(BLACK);
    setcolor(WHITE);
    line(0, 0, 63, 0);
    setbkcolor(RED);
    EXPECT_EQ(getbkcolor(), RED);
    EXPECT_EQ(rgb(0), red);
    EXPECT_EQ(rgb(RED), red);
    EXPECT_EQ(getpixel(10, 10), 0u);
    EXPECT_EQ(getpixel(10, 0), static_cast<unsigned>(WHITE));
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.colors[0], p.colors[RED]);

    // Clearing and empty fills paint colour 0, which shows red.
    cleardevice();
    setfillstyle(EMPTY_FILL, WHITE);
    bar(0, 0, 10, 10);
    EXPECT_EQ(getpixel(10, 0), 0u);
    EXPECT_EQ(getpixel(5, 5), 0u);

    // The colour is taken when setbkcolor is called, as the entry is then.
    setpalette(GREEN, 63);
    setbkcolor(GREEN);
    EXPECT_EQ(rgb(0), rgb(WHITE));
    setbkcolor(BLACK);
    EXPECT_EQ(rgb(0), black);
    EXPECT_EQ(getbkcolor(), BLACK);

    setbkcolor(BLUE);
    graphdefaults();
    EXPECT_EQ(rgb(0), black);
    EXPECT_EQ(getbkcolor(), BLACK);
    setbkcolor(BLUE);
    closegraph();
    EXPECT_EQ(getbkcolor(), BLACK);
}

INSTANTIATE_TEST_SUITE_P(Palette, Background, ::testing::Values(16, 256));

TEST_F(Palette, BackgroundBeyondThePaletteTakesThatEntrysColour) {
    setrgbpalette(100, 255, 0, 255);
    setbkcolor(100);
    EXPECT_EQ(rgb(0), rgb(100));
    EXPECT_EQ(getbkcolor(), 100);
    graphdefaults();
    EXPECT_EQ(rgb(0), (Rgb{0, 0, 0}));
}

TEST_F(Palette, WithoutAColourTableTheBackgroundIsPainted) {
    closegraph();
    open(64, 48, 1 << 24);
    const GrColor blue = GrAllocColor(0, 0, 255);
    setbkcolor(static_cast<int>(blue));
    EXPECT_EQ(getbkcolor(), static_cast<int>(blue));
    cleardevice();
    EXPECT_EQ(getpixel(5, 5), blue);
}

} // namespace
