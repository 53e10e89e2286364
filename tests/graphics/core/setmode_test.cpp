// GrSetMode: what each mode code asks of the driver, the mode it installs
// (screen context, frame driver, colour table), modes dropped when their
// set-up fails, and the four failure messages.
#include "modes_fixture.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// ---- a probe driver that records what the mode setter asks of it --------

struct Asked {
    // One request as probe_select receives it: width, height, depth and the text flag.
    int w, h, bpp, txt;
};
// Requests in call order; the fixture clears them before each test.
std::vector<Asked> asked;
// The noclear flag from each probe_setup call, in order.
std::vector<int> setup_noclear;
// Virtual size last given to probe_setvsize; it stays 0 when no virtual size was asked for.
int vsize_w, vsize_h;
// Indexed by the probe mode's `mode` field, so a test can make one entry's set-up fail.
int setup_results[4]; // per probe mode: nonzero = set-up succeeds
// Counters for counting_init and counting_hook; tests zero them before use.
int init_calls, hook_calls;

// One byte buffer shared by every probe mode as its frame, with room for 64 x 64 pixels at 4 bytes
// each.
alignas(8) char probe_frame[4 * 64 * 64];

// Records the noclear flag and answers with the result chosen for this entry.
int probe_setup(GrVideoMode *md, int noclear) {
    setup_noclear.push_back(noclear);
    return setup_results[md->mode];
}

// Records the requested virtual size and accepts every size it is given.
int probe_setvsize(GrVideoMode *, int w, int h, GrVideoMode *) {
    vsize_w = w;
    vsize_h = h;
    return 1;
}

int probe_scroll(GrVideoMode *, int, int, int[2]) {
    return 1;
}

// Every probe mode is a memory mode over probe_frame, with the same precision for all three colour
// components and the probe's set-up, virtual-size and scroll functions.
GrVideoModeExt probe_ext(GrFrameMode fmode, unsigned char prec) {
    GrVideoModeExt ext{};
    ext.mode = fmode;
    ext.frame = probe_frame;
    ext.cprec[0] = ext.cprec[1] = ext.cprec[2] = prec;
    ext.flags = GR_VMODEF_MEMORY;
    ext.setup = probe_setup;
    ext.setvsize = probe_setvsize;
    ext.scroll = probe_scroll;
    return ext;
}

GrVideoModeExt text_ext = probe_ext(GR_frameText, 0);
GrVideoModeExt ram8_ext = probe_ext(GR_frameRAM8, 8);
// 9 bits of each component make more colours than a GrColor can hold.
GrVideoModeExt wide_ext = probe_ext(GR_frameRAM32L, 9);

// The `mode` field numbers the entries for probe_setup.
GrVideoMode probe_modes[] = {
    {1, 4, 80, 25, 0, 160, 0, &text_ext},
    {1, 8, 16, 16, 1, 64, 0, &ram8_ext},
    {1, 8, 16, 16, 2, 64, 0, &ram8_ext},
    {1, 32, 16, 16, 3, 256, 0, &wide_ext},
};

// Ignores the requested size: a 32-bit request gets the wide mode directly, and any other request
// becomes a 16 x 16 x 8 search, which yields entry 0 for text and entry 1 for graphics, or entry 2
// once entry 1 is dropped.
GrVideoMode *probe_select(GrVideoDriver *drv, int w, int h, int bpp, int txt, unsigned int *ep) {
    asked.push_back({w, h, bpp, txt});
    // Asks for 32 bits reach the colour-failure mode; others the 8-bit ones.
    return bpp == 32 ? &probe_modes[3] : _gr_selectmode(drv, 16, 16, 8, txt, ep);
}

GrVideoDriver probe = {"probe", 0,       nullptr, probe_modes,  4,
                       nullptr, nullptr, nullptr, probe_select, 1};

// Prints restore_mode as it stands when the driver is reset, so a death test can match it on
// stderr.
void probe_reset() {
    std::fprintf(stderr, "reset with restore_mode %d\n", GrDriverInfo->restore_mode);
}

// Returns the new count, so the first call returns 1, which is nonzero.
int counting_init(GrVideoMode *) {
    return ++init_calls;
}

void counting_hook() {
    ++hook_calls;
}

class SetMode : public ModeState {
  protected:
    // The probe state is global and outlives each test, so set-up clears the records, makes every
    // set-up succeed, marks every mode present again, and removes any frame driver attached to
    // ram8_ext.
    void SetUp() override {
        ModeState::SetUp();
        asked.clear();
        setup_noclear.clear();
        vsize_w = vsize_h = 0;
        for (int &r : setup_results) r = 1;
        for (GrVideoMode &md : probe_modes) md.present = 1;
        ram8_ext.drv = nullptr;
    }
};

// ---- what each code asks ------------------------------------------------

struct CodeCase {
    // The expected request (text flag, width, height, depth) and set-up noclear flag for one mode
    // code, plus the expected virtual size.
    int code;
    int txt, w, h, bpp, noclear;
    int vw, vh; // 0: no virtual size asked
};

// Arguments are always 33, 44, then 256 (colours) or 24 (bpp), then the
// virtual size 40 x 60. Defaults: text 90 x 30 x 4 colours, graphics
// 700 x 500 x 65536 colours.
const CodeCase code_cases[] = {
    {0, 1, 80, 25, 2, 0, 0, 0},   {1, 1, 90, 30, 2, 0, 0, 0},     {2, 1, 33, 44, 2, 0, 0, 0},
    {3, 1, 200, 80, 2, 0, 0, 0},  {4, 0, 320, 200, 16, 0, 0, 0},  {5, 0, 700, 500, 16, 0, 0, 0},
    {6, 0, 33, 44, 16, 0, 0, 0},  {7, 0, 800, 600, 16, 0, 0, 0},  {8, 0, 4096, 4096, 16, 0, 0, 0},
    {9, 0, 33, 44, 8, 0, 0, 0},   {10, 1, 33, 44, 8, 0, 0, 0},    {11, 0, 33, 44, 8, 0, 40, 60},
    {12, 1, 80, 25, 2, 1, 0, 0},  {13, 1, 90, 30, 2, 1, 0, 0},    {14, 1, 33, 44, 2, 1, 0, 0},
    {15, 1, 200, 80, 2, 1, 0, 0}, {16, 0, 320, 200, 16, 1, 0, 0}, {17, 0, 700, 500, 16, 1, 0, 0},
    {18, 0, 33, 44, 16, 1, 0, 0}, {19, 0, 800, 600, 16, 1, 0, 0}, {20, 0, 4096, 4096, 16, 1, 0, 0},
    {21, 0, 33, 44, 8, 1, 0, 0},  {22, 1, 33, 44, 8, 1, 0, 0},    {23, 0, 33, 44, 8, 1, 40, 60},
    {24, 0, 33, 44, 24, 0, 0, 0}, {25, 1, 33, 44, 24, 0, 0, 0},   {26, 0, 33, 44, 24, 0, 40, 60},
    {27, 0, 33, 44, 24, 1, 0, 0}, {28, 1, 33, 44, 24, 1, 0, 0},   {29, 0, 33, 44, 24, 1, 40, 60},
};

void PrintTo(const CodeCase &c, std::ostream *os) {
    *os << "code " << c.code;
}

class ModeCode : public SetMode, public ::testing::WithParamInterface<CodeCase> {};

// Each mode code is checked against the request it turns into and the screen it leaves behind.
TEST_P(ModeCode, AsksDriverForSizeDepthAndKind) {
    const CodeCase &c = GetParam();
    install(&probe);
    _GrDriverInfo.default_text_width = 90;
    _GrDriverInfo.default_text_height = 30;
    _GrDriverInfo.default_text_colors = 4;
    _GrDriverInfo.default_graphics_width = 700;
    _GrDriverInfo.default_graphics_height = 500;
    _GrDriverInfo.default_graphics_colors = 65536;
    // Codes 24 and up take a depth rather than a colour count, so they get 24 instead of 256.
    bool by_bpp = c.code >= 24;
    ASSERT_EQ(GrSetMode(c.code, 33, 44, by_bpp ? 24 : 256, 40, 60), 1);

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].txt, c.txt);
    EXPECT_EQ(asked[0].w, c.w);
    EXPECT_EQ(asked[0].h, c.h);
    EXPECT_EQ(asked[0].bpp, c.bpp);
    ASSERT_EQ(setup_noclear.size(), 1u);
    EXPECT_EQ(setup_noclear[0], c.noclear);
    EXPECT_EQ(vsize_w, c.vw);
    EXPECT_EQ(vsize_h, c.vh);

    EXPECT_EQ(GrDriverInfo->mode_code, c.code);
    // Text codes end on entry 0 and graphics codes on entry 1, following probe_select.
    EXPECT_EQ(GrDriverInfo->current_mode, &probe_modes[c.txt ? 0 : 1]);
    const GrContext &screen = GrContextInfo->screen;
    // A text mode gets the text frame driver, a zero-width screen and no frame address.
    if (c.txt) {
        EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameText);
        EXPECT_EQ(screen.gc_driver, &GrDriverInfo->text_frame_driver);
        EXPECT_EQ(screen.gc_xmax, 0);
        EXPECT_EQ(screen.gc_baseaddr[0], nullptr);
    } else {
        // A graphics mode takes the virtual size when one was asked for, otherwise the 16 x 16
        // entry's; code 11, for example, gives a 40 x 60 screen with xmax 39.
        int w = c.vw ? c.vw : 16, h = c.vh ? c.vh : 16;
        EXPECT_EQ(GrDriverInfo->actual_mode.width, w);
        EXPECT_EQ(GrDriverInfo->actual_mode.height, h);
        EXPECT_EQ(screen.gc_xmax, w - 1);
        EXPECT_EQ(screen.gc_ycliphi, h - 1);
        EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameRAM8);
    }
    // After a mode set, the current context is a byte-for-byte copy of the screen context.
    EXPECT_EQ(std::memcmp(&GrContextInfo->current, &screen, sizeof screen), 0);
}

INSTANTIATE_TEST_SUITE_P(AllCodes, ModeCode, ::testing::ValuesIn(code_cases));

// The depth is the smallest number of bits that can number the colours: 17 colours need 5 bits
// because 16 < 17 <= 32, 0 colours give 0, and 0x80000001 gives 32.
TEST_F(SetMode, ColourCountBecomesDepth) {
    install(&probe);
    // A 32-bit request ends on the wide probe mode, whose colour reset fails, so errors must not
    // end the test.
    _GrDriverInfo.errors_fatal = 0; // the 32-bit probe mode cannot reset its colours
    const struct {
        unsigned colours;
        int bpp;
    } cases[] = {
        {0, 0},
        {1, 1},
        {2, 1},
        {3, 2},
        {16, 4},
        {17, 5},
        {256, 8},
        {65536, 16},
        {16777216, 24},
        {16777217, 25},
        {0x80000000u, 31},
        {0x80000001u, 32},
        {0xFFFFFFFFu, 32},
    };
    for (const auto &c : cases) {
        asked.clear();
        GrSetMode(9, 16, 16, static_cast<int>(c.colours));
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].bpp, c.bpp) << c.colours << " colours";
    }
}

// ---- the installed mode -------------------------------------------------

TEST_F(SetMode, FailedSetupDropsModeAndTriesTheNext) {
    // When entry 1's set-up fails, it is marked not present and the driver is asked again, which
    // gives entry 2; two requests are recorded.
    install(&probe);
    setup_results[1] = 0;
    ASSERT_EQ(GrSetMode(9, 16, 16, 256), 1);
    EXPECT_EQ(probe_modes[1].present, 0);
    EXPECT_EQ(GrDriverInfo->current_mode, &probe_modes[2]);
    EXPECT_EQ(asked.size(), 2u);
}

// A copy of the standard RAM8 driver with its own init is attached to the mode; its init and the
// mode-set hook each run once, and the installed driver keeps that init.
TEST_F(SetMode, FrameDriverInitAndHookAreCalledAfterInstalling) {
    install(&probe);
    GrFrameDriver own = *_GrFindFrameDriver(GR_frameRAM8);
    own.init = counting_init;
    ram8_ext.drv = &own;
    _GrDriverInfo.mode_set_hook = counting_hook;
    init_calls = hook_calls = 0;
    ASSERT_EQ(GrSetMode(9, 16, 16, 256), 1);
    EXPECT_EQ(init_calls, 1);
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.init, counting_init);
}

void own_drawpixel(int, int, GrColor) {}

// A partial driver that matches the standard in mode, planes and bits per pixel contributes only
// its non-null functions; readpixel and row_align still come from the standard one.
TEST_F(SetMode, ModeOwnFrameDriverIsLaidOverTheStandardOne) {
    install(&probe);
    const GrFrameDriver &standard = *_GrFindFrameDriver(GR_frameRAM8);

    GrFrameDriver partial = {};
    partial.mode = GR_frameRAM8;
    partial.row_align = 2; // divides the standard 4
    partial.num_planes = 1;
    partial.bits_per_pixel = 8;
    partial.max_plane_size = standard.max_plane_size;
    partial.drawpixel = own_drawpixel;
    ram8_ext.drv = &partial;
    ASSERT_EQ(GrSetMode(9, 16, 16, 256), 1);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.drawpixel, own_drawpixel);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.readpixel, standard.readpixel);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.row_align, standard.row_align);

    // A driver of another layout is not mixed in at all.
    partial.bits_per_pixel = 16;
    ASSERT_EQ(GrSetMode(9, 16, 16, 256), 1);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.drawpixel, standard.drawpixel);

    // A complete driver replaces the standard one, header included.
    GrFrameDriver complete = standard;
    complete.init = counting_init;
    complete.drawpixel = own_drawpixel;
    complete.bltv2r = complete.bltr2v = standard.bitblt; // RAM drivers have none
    complete.row_align = 8;
    ram8_ext.drv = &complete;
    ASSERT_EQ(GrSetMode(9, 16, 16, 256), 1);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.drawpixel, own_drawpixel);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.row_align, 8);
}

// ---- the memory driver through GrSetMode --------------------------------

struct MemoryCase {
    // Requested colours and size, with the expected depth, bytes per row and frame mode.
    int colours, w, h;
    int bpp, lineoffset;
    GrFrameMode fmode;
};

// Rows are rounded up to a multiple of 8 bytes: 641 pixels at 8 bits give 648, 641 at 1 bit give
// 81 bytes and so 88, 641 at 24 bits give 1923 and so 1928, and 9 pixels at 4 bits need 2 bytes
// per plane and so 8.
const MemoryCase memory_cases[] = {
    {256, 641, 10, 8, 648, GR_frameRAM8}, {256, 640, 480, 8, 640, GR_frameRAM8},
    {2, 641, 10, 1, 88, GR_frameRAM1},    {16, 640, 480, 4, 80, GR_frameRAM4},
    {16, 9, 3, 4, 8, GR_frameRAM4},       {16777216, 641, 10, 24, 1928, GR_frameRAM24},
};

void PrintTo(const MemoryCase &c, std::ostream *os) {
    *os << c.w << "x" << c.h << " with " << c.colours << " colours";
}

class MemoryMode : public SetMode, public ::testing::WithParamInterface<MemoryCase> {};

// The memory driver builds an on-screen root context over its own buffer, sized to the request.
TEST_P(MemoryMode, BuildsScreenContextOverTheBuffer) {
    const MemoryCase &c = GetParam();
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(9, c.w, c.h, c.colours), 1);

    const GrVideoMode &md = GrDriverInfo->actual_mode;
    EXPECT_EQ(md.bpp, c.bpp);
    EXPECT_EQ(md.width, c.w);
    EXPECT_EQ(md.height, c.h);
    EXPECT_EQ(md.lineoffset, c.lineoffset);
    ASSERT_NE(md.extinfo, nullptr);
    EXPECT_EQ(md.extinfo->mode, c.fmode);

    const GrContext &screen = GrContextInfo->screen;
    EXPECT_EQ(screen.gc_onscreen, 1);
    EXPECT_EQ(screen.gc_lineoffset, c.lineoffset);
    EXPECT_EQ(screen.gc_xmax, c.w - 1);
    EXPECT_EQ(screen.gc_ymax, c.h - 1);
    EXPECT_EQ(screen.gc_xcliphi, c.w - 1);
    EXPECT_EQ(screen.gc_ycliphi, c.h - 1);
    EXPECT_EQ(screen.gc_root, nullptr);
    EXPECT_EQ(screen.gc_driver, &GrDriverInfo->screen_frame_driver);
    EXPECT_EQ(GrDriverInfo->screen_frame_driver.mode, c.fmode);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, c.fmode);
    // Four planes lie one after the other; other layouts use the first.
    long plane = static_cast<long>(c.lineoffset) * c.h;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(screen.gc_baseaddr[i], md.extinfo->frame + (c.bpp == 4 ? i * plane : 0)) << i;
    EXPECT_EQ(std::memcmp(&GrContextInfo->current, &screen, sizeof screen), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, MemoryMode, ::testing::ValuesIn(memory_cases));

// A mode set puts back the full colour table, makes the screen current again, resets the viewport,
// and clears the buffer.
TEST_F(SetMode, EachModeSetResetsColoursAndContexts) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(9, 64, 32, 256), 1);
    EXPECT_EQ(GrColorInfo->color_count, 256u);
    EXPECT_EQ(GrColorInfo->free_count, 256u);
    // The first allocation gets index 16; pixel (5,6) is then drawn in it, so the next mode set
    // must clear both.
    ASSERT_EQ(GrAllocColor(10, 20, 30), 16u);
    GrDriverInfo->context_frame_driver.drawpixel(5, 6, 16);

    GrContext *memory = GrCreateFrameContext(GR_frameRAM8, 8, 8, nullptr, nullptr);
    ASSERT_NE(memory, nullptr);
    GrSetContext(memory);
    _GrDriverInfo.viewport_x = 3;

    ASSERT_EQ(GrSetMode(9, 64, 32, 256), 1);
    EXPECT_EQ(GrColorInfo->free_count, 256u);
    EXPECT_FALSE(GrColorInfo->table[16].defined);
    EXPECT_EQ(GrContextInfo->current.gc_baseaddr[0], GrContextInfo->screen.gc_baseaddr[0]);
    EXPECT_EQ(GrContextInfo->current.gc_onscreen, 1);
    EXPECT_EQ(GrDriverInfo->viewport_x, 0);
    // The buffer starts cleared on every graphics mode set.
    const GrContext &screen = GrContextInfo->screen;
    EXPECT_EQ(screen.gc_driver->readpixel(const_cast<GrFrame *>(&screen.gc_frame), 5, 6), 0u);
    GrDestroyContext(memory);

    // Text mode 1 has 16 colours and none free to allocate, and it detaches the current context
    // from any frame.
    ASSERT_EQ(GrSetMode(1), 1);
    EXPECT_EQ(GrColorInfo->color_count, 16u);
    EXPECT_EQ(GrColorInfo->free_count, 0u);
    EXPECT_EQ(GrDriverInfo->actual_mode.extinfo->mode, GR_frameText);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameText);
    EXPECT_EQ(GrContextInfo->current.gc_baseaddr[0], nullptr);
}

// In a 24-bit memory mode, a pixel written at either corner of the 20 x 10 screen reads back
// unchanged.
TEST_F(SetMode, ScreenOfMemoryModeCanBeDrawnAndRead) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(24, 20, 10, 24), 1);
    const GrFrameDriver &fd = GrDriverInfo->context_frame_driver;
    fd.drawpixel(19, 9, 0x123456);
    fd.drawpixel(0, 0, 0xABCDEF);
    GrFrame *f = &_GrContextInfo.screen.gc_frame;
    EXPECT_EQ(fd.readpixel(f, 19, 9), 0x123456u);
    EXPECT_EQ(fd.readpixel(f, 0, 0), 0xABCDEFu);
}

// ---- failures -----------------------------------------------------------

TEST_F(SetMode, FatalMessages) {
    // Each EXPECT_EXIT runs in a child process; with no driver installed, the message suggests
    // setting RIR20DRV=memory.
    EXPECT_EXIT(GrSetMode(9, 640, 480, 256), ::testing::ExitedWithCode(1),
                "^GrSetMode: could not find suitable video driver\n.*RIR20DRV=memory.*\n$");

    // Installs the memory driver inside the child first; exit code 2 marks a failed install so it
    // cannot pass for the expected exit code 1.
    auto with_memory = [](auto set) {
        if (GrSetDriver("memory") != 1) _exit(2);
        set();
    };
    EXPECT_EXIT(with_memory([] { GrSetMode(30); }), ::testing::ExitedWithCode(1),
                "^GrSetMode: unknown video mode\n$");
    EXPECT_EXIT(with_memory([] { GrSetMode(-1); }), ::testing::ExitedWithCode(1),
                "^GrSetMode: unknown video mode\n$");
    // The memory driver has no 16-bit mode and no empty one.
    EXPECT_EXIT(with_memory([] { GrSetMode(9, 640, 480, 65536); }), ::testing::ExitedWithCode(1),
                "^GrSetMode: could not find suitable video mode\n$");
    EXPECT_EXIT(with_memory([] { GrSetMode(9, 0, 480, 256); }), ::testing::ExitedWithCode(1),
                "^GrSetMode: could not find suitable video mode\n$");
    // Code 5 takes the graphics defaults from the variable, which ask for 64K colours (16 bits), a
    // depth the memory driver lacks.
    EXPECT_EXIT(
        {
            setenv("RIR20DRV", "memory gw 800 gh 600 gc 64K", 1);
            GrSetMode(5);
        },
        ::testing::ExitedWithCode(1), "^GrSetMode: could not find suitable video mode\n$");
    // Code 24 at 32 bits reaches the wide probe mode, whose 9-bit components make the colour reset
    // fail.
    EXPECT_EXIT(
        {
            install(&probe);
            GrSetMode(24, 16, 16, 32);
        },
        ::testing::ExitedWithCode(1), "^GrSetMode: could not set color mode\n$");
}

// Before the message is printed, the driver is closed with restore_mode set to 1, even though the
// test set it to 0; the reset hook is set inside the child, so the parent's probe driver keeps its
// original reset.
TEST_F(SetMode, FatalErrorClosesTheDriverWithRestoreMode) {
    EXPECT_EXIT(
        {
            install(&probe);
            probe.reset = probe_reset;
            _GrDriverInfo.restore_mode = 0;
            GrSetMode(30);
        },
        ::testing::ExitedWithCode(1),
        "^reset with restore_mode 1\nGrSetMode: unknown video mode\n$");
}

// With errors non-fatal, each failure returns 0: no driver, codes out of range, and a failed
// colour reset.
TEST_F(SetMode, NonFatalFailuresGiveZero) {
    _GrDriverInfo.errors_fatal = 0;
    EXPECT_EQ(GrSetMode(9, 640, 480, 256), 0);

    install(&probe);
    EXPECT_EQ(GrSetMode(30), 0);
    EXPECT_EQ(GrSetMode(-5), 0);

    // A failed colour reset still leaves the new mode installed.
    EXPECT_EQ(GrSetMode(24, 16, 16, 32), 0);
    // The failed colour reset happens after installing, so the wide mode, its code and its frame
    // driver remain in force.
    EXPECT_EQ(GrDriverInfo->mode_code, 24);
    EXPECT_EQ(GrDriverInfo->current_mode, &probe_modes[3]);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameRAM32L);
}

} // namespace
