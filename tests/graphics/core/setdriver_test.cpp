// Driver choice: the RIR20DRV setting (keys, values, names, options),
// detection, and closing the driver.
#include "modes_fixture.h"
#include "scratch_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One row per setting string: what GrSetDriver should return (1 only when the memory driver ends
// up installed), then the graphics and text default width, height and colour count expected
// afterwards.
struct SettingCase {
    const char *setting;
    int result;
    int gw, gh;
    GrColor gc;
    int tw, th;
    GrColor tc;
};

// Untouched defaults are 640 x 480 x 16 (graphics) and 80 x 25 x 16 (text).
const SettingCase setting_cases[] = {
    {"memory gw 800 gh 600 gc 64K", 1, 800, 600, 65536, 80, 25, 16},
    {"GW 1024 Gh 768 nc 1m MeMoRy", 1, 1024, 768, 1048576, 80, 25, 16},
    {"memory tw 132 th 43 tc 2k", 1, 640, 480, 16, 132, 43, 2048},
    {"  memory\tgw 320  ", 1, 320, 480, 16, 80, 25, 16},
    {"memory::some-options gh 200", 1, 640, 200, 16, 80, 25, 16},
    {"nosuch memory", 1, 640, 480, 16, 80, 25, 16},
    // "%ld" reads the leading number and ignores what follows it.
    {"memory gw 800px tc 256colours", 1, 800, 480, 16, 80, 25, 256},
    // Junk values: not a number, negative, too big for the field.
    {"memory gw abc gh -5 gc 4096M tc 99999999999 tw 3000000000", 1, 640, 480, 16, 80, 25, 16},
    // A unit that takes the count past 32 bits, also when the number alone
    // fills a long; the largest count that fits is kept.
    {"memory gc 9223372036854775807M nc 4194304k tc 4194303k", 1, 640, 480, 16, 80, 25,
     4294966272u},
    // A key takes the next token whatever it is, so "gh" is gw's (junk) value.
    {"memory gw gh 600", 0, 640, 480, 16, 80, 25, 16},
    {"memory gw", 1, 640, 480, 16, 80, 25, 16},
    // Keys are applied even when no driver is found.
    {"gw 800 nosuch", 0, 800, 480, 16, 80, 25, 16},
    {"memory:x", 0, 640, 480, 16, 80, 25, 16},
    {"memor", 0, 640, 480, 16, 80, 25, 16},
    // No name: detection, and the memory driver cannot detect itself.
    {"", 0, 640, 480, 16, 80, 25, 16},
    {"gw 800 gh 600", 0, 800, 600, 16, 80, 25, 16},
};

// Gives each parameterised case a readable name; a tab is printed as the two characters backslash
// and t so the whitespace case stays on one line.
void PrintTo(const SettingCase &c, std::ostream *os) {
    *os << '"';
    for (const char *p = c.setting; *p; ++p) *os << (*p == '\t' ? "\\t" : std::string(1, *p));
    *os << '"';
}

class SetDriverSetting : public ModeState, public ::testing::WithParamInterface<SettingCase> {};

// Each case sets up a fresh fixture and checks all six defaults even when the result is 0, because
// keys are applied before and apart from finding a driver; for example "gw 800 nosuch" returns 0
// yet leaves the graphics width at 800.
TEST_P(SetDriverSetting, SetsDefaultsAndChoosesDriver) {
    const SettingCase &c = GetParam();
    EXPECT_EQ(GrSetDriver(c.setting), c.result);
    // The installed driver is the memory driver exactly when the call succeeded, and no driver at
    // all when it failed.
    EXPECT_EQ(GrDriverInfo->video_driver, c.result ? &_GrDriverMEM : nullptr);
    EXPECT_EQ(GrDriverInfo->default_graphics_width, c.gw);
    EXPECT_EQ(GrDriverInfo->default_graphics_height, c.gh);
    EXPECT_EQ(GrDriverInfo->default_graphics_colors, c.gc);
    EXPECT_EQ(GrDriverInfo->default_text_width, c.tw);
    EXPECT_EQ(GrDriverInfo->default_text_height, c.th);
    EXPECT_EQ(GrDriverInfo->default_text_colors, c.tc);
}

INSTANTIATE_TEST_SUITE_P(Settings, SetDriverSetting, ::testing::ValuesIn(setting_cases));

using SetDriver = ModeState;

// A null setting makes GrSetDriver read RIR20DRV from the environment, so the same keys apply;
// "64K" gives 65536 colours.
TEST_F(SetDriver, ReadsEnvironmentWhenGivenNull) {
    setenv("RIR20DRV", "memory gw 800 gh 600 gc 64K", 1);
    EXPECT_EQ(GrSetDriver(nullptr), 1);
    EXPECT_EQ(GrDriverInfo->video_driver, &_GrDriverMEM);
    EXPECT_EQ(GrDriverInfo->default_graphics_width, 800);
    EXPECT_EQ(GrDriverInfo->default_graphics_height, 600);
    EXPECT_EQ(GrDriverInfo->default_graphics_colors, 65536u);

    // With the variable gone and the driver closed, a null setting falls back to detection, and
    // the memory driver cannot detect itself, so the result is 0.
    unsetenv("RIR20DRV");
    _GrCloseVideoDriver();
    EXPECT_EQ(GrSetDriver(nullptr), 0);
}

// A name token of "memory::" plus 200 characters is refused outright, and no driver is installed.
TEST_F(SetDriver, OverlongTokensAreRefused) {
    const std::string long_name = "memory::" + std::string(200, 'o');
    EXPECT_EQ(GrSetDriver(long_name.c_str()), 0);
    EXPECT_EQ(GrDriverInfo->video_driver, nullptr);

    // The gw value is 100 zeros followed by 800, too long to be read, so the width keeps its 640
    // default; "0000600" is short enough and gives 600; the setting as a whole still succeeds.
    const std::string long_value = "memory gw " + std::string(100, '0') + "800 gh 0000600";
    EXPECT_EQ(GrSetDriver(long_value.c_str()), 1);
    EXPECT_EQ(GrDriverInfo->default_graphics_width, 640);
    EXPECT_EQ(GrDriverInfo->default_graphics_height, 600);
}

// State shared with recording_init: the last option string it received, how often it ran, and what
// it returns.
std::string init_options;
int init_calls;
int init_result;

// Put in place of the memory driver's init: it copies the option string, counts the call, and
// returns init_result, so a test can make initialisation fail.
int recording_init(const char *options) {
    init_options = options;
    ++init_calls;
    return init_result;
}

// Put in place of the memory driver's detect, so detection finds the memory driver.
int always_detected() {
    return 1;
}

// The options are everything after the first "::" of the name token, kept verbatim including later
// colons; the name matches without regard to case, and both "memory::" and plain "memory" pass an
// empty string.
TEST_F(SetDriver, PassesOptionStringToInit) {
    _GrDriverMEM.init = recording_init;
    init_result = 1;
    struct {
        const char *setting;
        const char *options;
    } cases[] = {
        {"memory::fast", "fast"},
        {"MEMORY::a:b::c gw 800", "a:b::c"},
        {"memory::", ""},
        {"memory", ""},
    };
    for (const auto &c : cases) {
        // Both values are reset before each case; the "unset" marker shows that init really
        // received the expected options.
        init_calls = 0;
        init_options = "unset";
        EXPECT_EQ(GrSetDriver(c.setting), 1) << c.setting;
        EXPECT_EQ(init_calls, 1) << c.setting;
        EXPECT_EQ(init_options, c.options) << c.setting;
    }
}

// The first call installs the memory driver with its own init; the second call's init returns 0,
// after which no driver is left installed, not even the earlier one.
TEST_F(SetDriver, FailedInitLeavesNoDriver) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    _GrDriverMEM.init = recording_init;
    init_result = 0;
    EXPECT_EQ(GrSetDriver("memory"), 0);
    EXPECT_EQ(GrDriverInfo->video_driver, nullptr);
}

// An empty name before "::" asks for detection; with detect forced to answer, the memory driver is
// chosen, its init gets "opts", and the tw key still applies.
TEST_F(SetDriver, DetectionInstallsADriverThatAnswers) {
    _GrDriverMEM.detect = always_detected;
    _GrDriverMEM.init = recording_init;
    init_result = 1;
    EXPECT_EQ(GrSetDriver("::opts tw 100"), 1);
    EXPECT_EQ(GrDriverInfo->video_driver, &_GrDriverMEM);
    EXPECT_EQ(init_options, "opts");
    EXPECT_EQ(GrDriverInfo->default_text_width, 100);
}

// Setting an 8-bit mode switches the context frame driver to RAM8; closing the driver forgets it
// and puts the text frame driver back.
TEST_F(SetDriver, CloseInstallsTextFrameDriverAndForgetsDriver) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(9, 64, 32, 256), 1);
    ASSERT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameRAM8);
    _GrCloseVideoDriver();
    EXPECT_EQ(GrDriverInfo->video_driver, nullptr);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameText);
}

// Installing a driver again closes the old one, which frees the frame of the
// mode in force: nothing may reach that frame afterwards.
class DriverAgain : public SetDriver {
  protected:
    // The order matters: install, set a 64 x 48 mode, cut a 10 x 10 sub-context out of the screen,
    // then install again, which closes the first driver and frees the frame that old_sub points
    // into.
    void SetUp() override {
        SetDriver::SetUp();
        ASSERT_EQ(GrSetDriver("memory"), 1);
        ASSERT_EQ(GrSetMode(9, 64, 48, 256), 1);
        old_sub = GrCreateSubContext(0, 0, 10, 10, nullptr, &sub_record);
        ASSERT_NE(old_sub, nullptr);
        ASSERT_EQ(GrSetDriver("memory"), 1);
    }
    // Storage for the sub-context record; it lives as long as the fixture, so old_sub still points
    // at a GrContext after its frame is gone.
    GrContext sub_record;
    GrContext *old_sub = nullptr;
};

// Both the screen and the current context lose their base address, so clearing, drawing on the
// current context, or drawing through old_sub each exit with code 1 and the before-mode-set
// message; EXPECT_EXIT runs each attempt in a child process.
TEST_F(DriverAgain, ScreenAndCurrentContextGoBackToBeforeAnyModeSet) {
    EXPECT_EQ(GrContextInfo->screen.gc_baseaddr[0], nullptr);
    EXPECT_EQ(GrContextInfo->current.gc_baseaddr[0], nullptr);
    const char *before = "RIR Error: graphics operation attempted before mode set\n";
    EXPECT_EXIT(GrClearScreen(0), ::testing::ExitedWithCode(1), before);
    EXPECT_EXIT((GrSetContext(nullptr), GrFilledBox(0, 0, 5, 5, 1)), ::testing::ExitedWithCode(1),
                before);
    EXPECT_EXIT((GrSetContext(old_sub), GrHLine(0, 5, 0, 1)), ::testing::ExitedWithCode(1), before);
}

// With errors made non-fatal, saving old_sub fails with -1, drawing and clearing return normally,
// and reading a scanline through it gives null.
TEST_F(DriverAgain, OldSubContextReachesNoMemory) {
    _GrDriverInfo.errors_fatal = 0;
    ScratchDir dir("driver_again");
    EXPECT_EQ(GrSaveContextToPng(old_sub, (dir.path() / "old.png").c_str()), -1);
    GrSetContext(old_sub);
    GrFilledBox(0, 0, 10, 10, 1);
    EXPECT_EQ(GrGetScanlineC(old_sub, 0, 5, 0), nullptr);
    GrClearScreen(0);
}

// Even after a new mode is set, old_sub stays detached from the new screen: selecting it leaves
// the frame driver undefined, reads give null, and saving gives -1.
TEST_F(DriverAgain, OldSubContextStaysOffTheNextScreen) {
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    _GrDriverInfo.errors_fatal = 0;
    GrSetContext(old_sub);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameUndef);
    GrFilledBox(0, 0, 10, 10, 1);
    EXPECT_EQ(GrGetScanlineC(old_sub, 0, 5, 0), nullptr);
    ScratchDir dir("driver_again");
    EXPECT_EQ(GrSaveContextToPng(old_sub, (dir.path() / "old.png").c_str()), -1);

    // A sub-context made after the new mode works: the box from (0,0) to (1,0) in colour 7 covers
    // x 0 and 1 of row 0, so reading x 0 to 2 gives 7 at index 1 and 0 at index 2.
    GrContext new_record;
    GrContext *new_sub = GrCreateSubContext(0, 0, 10, 10, nullptr, &new_record);
    ASSERT_NE(new_sub, nullptr);
    GrSetContext(new_sub);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.mode, GR_frameRAM8);
    GrFilledBox(0, 0, 1, 0, 7);
    const GrColor *row = GrGetScanlineC(new_sub, 0, 2, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[1], 7u);
    EXPECT_EQ(row[2], 0u);
}

// Runs after the close registered by the first installation (atexit order is
// last in, first out), so it sees whether that close ran.
void report_driver_at_exit() {
    // _exit ends the process at once, skipping any remaining handlers; code 3 means the close
    // already ran and cleared the driver, 2 means it did not.
    _exit(GrDriverInfo->video_driver ? 2 : 3);
}

// The threadsafe style re-executes the test binary for the child, so the child starts with no
// earlier installation; code 4 separates a failed install from the two outcomes that
// report_driver_at_exit gives.
TEST_F(SetDriver, FirstInstallationRegistersCloseAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(report_driver_at_exit);
            if (GrSetDriver("memory") != 1) _exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
