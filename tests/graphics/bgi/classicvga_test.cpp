// DETECT as old programs use it: the classic VGA driver whatever the mode
// variable holds, told apart from this library's own start by the screen a
// program chooses first; VGA's three modes, pages, names and detectgraph.
#include "bgi_fixture.h"

#include <climits>

namespace {

using ClassicVga = BgiState;

struct Start {
    int gd, gm, maxx, maxy, maxcolor;
};

Start start(int gd, int gm) {
    initgraph(&gd, &gm, "");
    return {gd, gm, getmaxx(), getmaxy(), getmaxcolor()};
}

TEST_F(ClassicVga, DetectIgnoresTheModeAndAnswersVgaHi) {
    for (int gm : {-1, 0, 1, 2, 3, 7, 1000, INT_MIN}) {
        const Start s = start(DETECT, gm);
        EXPECT_EQ(graphresult(), grOk) << gm;
        EXPECT_EQ(s.gd, VGA) << gm;
        EXPECT_EQ(s.gm, VGAHI) << gm;
        EXPECT_EQ(s.maxx, 639) << gm;
        EXPECT_EQ(s.maxy, 479) << gm;
        EXPECT_EQ(s.maxcolor, 15) << gm;
        EXPECT_EQ(getgraphmode(), VGAHI) << gm;
        EXPECT_EQ(getmaxmode(), VGAHI) << gm;
        EXPECT_STREQ(getdrivername(), "EGAVGA") << gm;
        EXPECT_STREQ(getmodename(VGAHI), "640 x 480 VGA") << gm;
        closegraph();
    }
}

// The library's own start chooses its screen first; a second page or any
// size but the classic one is such a choice, however the mode is reached.
TEST_F(ClassicVga, ChoosingAScreenFirstKeepsTheLibrarysModes) {
    __gr_set_BGI_mode_pages(1);
    __gr_BGI_w = 800;
    __gr_BGI_h = 600;
    __gr_BGI_c = 256;
    Start s = start(DETECT, 3);
    EXPECT_EQ(s.gd, DETECT);
    EXPECT_EQ(s.gm, 3);
    EXPECT_EQ(s.maxx, 799);
    EXPECT_EQ(s.maxcolor, 255);
    EXPECT_EQ(getgraphmode(), 3);
    EXPECT_STREQ(getdrivername(), "memory");
    closegraph();

    s = start(DETECT, 1000);
    EXPECT_EQ(s.gm, 0) << "an unknown mode of the library's own is its mode 0";
    EXPECT_EQ(s.gd, 9) << "the memory driver's adapter";
    closegraph();

    int gd, gm;
    set_BGI_mode_whc(&gd, &gm, 320, 200, 16);
    s = start(gd, gm);
    EXPECT_EQ(s.gd, DETECT);
    EXPECT_EQ(s.maxx, 319);
    closegraph();

    // Two pages of the classic size: the library's mode 3 as well.
    set_BGI_mode_whc(&gd, &gm, 640, 480, 16);
    __gr_set_BGI_mode_pages(2);
    s = start(DETECT, 3);
    EXPECT_EQ(s.gd, DETECT);
    EXPECT_EQ(getgraphmode(), 3);
}

TEST_F(ClassicVga, DetectgraphsAnswerStartsTheSameScreen) {
    int gd = -7, gm = -7;
    detectgraph(&gd, &gm);
    EXPECT_EQ(gd, VGA);
    EXPECT_EQ(gm, VGAHI);
    const Start s = start(gd, gm);
    EXPECT_EQ(s.gd, VGA);
    EXPECT_EQ(s.gm, VGAHI);
    EXPECT_EQ(s.maxx, 639);
    EXPECT_EQ(s.maxy, 479);
    EXPECT_EQ(s.maxcolor, 15);
}

TEST_F(ClassicVga, VgaSetsTheModeAskedAndRefusesOthers) {
    const struct {
        int mode, maxy;
        const char *name;
    } modes[] = {{VGALO, 199, "640 x 200 VGA"}, {VGAMED, 349, "640 x 350 VGA"}};
    for (const auto &m : modes) {
        const Start s = start(VGA, m.mode);
        EXPECT_EQ(s.gd, VGA);
        EXPECT_EQ(s.gm, m.mode);
        EXPECT_EQ(s.maxx, 639);
        EXPECT_EQ(s.maxy, m.maxy);
        EXPECT_EQ(s.maxcolor, 15);
        EXPECT_STREQ(getmodename(m.mode), m.name);
        closegraph();
    }

    int gd = VGA, gm = 3;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(gd, grInvalidMode);
    EXPECT_EQ(__gr_INIT, 0);
    EXPECT_EQ(__gr_Result, grInvalidMode);

    // The idiom of going back to text and returning: the same mode again.
    start(DETECT, 0);
    restorecrtmode();
    setgraphmode(getgraphmode());
    EXPECT_EQ(getmaxy(), 479);
    setgraphmode(VGAMED);
    EXPECT_EQ(getmaxy(), 349);
    setgraphmode(3);
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(getmaxy(), 349) << "a refused mode changes nothing";
    EXPECT_STREQ(getmodename(3), "Invalid mode");
}

// ---- a display that gives a virtual screen twice as high ----------------

alignas(8) char frame[640 * 700];

int setup(GrVideoMode *, int) {
    return 1;
}

int setvsize(GrVideoMode *, int w, int h, GrVideoMode *result) {
    result->width = static_cast<short>(w);
    result->height = static_cast<short>(h);
    return w <= 640 && h <= 700;
}

int scroll(GrVideoMode *, int x, int y, int result[2]) {
    result[0] = x;
    result[1] = y;
    return 1;
}

GrVideoModeExt ext = {GR_frameRAM8,     nullptr, frame,    {8, 8, 8}, {0, 0, 0},
                      GR_VMODEF_MEMORY, setup,   setvsize, scroll,    nullptr,
                      nullptr,          nullptr, 0};
GrVideoModeExt text_ext = {GR_frameText, nullptr, nullptr, {0, 0, 0}, {0, 0, 0}, 0, setup,
                           nullptr,      nullptr, nullptr, nullptr,   nullptr,   0};
GrVideoMode modes[] = {{1, 8, 640, 350, 0, 640, 0, &ext},
                       {1, 8, 640, 480, 0, 640, 0, &ext},
                       {1, 1, 80, 25, 0, 160, 0, &text_ext}};
GrVideoDriver two_pages = {"two pages", 9,       nullptr, modes,   3,
                           nullptr,     nullptr, nullptr, nullptr, 1};

TEST_F(ClassicVga, VgaMedHasASecondPageAndVgaHiNone) {
    install(&two_pages);
    start(VGA, VGAMED);
    setactivepage(1);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getactivepage(), 1);
    setgraphmode(VGAHI);
    setactivepage(1);
    EXPECT_EQ(graphresult(), grError);
}

} // namespace
