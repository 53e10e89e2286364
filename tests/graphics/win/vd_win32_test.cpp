// The window video driver over a fake host: detection, the modes it offers
// and sets, the window frame drivers with the rectangles they report, the
// palette hand-off and the close confirmation.
#include "graphics/core/png_picture.h"
#include "scratch_dir.h"
#include "window_fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

using rir::win::Rect;

namespace rir::win {

void PrintTo(const Rect &r, std::ostream *os) {
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

} // namespace rir::win

namespace {

using WindowModes = WindowDriver;

TEST_F(WindowModes, DetectionInstallsTheWindowDriver) {
    _GrCloseVideoDriver();
    EXPECT_EQ(GrSetDriver(nullptr), 1);
    EXPECT_EQ(GrDriverInfo->video_driver, &_GrVideoDriverWIN32);
    EXPECT_TRUE(rir::win::window_input_active());
}

TEST_F(WindowModes, ModeExtensionsDescribeTheBitmapFormats) {
    struct Ext {
        int entry;
        GrFrameMode mode;
        unsigned char prec, pos[3];
        bool banked, palette;
    };
    const Ext expected[] = {
        {0, GR_frameText, 0, {0, 0, 0}, false, false},
        {1, GR_frameWIN32_8, 8, {0, 8, 16}, true, true},
        {11, GR_frameWIN32_24, 8, {16, 8, 0}, true, false},
    };
    for (const Ext &e : expected) {
        const GrVideoModeExt *ext = _GrVideoDriverWIN32.modes[e.entry].extinfo;
        EXPECT_EQ(ext->mode, e.mode) << e.entry;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ext->cprec[k], e.prec) << e.entry;
            EXPECT_EQ(ext->cpos[k], e.pos[k]) << e.entry;
        }
        EXPECT_EQ(ext->flags, 0) << e.entry;
        EXPECT_NE(ext->setup, nullptr) << e.entry;
        EXPECT_EQ(ext->setbank != nullptr, e.banked) << e.entry;
        EXPECT_EQ(ext->loadcolor != nullptr, e.palette) << e.entry;
    }
}

struct ModeCase {
    int code, w, h, bpp_or_colors;
    int width, height, bpp, lineoffset, margin;
};

void PrintTo(const ModeCase &c, std::ostream *os) {
    *os << "GrSetMode(" << c.code << ", " << c.w << ", " << c.h << ", " << c.bpp_or_colors << ")";
}

class WindowModeSet : public WindowDriver, public ::testing::WithParamInterface<ModeCase> {};

// The screen of the fake is 1280 x 1024.
const ModeCase mode_cases[] = {
    {9, 640, 480, 256, 640, 480, 8, 640, 50},
    {9, 640, 350, 256, 640, 350, 8, 640, 50},     // made to measure
    {9, 642, 350, 256, 642, 350, 8, 644, 50},     // rows of whole words
    {9, 1280, 1024, 256, 1280, 1024, 8, 1280, 0}, // the whole screen: no margin
    {9, 1600, 1200, 256, 1280, 1024, 8, 1280, 0}, // larger than the screen: the largest offered
    {21, 800, 600, 256, 800, 600, 8, 800, 50},    // no-clear, but black all the same
    {24, 640, 480, 24, 640, 480, 24, 1920, 50},
    {24, 10, 10, 24, 10, 10, 24, 32, 50},
};

TEST_P(WindowModeSet, ShowsTheWindowAtTheModeSizeWithABlackBitmap) {
    const ModeCase &c = GetParam();
    ASSERT_EQ(GrSetMode(c.code, c.w, c.h, c.bpp_or_colors), 1);
    const GrVideoMode &md = GrDriverInfo->actual_mode;
    EXPECT_EQ(md.width, c.width);
    EXPECT_EQ(md.height, c.height);
    EXPECT_EQ(md.bpp, c.bpp);
    EXPECT_EQ(md.lineoffset, c.lineoffset);
    EXPECT_EQ(GrDriverInfo->screen_frame_driver.mode,
              c.bpp == 8 ? GR_frameWIN32_8 : GR_frameWIN32_24);

    ASSERT_FALSE(host.shows().empty());
    const FakeHost::Shown shown = host.shows().back();
    EXPECT_EQ(shown.x, c.margin);
    EXPECT_EQ(shown.y, c.margin);
    EXPECT_EQ(shown.width, c.width);
    EXPECT_EQ(shown.height, c.height);

    const char *frame = GrContextInfo->screen.gc_baseaddr[0];
    const size_t bytes = static_cast<size_t>(md.lineoffset) * md.height;
    EXPECT_EQ(std::count(frame, frame + bytes, 0), static_cast<long>(bytes));
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowModeSet, ::testing::ValuesIn(mode_cases));

struct ScaleCase {
    const char *setting;
    int screen_w, screen_h, w, h;
    int scale;
};

void PrintTo(const ScaleCase &c, std::ostream *os) {
    *os << '"' << c.setting << "\" on " << c.screen_w << " x " << c.screen_h << ", mode " << c.w
        << " x " << c.h;
}

class WindowScale : public WindowDriver, public ::testing::WithParamInterface<ScaleCase> {};

const ScaleCase scale_cases[] = {
    // Without the word: 1 below 2.5 times the mode in either direction...
    {"win32", 1280, 1024, 640, 480, 1},
    {"win32", 1599, 1200, 640, 480, 1},
    {"win32", 1920, 1199, 640, 480, 1},
    // ... and from there the largest that keeps the window within 60 %.
    {"win32", 1600, 1200, 640, 480, 1},
    {"win32", 1920, 1200, 320, 240, 3},
    {"win32", 3840, 2160, 640, 480, 2},
    {"win32", 2134, 1600, 640, 480, 2}, // 60 % of 2134 is 1280.4
    {"win32", 7680, 4320, 640, 480, 4}, // at most 4
    // The word, in any case, wins; a window larger than the screen does not.
    {"win32 scale 2", 1280, 1024, 640, 480, 2},
    {"SCALE 3 win32", 1280, 1024, 320, 240, 3},
    {"win32 scale 1", 7680, 4320, 640, 480, 1},
    {"win32 scale 4", 1280, 1024, 640, 480, 2},
    {"win32 scale 2", 1280, 1024, 1280, 1024, 1},
    // Values out of range or not whole numbers are ignored.
    {"win32 scale 5", 1920, 1200, 320, 240, 3},
    {"win32 scale 0", 1920, 1200, 320, 240, 3},
    {"win32 scale 2x", 1280, 1024, 640, 480, 1},
    {"win32 scale", 1280, 1024, 640, 480, 1},
};

TEST_P(WindowScale, ShowsEachPixelAsABlockOfTheScale) {
    const ScaleCase &c = GetParam();
    host.screen_width = c.screen_w;
    host.screen_height = c.screen_h;
    ASSERT_EQ(GrSetDriver(c.setting), 1);
    ASSERT_EQ(GrSetMode(9, c.w, c.h, 256), 1);
    ASSERT_FALSE(host.shows().empty());
    const FakeHost::Shown shown = host.shows().back();
    EXPECT_EQ(shown.scale, c.scale);
    // The program sees the mode's size, not the window's.
    EXPECT_EQ(shown.width, c.w);
    EXPECT_EQ(shown.height, c.h);
    EXPECT_EQ(GrContextInfo->screen.gc_xmax, c.w - 1);
    EXPECT_EQ(GrContextInfo->screen.gc_ymax, c.h - 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScale, ::testing::ValuesIn(scale_cases));

TEST_F(WindowModes, LargerModesThanTheScreenAreNotOffered) {
    for (const GrVideoMode *m = GrFirstVideoMode(GR_frameWIN32_8); m; m = GrNextVideoMode(m)) {
        EXPECT_LE(m->width, 1280);
        EXPECT_LE(m->height, 1024);
    }
}

TEST_F(WindowModes, TextModeHidesTheWindow) {
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    ASSERT_EQ(GrSetMode(1), 1);
    EXPECT_EQ(host.hides(), 1);
}

TEST_F(WindowModes, LoadedColoursReachTheBitmapAtAPaint) {
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    GrColor cell = GrAllocCell();
    ASSERT_NE(cell, GrColorNone);
    GrSetColor(cell, 12, 34, 56);
    EXPECT_TRUE(host.wait_for([&] { return host.color(cell) == std::array<int, 3>{12, 34, 56}; }));
    for (int i = 0; i < 16; ++i) {
        int r, g, b;
        GrQueryColor(i, &r, &g, &b);
        EXPECT_EQ(host.color(i), (std::array<int, 3>{r, g, b})) << "colour " << i;
    }
    // The whole client area is out of date after a load.
    const auto rects = host.invalidated();
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back(), (Rect{0, 0, 640, 480}));
}

// Each drawing operation on the window's frame reports its rectangle; the
// pixels come out as in a memory frame of the same layout.
TEST_F(WindowModes, DrawingWritesTheBitmapAndReportsTheRectangle) {
    ASSERT_EQ(GrSetMode(9, 64, 48, 256), 1);
    host.wait_idle();
    char memory[64 * 48] = {};
    char *planes[4] = {memory, nullptr, nullptr, nullptr};
    GrContext ram;
    ASSERT_NE(GrCreateFrameContext(GR_frameRAM8, 64, 48, planes, &ram), nullptr);

    char bits[] = {'\xA5', '\x3C', '\x0F'};
    GrColor scan[5] = {1, 2, 3, 4, 5};
    char source_bytes[64 * 48];
    for (size_t i = 0; i < sizeof source_bytes; ++i) source_bytes[i] = static_cast<char>(i);
    char *source_planes[4] = {source_bytes, nullptr, nullptr, nullptr};
    GrContext source;
    ASSERT_NE(GrCreateFrameContext(GR_frameRAM8, 64, 48, source_planes, &source), nullptr);

    struct Op {
        const char *name;
        std::function<void(const GrFrameDriver &, GrFrame *)> draw;
        std::vector<Rect> rects;
    };
    const std::vector<Op> ops = {
        {"drawline", [](auto &d, GrFrame *) { d.drawline(10, 20, -5, 7, 3); }, {{5, 20, 11, 28}}},
        {"drawhline", [](auto &d, GrFrame *) { d.drawhline(3, 4, 10, 5); }, {{3, 4, 13, 5}}},
        {"drawhline XOR 0",
         [](auto &d, GrFrame *) { d.drawhline(3, 9, 10, GrXorOp); },
         {{3, 9, 13, 10}}},
        {"drawvline", [](auto &d, GrFrame *) { d.drawvline(3, 4, 10, 6); }, {{3, 4, 4, 14}}},
        {"drawblock", [](auto &d, GrFrame *) { d.drawblock(1, 2, 3, 4, 7); }, {{1, 2, 4, 6}}},
        {"drawbitmap",
         [&](auto &d, GrFrame *) { d.drawbitmap(20, 30, 8, 3, bits, 1, 0, 9, GrXorOp); },
         {{20, 30, 28, 33}}},
        {"drawpattern",
         [](auto &d, GrFrame *) { d.drawpattern(40, 1, 12, '\x96', 10, 11); },
         {{40, 1, 52, 2}}},
        {"bitblt",
         [&](auto &d, GrFrame *f) { d.bitblt(f, 5, 40, &source.gc_frame, 2, 3, 7, 8, 0); },
         {{5, 40, 12, 48}}},
        {"bltr2v",
         [&](auto &d, GrFrame *f) {
             // A memory frame has no video blits: its bitblt does the same copy.
             (d.bltr2v ? d.bltr2v : d.bitblt)(f, 50, 30, &source.gc_frame, 0, 0, 4, 4, 0);
         },
         {{50, 30, 54, 34}}},
        {"putscanline",
         [&](auto &d, GrFrame *) { d.putscanline(30, 44, 5, scan, 0); },
         {{30, 44, 35, 45}}},
        {"drawpixel", [](auto &d, GrFrame *) { d.drawpixel(63, 47, 12); }, {}},
        {"readpixel", [](auto &d, GrFrame *f) { d.readpixel(f, 1, 1); }, {}},
        {"getindexedscanline",
         [](auto &d, GrFrame *f) { d.getindexedscanline(f, 0, 4, 20, nullptr); },
         {}},
    };
    for (const Op &op : ops) {
        host.forget_drawing();
        op.draw(GrDriverInfo->context_frame_driver, &_GrContextInfo.screen.gc_frame);
        EXPECT_EQ(host.invalidated(), op.rects) << op.name;
        // A single pixel goes to the window at once instead.
        const bool pixel = std::string(op.name) == "drawpixel";
        EXPECT_EQ(host.shown_pixels().size(), pixel ? 1u : 0u) << op.name;

        GrSetContext(&ram);
        op.draw(GrDriverInfo->context_frame_driver, &ram.gc_frame);
        GrSetContext(nullptr);
    }
    EXPECT_EQ(std::memcmp(GrContextInfo->screen.gc_baseaddr[0], memory, sizeof memory), 0);
}

TEST_F(WindowModes, CloseAnsweredNoKeepsTheProgramRunning) {
    host.answer_yes = false;
    host.send({rir::win::WM_CLOSE, 0, 0});
    ASSERT_TRUE(host.wait_idle());
    EXPECT_EQ(host.questions(), 1);
    EXPECT_TRUE(rir::win::window_input_active());
}

TEST_F(WindowModes, ClosingTheDriverAsksNothing) {
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    _GrCloseVideoDriver();
    EXPECT_EQ(host.questions(), 0);
    EXPECT_FALSE(rir::win::window_input_active());
}

TEST_F(WindowModes, CloseAnsweredYesEndsTheProcessWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            host.answer_yes = true;
            host.send({rir::win::WM_CLOSE, 0, 0});
            host.wait_for([] { return false; }); // the process ends before this
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

// Yes in the close box while the program thread saves the picture: the
// process ends once the save is done, with the new picture whole and no
// file of the save left behind. All of it runs in a child process, whose
// window thread is started there.
class CloseDuringSave : public ModeState {
  protected:
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool save_in_progress() const {
        for (const std::string &name : files())
            if (name.rfind(".replace.", 0) == 0) return true;
        return false;
    }

    // The child's part; its exit status says how it went.
    [[noreturn]] void save_and_close(const std::string &picture) {
        FakeHost host;
        host.answer_yes = true;
        std::atomic<bool> asking{false};
        host.before_answer = [&] {
            asking = true;
            // The answer comes while a save has its new file open.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!save_in_progress())
                if (std::chrono::steady_clock::now() > deadline) return;
            std::ofstream(dir_ / "answered during the save");
        };
        rir::win::use_host(&host);
        if (GrSetDriver("win32") != 1 || GrSetMode(9, width, height, 256) != 1) _exit(2);
        // Noise, which takes a while to encode.
        const GrContext &screen = GrContextInfo->screen;
        std::mt19937 noise(3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                screen.gc_baseaddr[0][y * screen.gc_lineoffset + x] =
                    static_cast<char>(noise() % 16);
        if (GrSaveContextToPng(nullptr, picture.c_str()) != 0) _exit(3); // the old picture
        GrFilledBox(0, 0, 0, 0, 15);
        host.send({rir::win::WM_CLOSE, 0, 0});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!asking)
            if (std::chrono::steady_clock::now() > deadline) _exit(6);
        if (GrSaveContextToPng(nullptr, picture.c_str()) != 0) _exit(4);
        host.wait_for([] { return false; }); // the process ends before this
        _exit(5);
    }

    static constexpr int width = 1280, height = 1024;
    ScratchDir dir_{"close_during_save_"};
};

TEST_F(CloseDuringSave, YesWaitsForTheSaveToFinish) {
    const std::filesystem::path picture = dir_ / "picture.png";
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) save_and_close(picture);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(files(), (std::vector<std::string>{"answered during the save", "picture.png"}));
    const Picture pic = read_png(picture);
    ASSERT_EQ(pic.width, static_cast<uint32_t>(width));
    ASSERT_EQ(pic.height, static_cast<uint32_t>(height));
    EXPECT_EQ(pic.at(0, 0), (Rgb{255, 255, 255})); // the new picture
}

} // namespace
