// The mouse of int86 (interrupt 0x33) in a real window: an X server of the
// test's own with a window manager, the mouse probe answering commands on
// its standard input, and the pointer moved and its buttons pressed with
// xdotool. The window shows each picture pixel as a scale x scale block and
// the mouse speaks in picture pixels, so every case runs unscaled and at
// scale 2. Every wait is for a condition, with a deadline.
#include "probe_process.h"
#include "x_commands.h"
#include "x_desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

struct Mouse {
    int x = -1, y = -1, buttons = -1;
    bool operator==(const Mouse &) const = default;
};

void PrintTo(const Mouse &m, std::ostream *os) {
    *os << m.x << "," << m.y << " buttons " << m.buttons;
}

class MouseWindow : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        // A probe that has died must fail the test, not end it by SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        desktop_ = std::make_unique<XDesktop>();
        const std::string fault = desktop_->start();
        ASSERT_TRUE(fault.empty()) << fault;
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    // Starts the probe at the scale of the parameter, checks what the reset
    // answered and waits until the window has its scaled size.
    void SetUp() override {
        scale_ = GetParam();
        int commands[2];
        ASSERT_EQ(pipe2(commands, O_CLOEXEC), 0);
        probe_ = std::make_unique<ProbeProcess>(
            std::vector<std::string>{MOUSEPROBE_BINARY}, commands[0],
            std::vector<std::string>{"DISPLAY=" + desktop_->display(),
                                     "RIR20DRV=scale " + std::to_string(scale_),
                                     "WAYLAND_DISPLAY"});
        close(commands[0]);
        to_probe_ = commands[1];
        ASSERT_TRUE(probe_->wait_for_line("reset ")) << probe_->error();
        unsigned ax = 0, bx = 0;
        ASSERT_EQ(std::sscanf(probe_->lines().back().c_str(), "reset %x %u %d %d", &ax, &bx,
                              &width_, &height_),
                  4);
        EXPECT_EQ(ax, 0xFFFFu) << "the mouse is not reported present";
        EXPECT_EQ(bx, 2u);
        ASSERT_TRUE(eventually([&] {
            window_ = first_word(run("xdotool search --onlyvisible --name '^RIR$'"));
            return !window_.empty() &&
                   client_size() == std::make_pair(width_ * scale_, height_ * scale_);
        })) << "no window of "
            << width_ * scale_ << " x " << height_ * scale_;
        // The reset put the mouse, and so the pointer, at the picture's 0,0.
        std::string where;
        EXPECT_TRUE(pointer_reaches(0, 0, where)) << where;
        EXPECT_EQ(mouse(), (Mouse{0, 0, 0}));
    }
    void TearDown() override {
        if (to_probe_ >= 0) {
            tell("quit");
            close(to_probe_);
            EXPECT_EQ(probe_->wait_exit(), 0) << probe_->error();
        }
    }

    void tell(const std::string &command) {
        const std::string line = command + "\n";
        ASSERT_EQ(write(to_probe_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    // Function 3, as the probe reports it.
    Mouse mouse() {
        tell("pos");
        Mouse m;
        if (probe_->wait_for_line("pos "))
            std::sscanf(probe_->lines().back().c_str(), "pos %d %d %d", &m.x, &m.y, &m.buttons);
        return m;
    }

    // Whether function 3 comes to report `want` within some seconds; the
    // last report in `seen`.
    bool mouse_becomes(const Mouse &want, Mouse &seen) {
        return eventually(
            [&] {
                seen = mouse();
                return seen == want;
            },
            10s);
    }

    // Puts the real pointer at window pixel (x, y) of the client area.
    void point_at(int x, int y) {
        run("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
            std::to_string(y));
    }

    static std::string first_word(const std::string &s) {
        return s.substr(0, s.find_first_of(" \n"));
    }

    // A number that xwininfo or xdotool prints after `name`; -1 without it.
    static int field(const std::string &text, const std::string &name) {
        const size_t at = text.find(name);
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size()));
    }

    std::pair<int, int> client_size() {
        const std::string info = run("xwininfo -id " + window_);
        return {field(info, "Width: "), field(info, "Height: ")};
    }

    // Whether the real pointer comes to the top left of picture pixel
    // (x, y) within some seconds; where it was seen last, and where the
    // client area is, in `where`.
    bool pointer_reaches(int x, int y, std::string &where) {
        return eventually(
            [&] {
                const std::string info = run("xwininfo -id " + window_);
                const int left = field(info, "Absolute upper-left X: ");
                const int top = field(info, "Absolute upper-left Y: ");
                const std::string pointer = run("xdotool getmouselocation --shell");
                where = "client area at " + std::to_string(left) + "," + std::to_string(top) +
                        ", pointer " + pointer;
                return field(pointer, "X=") == left + x * scale_ &&
                       field(pointer, "Y=") == top + y * scale_;
            },
            10s);
    }

    static std::unique_ptr<XDesktop> desktop_;
    std::unique_ptr<ProbeProcess> probe_;
    int to_probe_ = -1;
    int scale_ = 1, width_ = 0, height_ = 0;
    std::string window_;
};

std::unique_ptr<XDesktop> MouseWindow::desktop_;

TEST_P(MouseWindow, ReportsWherePointerIsInPicturePixels) {
    Mouse seen;
    // Odd window pixels: a picture pixel is any of its block.
    for (const auto &[x, y] : {std::pair{301, 151}, std::pair{17, 443}}) {
        point_at(x, y);
        EXPECT_TRUE(mouse_becomes({x / scale_, y / scale_, 0}, seen))
            << "pointer at window pixel " << x << "," << y << ", mouse " << seen.x << "," << seen.y
            << " buttons " << seen.buttons;
    }
}

TEST_P(MouseWindow, ReportsButtonsHeld) {
    point_at(100, 100);
    const Mouse at = {100 / scale_, 100 / scale_, 0};
    Mouse seen;
    ASSERT_TRUE(mouse_becomes(at, seen));
    // X buttons 1 and 3 are the left and right ones: bits 0 and 1.
    for (const auto &[button, bit] : {std::pair{"1", 1}, std::pair{"3", 2}}) {
        run(std::string("xdotool mousedown ") + button);
        EXPECT_TRUE(mouse_becomes({at.x, at.y, bit}, seen))
            << "button " << button << " held, buttons " << seen.buttons;
        run(std::string("xdotool mouseup ") + button);
        EXPECT_TRUE(mouse_becomes(at, seen))
            << "button " << button << " let go, buttons " << seen.buttons;
    }
}

// Function 4 moves the real pointer as well: a later move of the mouse
// starts from where the program put it.
TEST_P(MouseWindow, SetPositionIsReportedAndMovesThePointer) {
    point_at(10, 10);
    Mouse seen;
    ASSERT_TRUE(mouse_becomes({10 / scale_, 10 / scale_, 0}, seen));
    tell("set 200 100");
    ASSERT_TRUE(probe_->wait_for_line("set"));
    EXPECT_EQ(mouse(), (Mouse{200, 100, 0})) << "right after function 4";

    std::string where;
    EXPECT_TRUE(pointer_reaches(200, 100, where)) << where;
    EXPECT_EQ(mouse(), (Mouse{200, 100, 0})) << "once the pointer has moved";
}

TEST_P(MouseWindow, RangesClampThePosition) {
    point_at(10, 10);
    Mouse seen;
    ASSERT_TRUE(mouse_becomes({10 / scale_, 10 / scale_, 0}, seen));
    // Either order of the bounds is the same range.
    tell("xrange 100 200");
    ASSERT_TRUE(probe_->wait_for_line("xrange"));
    tell("yrange 60 50");
    ASSERT_TRUE(probe_->wait_for_line("yrange"));
    EXPECT_EQ(mouse(), (Mouse{100, 50, 0})) << "a pointer outside is brought in at once";

    struct Case {
        int x, y; // window pixels
        Mouse want;
    };
    const int s = scale_;
    for (const Case &c :
         {Case{300 * s, 55 * s, {200, 55, 0}}, Case{150 * s, 5 * s, {150, 50, 0}},
          Case{20 * s, 400 * s, {100, 60, 0}}, Case{120 * s, 52 * s, {120, 52, 0}}}) {
        point_at(c.x, c.y);
        EXPECT_TRUE(mouse_becomes(c.want, seen)) << "pointer at window pixel " << c.x << "," << c.y
                                                 << ", mouse " << seen.x << "," << seen.y;
    }
    tell("set 0 1000");
    ASSERT_TRUE(probe_->wait_for_line("set"));
    EXPECT_EQ(mouse(), (Mouse{100, 60, 0})) << "function 4 outside the range";
}

INSTANTIATE_TEST_SUITE_P(Scales, MouseWindow, ::testing::Values(1, 2),
                         [](const auto &scale) { return "scale" + std::to_string(scale.param); });

} // namespace
