// pcaview in a real window: an X server of the test's own (Xvfb), keys
// pressed with xdotool, the window's content read back with ImageMagick's
// import and compared pixel by pixel with the picture that 's' saved.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "graphics/core/png_picture.h"
#include "graphics/win/probe_process.h"
#include "scratch_dir.h"
#include "x_server.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Standard output of a shell command, and whether it ended with status 0.
struct CommandResult {
    bool ok = false;
    std::string out;
};

CommandResult command(const std::string &line) {
    CommandResult r;
    FILE *p = popen(line.c_str(), "r");
    if (!p) return r;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) r.out.append(chunk, n);
    r.ok = pclose(p) == 0;
    return r;
}

// Polls `ready` until it holds or `limit` has passed.
template <typename Ready>
bool wait_until(Ready ready, Clock::duration limit = std::chrono::seconds(30)) {
    const auto deadline = Clock::now() + limit;
    while (!ready()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class WindowPicture : public ::testing::TestWithParam<const char *> {};

TEST_P(WindowPicture, IsTheSavedPicture) {
    if (!fs::exists("/usr/bin/Xvfb") || !fs::exists("/usr/bin/xdotool") ||
        !fs::exists("/usr/bin/import"))
        GTEST_SKIP() << "needs xvfb, xdotool and imagemagick (make test installs them)";
    XServer x("1600x1200x24");
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string env = "DISPLAY=" + x.display() + " ";

    ScratchDir dir("pcaview_x11_test_");
    fs::copy_file(fs::path(TEST_FIXTURES_DIR) / "four.eig", dir / "four.eig");
    const int null = open("/dev/null", O_RDONLY);
    ProbeProcess pcaview({PCAVIEW_BINARY, GetParam(), "four.eig"}, null,
                         {"DISPLAY=" + x.display(), "RIR20DRV"}, dir.path());
    close(null);

    std::string window;
    ASSERT_TRUE(wait_until([&] {
        CommandResult r = command(env + "xdotool search --onlyvisible --name '^RIR$' 2>/dev/null");
        window = r.out.substr(0, r.out.find('\n'));
        return r.ok && !window.empty();
    })) << "no window: "
        << (pcaview.wait_exit(1), pcaview.error());

    // Keys pressed before the program waits for one are dropped when its
    // input starts, so a key is pressed again until it has had its effect.
    const fs::path saved = dir / "four.png";
    ASSERT_TRUE(wait_until([&] {
        command(env + "xdotool key --window " + window + " s 2>/dev/null");
        return wait_until([&] { return fs::exists(saved); }, std::chrono::milliseconds(500));
    })) << "s saved no picture";
    const Picture want = read_png(saved);

    // The same file is drawn again after the save: the window shows the
    // saved picture once that drawing has reached it.
    const fs::path shot = dir / "window.png";
    Picture seen;
    const bool same = wait_until([&] {
        if (!command(env + "import -window " + window + " " + shot.string() + " 2>/dev/null").ok)
            return false;
        seen = read_png(shot);
        return seen.width == want.width && seen.height == want.height && seen.rgb == want.rgb;
    });
    EXPECT_TRUE(same) << "window " << seen.width << " x " << seen.height << ", picture "
                      << want.width << " x " << want.height;

    // Escape ends the run, normally, and takes the window away.
    int status = -1;
    EXPECT_TRUE(wait_until([&] {
        command(env + "xdotool key --window " + window + " Escape 2>/dev/null");
        status = pcaview.wait_exit(1);
        return status != -1 || pcaview.signalled();
    })) << "Escape did not end the run";
    EXPECT_EQ(status, 0) << pcaview.error();
    EXPECT_TRUE(
        command(env + "xdotool search --onlyvisible --name '^RIR$' 2>/dev/null").out.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowPicture, ::testing::Values("-g3", "-g6"),
                         [](const auto &test) { return std::string(test.param + 1); });

} // namespace
