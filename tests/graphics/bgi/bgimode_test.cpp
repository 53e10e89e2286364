// BGI modes and state: initgraph and its driver and mode numbers, the error
// codes, the mode list, pages on a virtual screen, and the defaults.
#include "bgi_fixture.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

// ---- a display with a virtual screen twice as high, for two pages ------

alignas(8) char page_frame[64 * 96];

// Accepts every mode set, so only the virtual-size and scroll hooks below decide whether a second
// page exists.
int page_setup(GrVideoMode *, int) {
    return 1;
}

// Reports the asked size as the size reached and succeeds only while it fits the 64 x 96 frame: a
// 64 x 48 mode can grow to two 48-row pages, but three pages (144 rows) would be refused.
int page_setvsize(GrVideoMode *, int w, int h, GrVideoMode *result) {
    result->width = static_cast<short>(w);
    result->height = static_cast<short>(h);
    return w <= 64 && h <= 96;
}

// Reports the asked origin as the origin reached, so showing page 1 of a 64 x 48 mode leaves
// viewport_y at 48, as DrawingOnPageOneDoesNotShowOnPageZero expects.
int page_scroll(GrVideoMode *, int x, int y, int result[2]) {
    result[0] = x;
    result[1] = y;
    return 1;
}

// An 8-bit RAM frame over page_frame with the memory flag and the setup, virtual-size and scroll
// hooks above; the later hook slots stay null.
GrVideoModeExt page_ext = {GR_frameRAM8,
                           nullptr,
                           page_frame,
                           {8, 8, 8},
                           {0, 0, 0},
                           GR_VMODEF_MEMORY,
                           page_setup,
                           page_setvsize,
                           page_scroll,
                           nullptr,
                           nullptr,
                           nullptr,
                           0};
// A text frame with no buffer and only the setup hook, used as each driver's text mode.
GrVideoModeExt text_ext = {GR_frameText, nullptr, nullptr, {0, 0, 0}, {0, 0, 0}, 0, page_setup,
                           nullptr,      nullptr, nullptr, nullptr,   nullptr,   0};
// One 64 x 48 graphics mode whose rows are 64 bytes, and one 80 x 25 text mode.
GrVideoMode page_modes[] = {{1, 8, 64, 48, 0, 64, 0, &page_ext},
                            {1, 1, 80, 25, 0, 160, 0, &text_ext}};
// Offers the two modes of page_modes under the name "pages".
GrVideoDriver page_driver = {"pages", 9,       nullptr, page_modes, 2,
                             nullptr, nullptr, nullptr, nullptr,    1};

// ---- a display offering modes of several formats, for the mode list ----

GrVideoModeExt ext_of(GrFrameMode mode) {
    // A frame of the given format with no buffer and no virtual-screen hooks, so the listed modes
    // differ only in format and size.
    return {mode,    nullptr, nullptr, {8, 8, 8}, {0, 0, 0}, 0, page_setup,
            nullptr, nullptr, nullptr, nullptr,   nullptr,   0};
}
// One extension per format: 4-bit, 8-bit banked and linear, 24-bit and 32-bit.
GrVideoModeExt svga4 = ext_of(GR_frameSVGA4), svga8 = ext_of(GR_frameSVGA8),
               svga8_lfb = ext_of(GR_frameSVGA8_LFB), svga24 = ext_of(GR_frameSVGA24),
               svga32 = ext_of(GR_frameSVGA32L);
// Out of order, with two 640 x 480 8-bit modes that differ only in frame format, and a text mode.
// The expected list shows them sorted by colours, then width, merged into one 640 x 480 entry, and
// without the text mode: five entries.
GrVideoMode listed_modes[] = {
    {1, 8, 800, 600, 0, 800, 0, &svga8},     {1, 8, 640, 480, 0, 640, 0, &svga8},
    {1, 8, 640, 480, 0, 640, 0, &svga8_lfb}, {1, 24, 320, 200, 0, 960, 0, &svga24},
    {1, 4, 1024, 768, 0, 512, 0, &svga4},    {1, 32, 100, 100, 0, 400, 0, &svga32},
    {1, 1, 80, 25, 0, 160, 0, &text_ext},
};
// Seven modes; its number 6 is the "adapter 6" the expected list ends with.
GrVideoDriver listing_driver = {"listing", 6,       nullptr, listed_modes, 7,
                                nullptr,   nullptr, nullptr, nullptr,      1};

// Prints "maxmode colours:WxH ... adapter N" for the listing display.
[[noreturn]] void list_modes_and_exit() {
    // Set directly, before anything asks for the mode list, so the list is built from
    // listing_driver.
    _GrDriverInfo.video_driver = &listing_driver;
    std::string list = std::to_string(getmaxmode());
    // The five listed modes take numbers 4 up to __gr_MaxMode, which is 8 here.
    for (int mode = 4; mode <= __gr_MaxMode; ++mode) {
        int w, h, c;
        __gr_getmode_whc(mode, &w, &h, &c);
        char entry[64];
        std::snprintf(entry, sizeof entry, " %d:%dx%d", c, w, h);
        list += entry;
    }
    std::fprintf(stderr, "%s adapter %d\n", list.c_str(), __gr_ADAPTER);
    // A plain exit(0) is what EXPECT_EXIT checks, along with the stderr line.
    std::exit(0);
}

using BgiMode = BgiState;
using BgiDefaults = BgiScreen;

TEST_F(BgiMode, InitgraphSetsTheSizeOfTheSizeGlobals) {
    open(1280, 1024);
    EXPECT_EQ(graphresult(), 0);
    EXPECT_EQ(__gr_INIT, 1);
    EXPECT_EQ(getmaxx(), 1279);
    EXPECT_EQ(getmaxy(), 1023);
    EXPECT_EQ(GrColorInfo->color_count, 256u);
    EXPECT_EQ(getgraphmode(), 3);
    // A second initgraph while a mode is set leaves gd at DETECT.
    int gd = DETECT, gm = 3;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(gd, DETECT);
}

TEST_F(BgiMode, OtherDriverOrModeAboveTheLastSetsModeZero) {
    _GrDriverInfo.default_graphics_colors = 256;
    __gr_BGI_c = 256; // this library's own modes, not the classic driver's
    // DETECT with a mode one past the last, and driver 0 with mode 3: both end in mode 0 at 640 x
    // 480.
    for (int driver : {int{DETECT}, 0}) {
        int gd = driver, gm = driver == DETECT ? getmaxmode() + 1 : 3;
        initgraph(&gd, &gm, nullptr);
        EXPECT_EQ(gm, 0);
        EXPECT_EQ(gd, 9) << "the memory driver's adapter type";
        EXPECT_EQ(getmaxx(), 639);
        // A null path leaves the font path empty.
        EXPECT_STREQ(__gr_BGICHR, "");
        closegraph();
    }
}

TEST_F(BgiMode, SecondInitgraphSetsNoMode) {
    open(64, 48);
    // The white pixel drawn here must survive the second open, which sets no new size.
    bar(0, 0, 0, 0);
    open(128, 96);
    EXPECT_EQ(getmaxx(), 63);
    EXPECT_EQ(pixel(0, 0), unsigned{WHITE});
}

TEST_F(BgiMode, PathIsKeptAndCutAtTheBufferEnd) {
    // Twice the buffer size, so the copy must be cut.
    const std::string long_path(2 * __GR_BGICHR_SIZE, 'p');
    int gd = DETECT, gm = 3;
    EXPECT_EQ(initgraph(&gd, &gm, long_path.c_str()), __gr_BGICHR);
    // Cut to one character short of the buffer, leaving room for the terminator.
    EXPECT_EQ(std::strlen(__gr_BGICHR), size_t{__GR_BGICHR_SIZE - 1});
    initgraph(&gd, &gm, "fonts/");
    EXPECT_STREQ(__gr_BGICHR, "fonts/");
}

// Calls that test initialisation: each records -1 and touches no core state
// (drawing before a mode set would end the program).
TEST_F(BgiMode, CallsBeforeInitgraphRecordNotInitialised) {
    // Each entry names its call so a failure says which one did not record -1.
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"line", [] { line(0, 0, 5, 5); }},
        {"lineto", [] { lineto(5, 5); }},
        {"rectangle", [] { rectangle(0, 0, 5, 5); }},
        {"bar", [] { bar(0, 0, 5, 5); }},
        {"bar3d", [] { bar3d(0, 0, 5, 5, 3, 1); }},
        {"cleardevice", [] { cleardevice(); }},
        {"setlinestyle", [] { setlinestyle(1, 0, 1); }},
        {"setfillstyle", [] { setfillstyle(2, 3); }},
        {"setactivepage", [] { setactivepage(0); }},
        {"setvisualpage", [] { setvisualpage(0); }},
        {"setgraphmode", [] { setgraphmode(3); }},
        {"circle", [] { circle(10, 10, 5); }},
        {"pieslice", [] { pieslice(10, 10, 0, 90, 5); }},
        {"fillpoly",
         [] {
             const int pts[] = {0, 0, 5, 0, 5, 5};
             fillpoly(3, pts);
         }},
        {"getmodemaxx", [] { EXPECT_EQ(getmodemaxx(4), -1); }},
        {"getgraphmode", [] { EXPECT_EQ(getgraphmode(), -1); }},
    };
    for (const auto &[name, call] : calls) {
        // Cleared before each call, so the -1 checked belongs to that call alone.
        __gr_Result = 0;
        call();
        EXPECT_EQ(__gr_Result, -1) << name;
    }
    EXPECT_EQ(__gr_X, 0) << "a refused line does not move the current position";
    EXPECT_EQ(__gr_fpatno, SOLID_FILL);
    // graphresult returns the last code and then clears it, as the next line shows.
    EXPECT_EQ(graphresult(), -1);
    EXPECT_EQ(__gr_Result, 0);
}

TEST_F(BgiMode, BadModeNumbersAndPagesGiveTheirCodes) {
    open(64, 48);
    // Both ends of int as well as the nearest bad numbers, so a range check cannot overflow past
    // them.
    for (int mode : {-1, INT_MIN, getmaxmode() + 1, INT_MAX}) {
        setgraphmode(mode);
        EXPECT_EQ(graphresult(), -10) << mode;
        EXPECT_EQ(getmodemaxx(mode), -1);
        // The earlier graphresult cleared the code, so this -10 comes from getmodemaxx itself.
        EXPECT_EQ(graphresult(), -10);
        EXPECT_EQ(getmodemaxy(mode), -1);
        EXPECT_EQ(getmodemaxcolor(mode), -1);
    }
    EXPECT_EQ(getmaxx(), 63) << "a refused mode changes nothing";
    // The default screen has one page, so page 1 is as bad as -1.
    for (int page : {-1, 1, 2}) {
        setactivepage(page);
        EXPECT_EQ(graphresult(), -11) << page;
        setvisualpage(page);
        EXPECT_EQ(graphresult(), -11) << page;
    }
    // Each refused page set -11, and the previous graphresult cleared the code each time.
    EXPECT_EQ(graphresult(), 0) << "the code is given once";
}

TEST_F(BgiMode, WithoutAVirtualScreenTwoPagesBecomeOne) {
    // Seven pages are asked for but stored as two, as the next check shows.
    __gr_set_BGI_mode_pages(7);
    EXPECT_EQ(get_BGI_mode_pages(), 2);
    open(64, 48);
    // The default display gives no virtual screen, so open drops the count to one.
    EXPECT_EQ(get_BGI_mode_pages(), 1);
    setactivepage(1);
    EXPECT_EQ(graphresult(), -11);
}

TEST_F(BgiMode, DrawingOnPageOneDoesNotShowOnPageZero) {
    // page_driver's 64 x 96 frame holds both 48-row pages.
    install(&page_driver);
    __gr_set_BGI_mode_pages(2);
    open(64, 48);
    ASSERT_EQ(get_BGI_mode_pages(), 2);
    ASSERT_EQ(getmaxy(), 47) << "the visible height, not the virtual one";
    setactivepage(1);
    EXPECT_EQ(getactivepage(), 1);
    bar(0, 0, 3, 1);
    line(0, 47, 63, 47);
    // Page 1 starts at row 48, so bar(0, 0, 3, 1) fills rows 48 and 49, and the line at y 47 lands
    // on row 95.
    EXPECT_EQ(picture(0, 48, 5, 3), "####.\n####.\n.....\n");
    EXPECT_EQ(pixel(63, 95), unsigned{WHITE});
    EXPECT_EQ(picture(0, 0, 5, 2), ".....\n.....\n");
    EXPECT_EQ(pixel(63, 47), 0u);
    EXPECT_EQ(getvisualpage(), 0);
    setvisualpage(1);
    EXPECT_EQ(getvisualpage(), 1);
    // The scroll hook echoes the origin, so the visual page's top row is 48.
    EXPECT_EQ(GrDriverInfo->viewport_y, 48);
    setactivepage(0);
    bar(10, 10, 10, 10);
    EXPECT_EQ(pixel(10, 10), unsigned{WHITE});
    // Back on page 0 there is no offset, and row 58 of page 1 stays blank.
    EXPECT_EQ(pixel(10, 58), 0u);
}

// The list is built once per run, so this runs in a fresh process.
TEST_F(BgiMode, ModeListIsOrderedAndHoldsEachModeOnce) {
    // This style runs the test again in a child process, so the list there is built from
    // listing_driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        list_modes_and_exit(), ::testing::ExitedWithCode(0),
        "^8 16:1024x768 256:640x480 256:800x600 16777216:100x100 16777216:320x200 adapter 6\n$");
}

TEST_F(BgiDefaults, GraphdefaultsRestoresEveryDefault) {
    setcolor(3);
    setbkcolor(4);
    setfillstyle(HATCH_FILL, 5);
    setlinestyle(USERBIT_LINE, 0x00FF, 3);
    moveto(7, 8);
    __gr_WR = GrXorOp;
    __gr_vpl = 10;
    __gr_vpt = 11;
    __gr_vpr = 20;
    __gr_vpb = 21;
    __gr_clip = 0;
    setaspectratio(1, 2);
    __gr_TextLineStyle = 1;
    __gr_Result = -11;
    graphdefaults();

    EXPECT_EQ(__gr_Result, 0);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(getbkcolor(), 0);
    EXPECT_EQ(__gr_WR, 0u);
    EXPECT_EQ(__gr_vpl, 0);
    EXPECT_EQ(__gr_vpt, 0);
    // The fixture's screen is 640 x 480, so the full viewport ends at 639 and 479.
    EXPECT_EQ(__gr_vpr, 639);
    EXPECT_EQ(__gr_vpb, 479);
    EXPECT_EQ(__gr_clip, 1);
    EXPECT_EQ(__gr_Y_page_offs, 0);
    int ax, ay;
    getaspectratio(&ax, &ay);
    EXPECT_EQ(ax, 10000);
    EXPECT_EQ(ay, 10000) << "640 x 480 is 4:3";
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, SOLID_LINE);
    EXPECT_EQ(ls.thickness, 1);
    EXPECT_EQ(__gr_Line.ls_dashcount, 0);
    EXPECT_EQ(__gr_Line.ls_dashes, nullptr);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, SOLID_FILL);
    EXPECT_EQ(fs.color, WHITE);
    EXPECT_EQ(__gr_fillpattern.bitmap.ps_ispixmap, 0);
    EXPECT_EQ(__gr_fillpattern.bitmap.ps_height, 8);
    // The solid pattern is entry 1 of the pattern table, the number of SOLID_FILL.
    EXPECT_EQ(__gr_fillpattern.bitmap.ps_bits, reinterpret_cast<char *>(__gr_fpatterns[1]));
    EXPECT_EQ(__gr_fillpattern.bitmap.ps_fgcolor, GrColor{WHITE});
    EXPECT_EQ(__gr_fillpattern.bitmap.ps_bgcolor, 0u);
    EXPECT_EQ(__gr_TextLineStyle, 0);
    EXPECT_EQ(GrContextInfo->current.gc_xcliphi, 639) << "the screen is current again";
}

TEST_F(BgiDefaults, CloseKeepsTheSizeAnswersAndRefusesDrawing) {
    bar(0, 0, 1, 1);
    closegraph();
    EXPECT_EQ(__gr_INIT, 0);
    // The white colour is still answered after close.
    EXPECT_EQ(__gr_White(), WHITE);
    line(0, 0, 5, 5);
    EXPECT_EQ(graphresult(), -1);
    open(32, 16);
    EXPECT_EQ(graphresult(), 0);
    EXPECT_EQ(getmaxx(), 31);
}

TEST_F(BgiDefaults, HooksReplaceTheWorkOfInitAndClose) {
    // Static, so the lambdas need no capture and can be passed as plain function pointers.
    static int inits, closes;
    inits = closes = 0;
    closegraph();
    __gr_set_libbgi_init_hooks([](int *, int *gm, const char *) { ++inits, *gm = 5; },
                               [] { ++closes; });
    int gd = 0, gm = 0;
    initgraph(&gd, &gm, "");
    EXPECT_EQ(inits, 1);
    // The hook set gm, but gd comes back as DETECT from the driver 0 passed in.
    EXPECT_EQ(gd, DETECT);
    closegraph();
    EXPECT_EQ(closes, 1);
    // Both hooks are cleared by closegraph, so they act for a single init and close.
    EXPECT_EQ(__gr_initgraph_hook, nullptr);
    EXPECT_EQ(__gr_closegraph_hook, nullptr);
}

TEST_F(BgiDefaults, PaletteAndStubsAnswerAsFixed) {
    palettetype p{};
    getpalette(&p);
    EXPECT_EQ(std::memcmp(&p, getdefaultpalette(), sizeof p), 0);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[6], 20);
    EXPECT_EQ(p.colors[15], 63);
    // The size asked for is ignored; 4096 comes back.
    EXPECT_EQ(setgraphbufsize(100), 4096u);
    EXPECT_EQ(installbgidriver("x", nullptr), -11);
    EXPECT_EQ(registerfarbgidriver(nullptr), -11);
    // Pairs of adapter and expected driver number; an unknown adapter such as -1 gives -1.
    const std::pair<int, int> adapters[] = {{0, 9}, {1, 3}, {2, 7}, {3, 6}, {6, 6}, {-1, -1}};
    for (auto [adapter, driver] : adapters) EXPECT_EQ(__gr_adaptcnv(adapter), driver);
}

} // namespace
