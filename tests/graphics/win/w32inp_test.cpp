// Key input from window messages, through a fake host: the key tables for
// every modifier, characters, Alt with letters and digits, getch's two-part
// extended keys, the keyboard state byte, and a full queue.
#include "window_fixture.h"

#include <string>
#include <vector>

using namespace rir::win;

namespace {

// Sends msg with keys held, then a plain 'z': the next key read is msg's key,
// or 'z' when msg makes none.
GrKeyType key_of(FakeHost &host, Message msg, const std::vector<std::uint32_t> &held) {
    host.send(msg, held);
    host.send({WM_CHAR, 'z', 0}, held);
    const GrKeyType key = GrKeyRead();
    if (key != 'z') {
        EXPECT_EQ(GrKeyRead(), 'z');
    }
    return key;
}

using KeyInput = WindowDriver;

// Rows of the extended-key tables: virtual key, then the code plain, with
// Shift, with Ctrl and with Alt (0: no key).
struct KeyRow {
    const char *name;
    std::uint32_t vk;
    GrKeyType plain, shift, ctrl, alt;
};

const KeyRow key_rows[] = {
    {"Page Up", VK_PRIOR, 0x149, 0x1BA, 0x184, 0x1C6},
    {"Page Down", VK_NEXT, 0x151, 0x1BB, 0x176, 0x1C7},
    {"End", VK_END, 0x14F, 0x1B9, 0x175, 0x1C5},
    {"Home", VK_HOME, 0x147, 0x1B8, 0x177, 0x1C4},
    {"Left", VK_LEFT, 0x14B, 0x1CB, 0x173, 0x1BD},
    {"Up", VK_UP, 0x148, 0x1C8, 0x18D, 0x1BC},
    {"Right", VK_RIGHT, 0x14D, 0x1CA, 0x174, 0x1C0},
    {"Down", VK_DOWN, 0x150, 0x1C9, 0x191, 0x1C1},
    {"Insert", VK_INSERT, 0x152, 0x1B7, 0x192, 0x1C2},
    {"Delete", VK_DELETE, 0x153, 0, 0x193, 0x1C3},
    {"F1", 0x70, 0x13B, 0x154, 0x15E, 0x168},
    {"F2", 0x71, 0x13C, 0x155, 0x15F, 0x169},
    {"F3", 0x72, 0x13D, 0x156, 0x160, 0x16A},
    {"F4", 0x73, 0x13E, 0x157, 0x161, 0x16B},
    {"F5", 0x74, 0x13F, 0x158, 0x162, 0x16C},
    {"F6", 0x75, 0x140, 0x159, 0x163, 0x16D},
    {"F7", 0x76, 0x141, 0x15A, 0x164, 0x16E},
    {"F8", 0x77, 0x142, 0x15B, 0x165, 0x16F},
    {"F9", 0x78, 0x143, 0x15C, 0x166, 0x170},
    {"F10", 0x79, 0x144, 0x15D, 0x167, 0x171},
    {"F11", 0x7A, 0x185, 0x187, 0x189, 0x18B},
    {"F12", 0x7B, 0x186, 0x188, 0x18A, 0x18C},
};

TEST_F(KeyInput, ExtendedKeysForEveryModifier) {
    open_window_with_input();
    for (const KeyRow &row : key_rows) {
        auto expect = [](GrKeyType code) { return code ? code : GrKeyType{'z'}; };
        EXPECT_EQ(key_of(host, {WM_KEYDOWN, row.vk, 0}, {}), expect(row.plain)) << row.name;
        EXPECT_EQ(key_of(host, {WM_KEYDOWN, row.vk, 0}, {VK_SHIFT}), expect(row.shift))
            << "Shift+" << row.name;
        EXPECT_EQ(key_of(host, {WM_KEYDOWN, row.vk, 0}, {VK_CONTROL}), expect(row.ctrl))
            << "Ctrl+" << row.name;
        EXPECT_EQ(key_of(host, {WM_SYSKEYDOWN, row.vk, 0}, {VK_MENU}), expect(row.alt))
            << "Alt+" << row.name;
        // Alt comes before Ctrl, and Ctrl before Shift.
        EXPECT_EQ(key_of(host, {WM_SYSKEYDOWN, row.vk, 0}, {VK_MENU, VK_CONTROL, VK_SHIFT}),
                  expect(row.alt))
            << "Alt+Ctrl+Shift+" << row.name;
        EXPECT_EQ(key_of(host, {WM_KEYDOWN, row.vk, 0}, {VK_CONTROL, VK_SHIFT}), expect(row.ctrl))
            << "Ctrl+Shift+" << row.name;
    }
}

struct CharCase {
    const char *name;
    Message msg;
    std::vector<std::uint32_t> held;
    GrKeyType key; // 'z': none
    int state;
};

const CharCase char_cases[] = {
    {"S", {WM_CHAR, 'S', 0}, {VK_SHIFT}, 'S', 3},
    {"s", {WM_CHAR, 's', 0}, {}, 's', 0},
    {"Escape", {WM_CHAR, 27, 0}, {}, 27, 0},
    {"Ctrl+K", {WM_CHAR, 11, 0}, {VK_CONTROL}, 11, 4},
    {"Alt+X", {WM_SYSCHAR, 'x', 0}, {VK_MENU}, 0x12D, 8},
    {"Alt+Shift+X", {WM_SYSCHAR, 'X', 0}, {VK_MENU, VK_SHIFT}, 0x12D, 11},
    {"Alt+A", {WM_SYSCHAR, 'a', 0}, {VK_MENU}, 0x11E, 8},
    {"Alt+0", {WM_SYSCHAR, '0', 0}, {VK_MENU}, 0x181, 8},
    {"Alt+9", {WM_SYSCHAR, '9', 0}, {VK_MENU}, 0x180, 8},
    {"Alt+- is no key", {WM_SYSCHAR, '-', 0}, {VK_MENU}, 'z', 8},
    {"system character without Alt", {WM_SYSCHAR, 'x', 0}, {}, 'z', 0},
    {"Caps Lock and Insert held", {WM_CHAR, 'q', 0}, {VK_CAPITAL, VK_INSERT}, 'q', 64 | 128},
    {"Scroll and Num Lock held", {WM_CHAR, 'q', 0}, {VK_SCROLL, VK_NUMLOCK}, 'q', 16 | 32},
    {"a key that types nothing", {WM_KEYDOWN, 'A', 0}, {}, 'z', 0},
};

TEST_F(KeyInput, CharactersAndAltCombinationsWithTheirState) {
    open_window_with_input();
    for (const CharCase &c : char_cases) {
        EXPECT_EQ(key_of(host, c.msg, c.held), c.key) << c.name;
        EXPECT_EQ(GrKeyStat(), c.state) << c.name;
        EXPECT_EQ(getkbstat(), c.state) << c.name;
    }
}

TEST_F(KeyInput, GetchGivesAnExtendedKeyInTwoParts) {
    open_window_with_input();
    host.send({WM_KEYDOWN, 0x70, 0}); // F1
    host.send({WM_CHAR, 'a', 0});
    EXPECT_EQ(getch(), 0);
    // The scan code waits as a key does, so a loop on kbhit takes it now.
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(getch(), 59);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(KeyInput, MouseAndCommandEventsDoNotEndAKeyRead) {
    open_window_with_input();
    host.send({WM_MOUSEMOVE, 0, 20 << 16 | 10});
    host.send({WM_LBUTTONDOWN, 0, 20 << 16 | 10});
    host.send({WM_LBUTTONUP, 0, 20 << 16 | 10});
    host.send({WM_MOUSEWHEEL, static_cast<std::uint64_t>(120) << 16, 0});
    host.send({WM_COMMAND, 7, 0});
    host.send({WM_CHAR, 'k', 0});
    EXPECT_EQ(GrKeyRead(), 'k');
}

TEST_F(KeyInput, KeyPressedSeesAWaitingKeyUntilItIsRead) {
    open_window_with_input();
    EXPECT_EQ(kbhit(), 0);
    host.send({WM_CHAR, 'a', 0});
    ASSERT_TRUE(host.wait_idle());
    EXPECT_NE(GrKeyPressed(), 0);
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(GrKeyPressed(), 0);
}

TEST_F(KeyInput, AFullQueueLosesItsOldestRecords) {
    open_window_with_input();
    for (int i = 0; i < 130; ++i) host.send({WM_CHAR, static_cast<std::uint64_t>(1000 + i), 0});
    ASSERT_TRUE(host.wait_idle());
    EXPECT_EQ(GrKeyRead(), 1002);
    EXPECT_EQ(GrKeyRead(), 1003);
}

TEST_F(KeyInput, TheEventWaitReportsButtonsAndPosition) {
    open_window_with_input();
    host.send({WM_RBUTTONDOWN, 0, 33 << 16 | 44});
    GrEvent ev;
    GrMouseGetEventT(GR_M_RIGHT_DOWN, &ev, 5000);
    EXPECT_EQ(ev.kind & GR_M_RIGHT_DOWN, GR_M_RIGHT_DOWN);
    EXPECT_EQ(ev.x, 44);
    EXPECT_EQ(ev.y, 33);
    EXPECT_EQ(ev.buttons, 2);
    // Nothing more comes: a timed wait ends with a made-up event.
    GrMouseGetEventT(GR_M_KEYPRESS, &ev, 20);
    EXPECT_EQ(ev.kind, 0);
    EXPECT_EQ(ev.delta_time, -1);
}

// Input is set up at its first use, which puts the pointer in the middle;
// a program that put the pointer before any read must find it there.
TEST_F(KeyInput, APointerPutBeforeTheFirstReadStaysThere) {
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    _GrMouseMoveTo(5, 6);
    int x = -1, y = -1, buttons = -1;
    ASSERT_EQ(_GrMousePointer(&x, &y, &buttons), 1);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(buttons, 0);
}

// Keys typed ahead wait for the next key call, with a mouse and without
// one; only a mode set empties the queues.
class TypeAhead : public WindowDriver, public ::testing::WithParamInterface<bool> {};

TEST_P(TypeAhead, AModeSetDropsOnlyWhatWasTypedBeforeIt) {
    host.mouse = GetParam();
    open_window_with_input();
    host.send({WM_CHAR, 'a', 0});
    ASSERT_TRUE(host.wait_idle());
    ASSERT_EQ(GrSetMode(9, 320, 240, 256), 1);
    host.send({WM_CHAR, 'b', 0});
    ASSERT_TRUE(host.wait_idle());
    ASSERT_NE(kbhit(), 0);
    EXPECT_EQ(GrKeyRead(), 'b');
}

TEST_P(TypeAhead, KeysTypedBetweenReadsWait) {
    host.mouse = GetParam();
    open_window_with_input();
    host.send({WM_CHAR, 'a', 0});
    EXPECT_EQ(GrKeyRead(), 'a');
    host.send({WM_CHAR, 'b', 0});
    host.send({WM_KEYDOWN, VK_UP, 0});
    ASSERT_TRUE(host.wait_idle());
    ASSERT_NE(kbhit(), 0);
    EXPECT_EQ(GrKeyRead(), 'b');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
}

std::string mouse_or_not(const ::testing::TestParamInfo<bool> &p) {
    return p.param ? "mouse" : "no_mouse";
}

INSTANTIATE_TEST_SUITE_P(Mouse, TypeAhead, ::testing::Bool(), mouse_or_not);

TEST_F(KeyInput, KeysTypedAfterTheFirstModeSetWaitForTheFirstKeyCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, where input was never started.
    EXPECT_EXIT(
        {
            if (GrSetMode(9, 640, 480, 256) != 1) std::exit(2);
            host.send({WM_CHAR, 'a', 0});
            host.wait_idle();
            std::exit(kbhit() && GrKeyRead() == 'a' ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(KeyInput, KeyMessagesAreDroppedWhileNoQueueExists) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, where input was never started.
    EXPECT_EXIT(
        {
            host.send({WM_CHAR, 'a', 0});
            host.wait_idle();
            std::exit(_W32EventQueue == nullptr && _W32EventQueueLength == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The DOS runtime's keyboard port sees the last key press before the
// program reads it, and its status port the display's refresh rate while
// the window takes input.
TEST_F(KeyInput, LastKeyPressedIsSeenBeforeItIsRead) {
    open_window_with_input();
    host.send({WM_CHAR, 'q', 0});
    host.send({WM_KEYDOWN, VK_UP, 0});
    ASSERT_TRUE(host.wait_idle());
    EXPECT_EQ(_GrLastKeyPressed(), 0x148);
    EXPECT_EQ(GrKeyRead(), 'q');
    EXPECT_EQ(_GrLastKeyPressed(), 0x148);
}

TEST_F(KeyInput, RefreshRateIsTheDisplaysWhileTheWindowTakesInput) {
    host.refresh = 75;
    open_window_with_input();
    EXPECT_EQ(_GrWindowRefreshRate(), 75);
}

} // namespace
