/*
 * The BGI palette over the colour table of the memory driver's modes:
 * setpalette points an entry at one of the 64 palette colours, setallpalette
 * changes all or nothing, setrgbpalette sets any entry, setbkcolor shows
 * its colour through entry 0, the defaults bring every changed entry back,
 * and modes without a colour table refuse. In the 16-colour modes
 * setrgbpalette sets the colour registers the entries point at, and a saved
 * picture shows what the screen does.
 */
#include "bgi_fixture.h"
#include "graphics/core/png_picture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using Entry = std::array<int, 3>;

Entry rgb(int entry) {
    Entry c;
    GrQueryColor(static_cast<GrColor>(entry), &c[0], &c[1], &c[2]);
    return c;
}

std::vector<Entry> colour_table() {
    std::vector<Entry> table;
    for (int i = 0; i < 256; ++i) table.push_back(rgb(i));
    return table;
}

class Palette : public BgiScreen {};

TEST_F(Palette, SetpalettePointsAnEntryAtAPaletteColour) {
    const Entry brown = rgb(BROWN), white = rgb(WHITE);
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
    const Entry blue = rgb(BLUE);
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
    const Entry white = rgb(WHITE), red = rgb(RED);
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
    const std::vector<Entry> defaults = colour_table();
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
    const Entry set = rgb(static_cast<int>(cell));
    ASSERT_NE(set, (Entry{0, 0, 0}));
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
    const Entry red = rgb(RED), black = rgb(BLACK);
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
    EXPECT_EQ(rgb(0), (Entry{0, 0, 0}));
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

// The classic 16-colour screen, where setrgbpalette sets colour registers.
class Registers : public BgiState {
  protected:
    void SetUp() override {
        BgiState::SetUp();
        int gd = DETECT, gm = 0;
        initgraph(&gd, &gm, "");
        ASSERT_EQ(graphresult(), grOk);
        ASSERT_EQ(getmaxcolor(), 15);
    }
};

TEST_F(Registers, ARegisterRecoloursEveryColourPointingAtIt) {
    palettetype p;
    getpalette(&p);
    ASSERT_EQ(p.colors[BROWN], 20);
    const Entry white = rgb(WHITE);
    setpalette(BLUE, 20);
    setrgbpalette(p.colors[BROWN], 0xFC, 0x80, 0x00);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(rgb(BROWN), (Entry{255, 130, 0})) << "the top 6 bits, spread over 8";
    EXPECT_EQ(rgb(BLUE), rgb(BROWN));
    // The classic slip: register 15 is not colour 15's, which is 63.
    setrgbpalette(WHITE, 0, 0, 0);
    EXPECT_EQ(rgb(WHITE), white);
    // Only the low byte counts, and a 0 ... 63 scale gives dark colours.
    setrgbpalette(p.colors[WHITE], 0x1FC, 63, 0);
    EXPECT_EQ(rgb(WHITE), (Entry{255, 60, 0}));
    // A register pointed at later shows its colour at once.
    setpalette(GREEN, 63);
    EXPECT_EQ(rgb(GREEN), rgb(WHITE));
    for (int bad : {-1, 256}) {
        setrgbpalette(bad, 0, 0, 0);
        EXPECT_EQ(graphresult(), grError) << bad;
    }

    graphdefaults();
    setpalette(BLUE, 20);
    EXPECT_EQ(rgb(BLUE), (Entry{170, 85, 0})) << "the registers are the defaults again";
    EXPECT_EQ(rgb(WHITE), white);
}

// A maze drawn first, then greyed through getpalette's registers, then a
// path drawn and made red: the saved picture shows the new colours.
TEST_F(Registers, TheMazeIdiomShowsInASavedPicture) {
    for (int c = 1; c <= 13; ++c) {
        setfillstyle(SOLID_FILL, c);
        bar(10 * c, 0, 10 * c + 9, 9);
    }
    palettetype p;
    getpalette(&p);
    for (int c = 1; c <= 13; ++c) setrgbpalette(p.colors[c], 16 * c, 16 * c, 16 * c);
    setcolor(YELLOW);
    line(0, 20, 200, 20);
    setrgbpalette(p.colors[YELLOW], 0xFC, 0, 0);

    ScratchDir dir("maze");
    ASSERT_EQ(GrSaveContextToPng(nullptr, (dir / "maze.png").c_str()), 0);
    const Picture pic = read_png(dir / "maze.png");
    ASSERT_EQ(pic.width, 640u);
    for (int c = 1; c <= 13; ++c) {
        const int six = 16 * c >> 2, grey = six << 2 | six >> 4;
        EXPECT_EQ(pic.at(10 * c + 5, 5), (Rgb{grey, grey, grey})) << "colour " << c;
    }
    EXPECT_EQ(pic.at(100, 20), (Rgb{255, 0, 0}));
    EXPECT_EQ(pic.at(0, 0), (Rgb{0, 0, 0}));
}

} // namespace
