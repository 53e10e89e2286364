// The window as a user meets it: an X server of the test's own (Xvfb) with a
// window manager (openbox), the key probe showing its picture in the window,
// keys typed with xdotool, the window read back with ImageMagick's import,
// and the window closed through the window manager. Every wait is for a
// condition, with a deadline.
#include "graphics/bgi/text_cells.h"
#include "graphics/core/png_picture.h"
#include "probe_process.h"
#include "scratch_dir.h"
#include "x_commands.h"
#include "x_desktop.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class Window : public ::testing::Test {
  protected:
    // One X server and window manager for all the tests here.
    static void SetUpTestSuite() {
        desktop_ = std::make_unique<XDesktop>();
        const std::string fault = desktop_->start();
        ASSERT_TRUE(fault.empty()) << fault;
        display_ = desktop_->display();
    }
    static void TearDownTestSuite() { desktop_.reset(); }

    // Starts the probe on a window of w x h and waits for its window; the
    // driver setting, if any, in RIR20DRV.
    void start_probe(int w, int h, const std::string &driver_setting = "",
                     const std::string &display = display_) {
        const int null = open("/dev/null", O_RDONLY);
        probe_ = std::make_unique<ProbeProcess>(
            std::vector<std::string>{KEYPROBE_BINARY, std::to_string(w), std::to_string(h)}, null,
            std::vector<std::string>{"DISPLAY=" + display,
                                     driver_setting.empty() ? "RIR20DRV"
                                                            : "RIR20DRV=" + driver_setting,
                                     "WAYLAND_DISPLAY"},
            dir_.path().string());
        close(null);
        ASSERT_TRUE(probe_->wait_for_line("ready")) << probe_->error();
        ASSERT_TRUE(eventually([&] {
            window_ = first_word(
                run("DISPLAY=" + display + " xdotool search --onlyvisible --name '^RIR$'"));
            return !window_.empty();
        }));
    }

    static std::string first_word(const std::string &s) {
        const size_t end = s.find_first_of(" \n");
        return s.substr(0, end);
    }

    // The client size of a window as the X server has it.
    static std::pair<int, int> client_size(const std::string &id,
                                           const std::string &display = display_) {
        const std::string info = run("DISPLAY=" + display + " xwininfo -id " + id);
        auto field = [&](const std::string &name) {
            const size_t at = info.find(name);
            return at == std::string::npos ? -1 : std::stoi(info.substr(at + name.size()));
        };
        return {field("Width: "), field("Height: ")};
    }

    void focus(const std::string &id) { run("timeout 10 xdotool windowactivate --sync " + id); }

    // Types keys into the probe's window and waits for the line it prints.
    void type(const std::string &keys, const std::string &expected_line) {
        focus(window_);
        run("xdotool key " + keys);
        EXPECT_TRUE(probe_->wait_for_line(expected_line)) << keys;
    }

    // The confirmation box names itself only in the window manager's title
    // property, which wmctrl reads.
    static std::string abort_box() {
        return first_word(run("wmctrl -l | awk '$NF == \"Abort\" { print $1 }'"));
    }

    static std::unique_ptr<XDesktop> desktop_;
    static std::string display_;
    ScratchDir dir_{"window_x11_"};
    std::unique_ptr<ProbeProcess> probe_;
    std::string window_;
};

std::unique_ptr<XDesktop> Window::desktop_;
std::string Window::display_;

class WindowSizes : public Window, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowSizes, ShowsThePictureAtTheModeSizeAndTakesKeys) {
    const auto [w, h] = GetParam();
    start_probe(w, h);
    EXPECT_TRUE(eventually([&] { return client_size(window_) == std::make_pair(w, h); }))
        << "client size " << client_size(window_).first << " x " << client_size(window_).second;

    type("s", "saved");
    const Picture saved = read_png(dir_ / "probe.png");
    ASSERT_EQ(saved.width, static_cast<uint32_t>(w));
    // What the window shows is the saved picture, pixel for pixel.
    const auto shot = dir_ / "shot.png";
    Picture shown;
    EXPECT_TRUE(eventually([&] {
        run("import -window " + window_ + " " + shot.string());
        shown = read_png(shot);
        return shown.width == saved.width && shown.height == saved.height && shown.rgb == saved.rgb;
    })) << "the window does not show the saved picture";

    type("ctrl+k", "key 11 state 4");
    type("Up", "key 328 state 0");
    type("Down", "key 336 state 0");
    type("F1", "key 315 state 0");
    type("alt+x", "key 301 state 8");
    type("shift+Right", "key 458 state 3");
    type("Escape", "key 27");
    EXPECT_EQ(probe_->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizes,
                         ::testing::Values(std::make_pair(640, 480), std::make_pair(1280, 1024)));

struct ScaleCase {
    int w, h;
    const char *driver_setting;
    int scale;
};

void PrintTo(const ScaleCase &c, std::ostream *os) {
    *os << c.w << " x " << c.h << " \"" << c.driver_setting << '"';
}

class WindowScales : public Window, public ::testing::WithParamInterface<ScaleCase> {};

// The screen is 1920 x 1200: 320 x 240 fits 2.5 times and so is scaled by
// itself, as far as 60 % of the screen allows.
TEST_P(WindowScales, ShowsEachPixelAsABlockAndSavesAtTheModeSize) {
    const ScaleCase c = GetParam();
    start_probe(c.w, c.h, c.driver_setting);
    const int n = c.scale;
    EXPECT_TRUE(eventually([&] {
        return client_size(window_) == std::make_pair(c.w * n, c.h * n);
    })) << "client size "
        << client_size(window_).first << " x " << client_size(window_).second;

    type("s", "saved");
    const Picture saved = read_png(dir_ / "probe.png");
    ASSERT_EQ(saved.width, static_cast<uint32_t>(c.w));
    ASSERT_EQ(saved.height, static_cast<uint32_t>(c.h));
    std::vector<unsigned char> magnified;
    for (int y = 0; y < c.h * n; ++y)
        for (int x = 0; x < c.w * n; ++x) {
            const size_t at = (static_cast<size_t>(y / n) * c.w + x / n) * 3;
            magnified.insert(magnified.end(), &saved.rgb[at], &saved.rgb[at] + 3);
        }
    const auto shot = dir_ / "shot.png";
    Picture shown;
    EXPECT_TRUE(eventually([&] {
        run("import -window " + window_ + " " + shot.string());
        shown = read_png(shot);
        return shown.rgb == magnified;
    })) << "the window does not show the saved picture magnified "
        << n << " times";

    // Keys are the same at any scale.
    type("Up", "key 328 state 0");
    type("Escape", "key 27");
    EXPECT_EQ(probe_->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowScales,
                         ::testing::Values(ScaleCase{640, 480, "scale 2", 2},
                                           ScaleCase{320, 240, "", 3}));

// A screen below 2.5 times the mode in one direction: no scale of itself.
TEST_F(Window, ASmallerScreenKeepsTheModeSize) {
    const XServer xvfb("1400x1100x24");
    ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
    const std::string &display = xvfb.display();

    start_probe(640, 480, "", display);
    EXPECT_TRUE(eventually([&] {
        return client_size(window_, display) == std::make_pair(640, 480);
    })) << "client size "
        << client_size(window_, display).first << " x " << client_size(window_, display).second;
    probe_.reset();
}

TEST_F(Window, ClosingAsksAndNoKeepsTheProgramYesEndsItWithStatusOne) {
    start_probe(320, 240);
    run("wmctrl -i -c " + window_);
    std::string box;
    ASSERT_TRUE(eventually([&] { return !(box = abort_box()).empty(); }));
    focus(box);
    run("xdotool key Escape"); // No
    ASSERT_TRUE(eventually([&] { return abort_box().empty(); }));
    type("x", "key 120");

    run("wmctrl -i -c " + window_);
    ASSERT_TRUE(eventually([&] { return !(box = abort_box()).empty(); }));
    focus(box);
    run("xdotool key Return"); // Yes
    EXPECT_EQ(probe_->wait_exit(), 1);
}

// A classic prompt and scanf with standard input on a terminal: the number
// is typed into the window, echoed there at the cursor after the prompt,
// Backspace taking back a digit, and Return ends the line.
TEST_F(Window, ScanfReadsALineTypedIntoTheWindowAndEchoesIt) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("RIR20DRV");
        unsetenv("WAYLAND_DISPLAY");
        if (chdir(dir_.path().c_str()) != 0) _exit(126);
        const std::string program = std::string(CLASSIC_BINARY_DIR) + "/classic_prompt";
        execl(program.c_str(), program.c_str(), "prompt.png", static_cast<char *>(nullptr));
        _exit(127);
    }
    // What the program prints on its terminal, until `enough` says so or
    // it ends (when reading the terminal fails).
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    const auto read_terminal = [&](const auto &enough) {
        while (!enough() && std::chrono::steady_clock::now() < deadline) {
            struct pollfd p = {terminal, POLLIN, 0};
            if (poll(&p, 1, 100) == 0) continue;
            char chunk[256];
            const ssize_t n = read(terminal, chunk, sizeof chunk);
            if (n <= 0) return;
            said.append(chunk, static_cast<size_t>(n));
        }
    };
    // The prompt is flushed when scanf starts to read: type only then.
    read_terminal([&] { return said.find("How many? ") != std::string::npos; });
    ASSERT_TRUE(eventually([&] {
        window_ = first_word(run("xdotool search --onlyvisible --name '^RIR$'"));
        return !window_.empty();
    }));
    focus(window_);
    run("xdotool key 4 2 3 BackSpace BackSpace 7 Return");
    read_terminal([] { return false; });
    close(terminal);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(said.find("scanf 1 n 47"), std::string::npos) << said;

    const Picture pic = read_png(dir_ / "prompt.png");
    const std::string row = "How many? 47"; // the 3 rubbed out
    for (int c = 1; c <= 20; ++c)
        EXPECT_TRUE(cell_holds(pic, c, 1, c <= static_cast<int>(row.size()) ? row[c - 1] : ' '));
    // Return moved the cursor to the next row, where nothing was typed.
    for (int c = 1; c <= 20; ++c) EXPECT_TRUE(cell_holds(pic, c, 2, ' '));
}

} // namespace
