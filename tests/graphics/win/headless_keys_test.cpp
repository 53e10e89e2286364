// Key reads without a window, as a user meets them: the key probe run with
// the memory driver and keys on standard input (a pipe, or a terminal), and
// with no mode at all.
#include "probe_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

const std::vector<std::string> memory_driver = {"RIR20DRV=memory", "DISPLAY", "WAYLAND_DISPLAY"};

// The key codes that the probe printed, in order.
std::vector<int> keys_printed(ProbeProcess &probe) {
    std::vector<int> keys;
    for (const std::string &line : probe.lines())
        if (line.rfind("key ", 0) == 0) keys.push_back(std::stoi(line.substr(4)));
    return keys;
}

// Runs the probe with `input` on a pipe that then ends.
std::vector<int> keys_from_pipe(const std::string &input, const std::vector<std::string> &args,
                                const std::string &dir = ".") {
    int in[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    ProbeProcess probe(args, in[0], memory_driver, dir);
    close(in[0]);
    EXPECT_EQ(probe.wait_exit(), 0) << probe.error();
    return keys_printed(probe);
}

struct PipeCase {
    const char *name;
    std::string input;
    std::vector<int> keys; // the probe stops at Escape (27) or Return (13)
};

void PrintTo(const PipeCase &c, std::ostream *os) {
    *os << c.name;
}

const PipeCase pipe_cases[] = {
    {"bytes, then the end as Return", "aS\x0b", {'a', 'S', 11, 13}},
    {"nothing at all", "", {13}},
    {"cursor keys",
     "\033[A\033[B\033[C\033[D\033[H\033[F\033OA\033OH",
     {328, 336, 333, 331, 327, 335, 328, 327, 13}},
    {"editing keys",
     "\033[5~\033[6~\033[2~\033[3~\033[1~\033[4~\033[7~\033[8~",
     {329, 337, 338, 339, 327, 335, 327, 335, 13}},
    {"function keys",
     "\033OP\033OQ\033OR\033OS\033[15~\033[17~\033[18~\033[19~\033[20~\033[21~\033[23~\033[24~",
     {315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 389, 390, 13}},
    {"linux console function keys", "\033[[A\033[[E", {315, 319, 13}},
    {"modifiers", "\033[1;5A\033[1;2C\033[1;3B\033[5;5~\033[1;2P", {397, 458, 449, 388, 340, 13}},
    {"Shift+Delete is no key", "\033[3;2~x", {'x', 13}},
    {"unknown sequences are skipped", "\033[9Z\033[99~y", {'y', 13}},
    {"private parameter bytes are read with their sequence", "\033[?25h\033[>1;2m\033[=5cz",
     {'z', 13}},
    {"Escape before another byte", "\033x", {27}},
    {"Escape at the end", "\033", {27}},
    {"Escape before Escape", "\033\033[A", {27}},
    {"Escape and a bracket cut short", "\033[", {27}},
    {"a sequence longer than any key's is skipped to its end",
     "\033[" + std::string(40, '1') + "Ay",
     {'y', 13}},
    {"a sequence longer than any key's is skipped to the end of input",
     "\033[" + std::string(40, '1'),
     {13}},
};

class HeadlessPipe : public ::testing::TestWithParam<PipeCase> {};

TEST_P(HeadlessPipe, BytesAndSequencesBecomeKeys) {
    const PipeCase &c = GetParam();
    EXPECT_EQ(keys_from_pipe(c.input, {KEYPROBE_BINARY, "64", "48"}), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HeadlessPipe, ::testing::ValuesIn(pipe_cases));

// The peak memory of a process in kB, from /proc.
long peak_memory_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

TEST(Headless, AnEndlessSequenceTakesNoMemory) {
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    // The probe is to see the end of its input once the writer is done.
    ASSERT_EQ(fcntl(in[1], F_SETFD, FD_CLOEXEC), 0);
    ProbeProcess probe({KEYPROBE_BINARY, "64", "48"}, in[0], memory_driver);
    close(in[0]);
    ASSERT_TRUE(probe.wait_for_line("ready"));
    const long before = peak_memory_kb(probe.pid());
    std::thread writer([fd = in[1]] {
        const std::string junk = "\033[" + std::string(16 << 20, '1') + "Ay";
        for (size_t done = 0; done < junk.size();) {
            const ssize_t n = write(fd, junk.data() + done, junk.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
    });
    const bool read = probe.wait_for_line("key 121");
    const long after = peak_memory_kb(probe.pid());
    writer.join();
    close(in[1]);
    ASSERT_TRUE(read);
    EXPECT_EQ(probe.wait_exit(), 0);
    ASSERT_GT(before, 0);
    EXPECT_LT(after - before, 4096) << "kB more at the peak";
}

TEST(Headless, GetchSplitsAnExtendedKey) {
    EXPECT_EQ(keys_from_pipe("\033[Aq", {KEYPROBE_BINARY, "-getch", "64", "48"}),
              (std::vector<int>{0, 72, 'q', 13}));
}

TEST(Headless, ScriptedSaveWritesThePicture) {
    ScratchDir dir("headless_save_");
    EXPECT_EQ(keys_from_pipe("s", {KEYPROBE_BINARY, "64", "48"}, dir.path().string()),
              (std::vector<int>{'s', 13}));
    EXPECT_TRUE(std::filesystem::exists(dir / "probe.png"));
}

// Key reads and the C library's reads take the bytes of standard input in
// order, whichever call reads: the stream probe does the reads named on its
// command line and prints what each got.
std::vector<std::string> stream_probe_args(const std::vector<std::string> &reads) {
    std::vector<std::string> args = {STREAMPROBE_BINARY};
    args.insert(args.end(), reads.begin(), reads.end());
    return args;
}

struct StreamCase {
    const char *name;
    std::string input;
    std::vector<std::string> reads, got;
};

void PrintTo(const StreamCase &c, std::ostream *os) {
    *os << c.name;
}

const StreamCase stream_cases[] = {
    {"a CR LF pair is one Return, a CR alone one too",
     "s\r\nx\r\ry",
     {"getch", "getch", "getch", "getch", "getch", "getch"},
     {"getch 115", "getch 13", "getch 120", "getch 13", "getch 13", "getch 121"}},
    {"getch then scanf, whose line end a getch reads as Return",
     "x42\ny",
     {"getch", "scanf", "getch", "getch", "getch"},
     {"getch 120", "scanf 1 42", "getch 13", "getch 121", "getch 13"}},
    {"an extended key's two getch values, then scanf",
     "\033[B7\n",
     {"getch", "getch", "scanf"},
     {"getch 0", "getch 80", "scanf 1 7"}},
    {"a line between arrow keys",
     "\033[Aline one\n\033[B",
     {"key", "fgets", "key"},
     {"key 328", "fgets line one", "key 336"}},
    {"the byte after a lone Escape is left to scanf",
     "\0335\n",
     {"key", "scanf"},
     {"key 27", "scanf 1 5"}},
    {"a sequence cut short by the end is read on after its Escape",
     "\033[1;",
     {"key", "fgets", "key"},
     {"key 27", "fgets [1;", "key 13"}},
    {"keys that took every byte leave scanf the end",
     "ab",
     {"getch", "getch", "scanf", "getch"},
     {"getch 97", "getch 98", "scanf -1 -1", "getch 13"}},
};

class HeadlessStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(HeadlessStream, ReadsTakeTheBytesInOrder) {
    const StreamCase &c = GetParam();
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(write(in[1], c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
    close(in[1]);
    ProbeProcess probe(stream_probe_args(c.reads), in[0], memory_driver);
    close(in[0]);
    ASSERT_EQ(probe.wait_exit(), 0) << probe.error();
    std::vector<std::string> got = probe.lines();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "ready");
    got.erase(got.begin());
    EXPECT_EQ(got, c.got);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HeadlessStream, ::testing::ValuesIn(stream_cases));

// What a scanf read ahead is waiting: kbhit says so at once, while the pipe
// stays open and silent; and with nothing left it says 0 without waiting.
TEST(HeadlessStream, KbhitSeesWhatScanfLeftInTheBuffer) {
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(fcntl(in[1], F_SETFD, FD_CLOEXEC), 0);
    ProbeProcess probe(
        stream_probe_args({"scanf", "kbhit", "scanf", "kbhit", "getch", "kbhit", "getch"}), in[0],
        memory_driver);
    close(in[0]);
    ASSERT_EQ(write(in[1], "7 8\n", 4), 4);
    ASSERT_TRUE(probe.wait_for_line("kbhit 0")) << probe.error();
    ASSERT_EQ(write(in[1], "z", 1), 1);
    ASSERT_TRUE(probe.wait_for_line("getch 122"));
    close(in[1]);
    EXPECT_EQ(probe.wait_exit(), 0);
    EXPECT_EQ(probe.lines(),
              (std::vector<std::string>{"ready", "scanf 1 7", "kbhit 1", "scanf 1 8", "kbhit 1",
                                        "getch 13", "kbhit 0", "getch 122"}));
}

// With no mode ever set a key read does not wait, even on an input that
// never ends.
TEST(Headless, WithoutAModeAKeyIsReturnAtOnce) {
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ProbeProcess probe({KEYPROBE_BINARY, "-nomode"}, in[0], memory_driver);
    EXPECT_EQ(probe.wait_exit(), 0);
    close(in[0]);
    close(in[1]);
    EXPECT_EQ(keys_printed(probe), std::vector<int>{13});
}

TEST(Headless, WithoutADisplayModeSettingSaysHowToDrawInMemory) {
    ProbeProcess probe({KEYPROBE_BINARY}, open("/dev/null", O_RDONLY),
                       {"RIR20DRV", "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(probe.wait_exit(), 1);
    EXPECT_EQ(probe.error(), "GrSetMode: could not find suitable video driver\n"
                             "(to draw without a window, set RIR20DRV=memory: keys are then "
                             "read from standard input)\n");
}

// A pseudo-terminal: keys typed one at a time, unechoed, and the terminal
// as it was once the program has ended, whether by a key or by a signal.
class HeadlessTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        ASSERT_EQ(tcgetattr(slave_, &before_), 0);
        ASSERT_TRUE(before_.c_lflag & ICANON);
        ASSERT_TRUE(before_.c_lflag & ECHO);
    }
    void TearDown() override {
        close(slave_);
        close(master_);
    }

    void type(const std::string &keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Waits until a key read has the terminal in its key-at-a-time mode.
    bool wait_for_key_mode() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            struct termios now;
            if (tcgetattr(slave_, &now) == 0 && !(now.c_lflag & ICANON)) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            struct pollfd none = {-1, 0, 0};
            poll(&none, 1, 1);
        }
    }
    // Keys still work: x is read as a key, then Return ends the probe.
    void keys_go_on(ProbeProcess &probe) {
        ASSERT_TRUE(wait_for_key_mode());
        type("x");
        ASSERT_TRUE(probe.wait_for_line("key 120")) << probe.error();
        ASSERT_TRUE(wait_for_key_mode());
        type("\r");
        EXPECT_EQ(probe.wait_exit(), 0);
    }
    void expect_terminal_as_before() {
        struct termios after;
        ASSERT_EQ(tcgetattr(slave_, &after), 0);
        EXPECT_EQ(after.c_lflag, before_.c_lflag);
        EXPECT_EQ(after.c_iflag, before_.c_iflag);
        EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
    }
    // What the terminal shows: nothing should be echoed.
    std::string shown() {
        std::string text;
        char chunk[256];
        for (;;) {
            struct pollfd p = {master_, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) break;
            const ssize_t n = read(master_, chunk, sizeof chunk);
            if (n <= 0) break;
            text.append(chunk, static_cast<size_t>(n));
        }
        return text;
    }

    int master_ = -1, slave_ = -1;
    struct termios before_;
};

TEST_F(HeadlessTerminal, AfterTheZeroOfAnExtendedKeyItsScanCodeIsWaiting) {
    ProbeProcess probe({KEYPROBE_BINARY, "-getch", "64", "48"}, slave_, memory_driver);
    ASSERT_TRUE(wait_for_key_mode());
    type("\033[A");
    ASSERT_TRUE(probe.wait_for_line("key 0 state 0 waiting 1"));
    ASSERT_TRUE(probe.wait_for_line("key 72 state 0 waiting 0"));
    ASSERT_TRUE(wait_for_key_mode());
    type("\r");
    EXPECT_EQ(probe.wait_exit(), 0);
}

TEST_F(HeadlessTerminal, KeysArriveOneByOneUnechoedAndTheModeIsRestored) {
    ProbeProcess probe({KEYPROBE_BINARY, "64", "48"}, slave_, memory_driver);
    // Keys are typed while the program waits for one.
    ASSERT_TRUE(wait_for_key_mode());
    type("x");
    ASSERT_TRUE(probe.wait_for_line("key 120"));
    ASSERT_TRUE(wait_for_key_mode());
    type("\033[B");
    ASSERT_TRUE(probe.wait_for_line("key 336"));
    ASSERT_TRUE(wait_for_key_mode());
    type("\r"); // Enter
    EXPECT_EQ(probe.wait_exit(), 0);
    EXPECT_EQ(keys_printed(probe), (std::vector<int>{120, 336, 13}));
    EXPECT_EQ(shown(), "");
    expect_terminal_as_before();
}

// On a terminal, lines typed for scanf and fgets (echoed, in line mode) and
// keys (unechoed) take turns, and what a line read left over is the next
// key's.
TEST_F(HeadlessTerminal, GetchScanfAndKbhitShareTheTerminal) {
    ProbeProcess probe({STREAMPROBE_BINARY, "getch", "scanf", "kbhit", "getch", "getch"}, slave_,
                       memory_driver);
    ASSERT_TRUE(wait_for_key_mode());
    type("x");
    ASSERT_TRUE(probe.wait_for_line("getch 120")) << probe.error();
    type("42\r"); // Enter, in line mode
    ASSERT_TRUE(probe.wait_for_line("scanf 1 42"));
    ASSERT_TRUE(probe.wait_for_line("kbhit 1"));
    ASSERT_TRUE(probe.wait_for_line("getch 13"));
    ASSERT_TRUE(wait_for_key_mode());
    type("y");
    ASSERT_TRUE(probe.wait_for_line("getch 121"));
    EXPECT_EQ(probe.wait_exit(), 0);
    EXPECT_EQ(shown(), "42\r\n");
    expect_terminal_as_before();
}

TEST_F(HeadlessTerminal, ALineBetweenArrowKeys) {
    ProbeProcess probe({STREAMPROBE_BINARY, "key", "fgets", "key"}, slave_, memory_driver);
    ASSERT_TRUE(wait_for_key_mode());
    type("\033[A");
    ASSERT_TRUE(probe.wait_for_line("key 328")) << probe.error();
    type("hello\r");
    ASSERT_TRUE(probe.wait_for_line("fgets hello"));
    ASSERT_TRUE(wait_for_key_mode());
    type("\033[B");
    ASSERT_TRUE(probe.wait_for_line("key 336"));
    EXPECT_EQ(probe.wait_exit(), 0);
    EXPECT_EQ(shown(), "hello\r\n");
    expect_terminal_as_before();
}

// ThreadSanitizer holds a signal back until the program next enters one of
// its intercepted calls, and now and then loses one that lands just as the
// program blocks in poll; a signal is sent again until what it should bring
// about is seen, so that a test is about the program and not that delivery.
bool signal_until(ProbeProcess &probe, int sig, const std::function<bool()> &seen) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        kill(probe.pid(), sig);
        if (seen()) return true;
    }
    return false;
}

// The probe's state letter in /proc (T: stopped).
char process_state(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t paren = text.rfind(')');
    return paren != std::string::npos && paren + 2 < text.size() ? text[paren + 2] : '?';
}

// Waits up to a second for cond.
bool within_a_second(const std::function<bool()> &cond) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST_F(HeadlessTerminal, AnEndingSignalLeavesTheModeRestored) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(strsignal(sig));
        ProbeProcess probe({KEYPROBE_BINARY, "64", "48"}, slave_, memory_driver);
        ASSERT_TRUE(wait_for_key_mode());
        signal_until(probe, sig, [&] { return probe.wait_exit(1) != -1 || probe.signalled(); });
        EXPECT_TRUE(probe.signalled());
        expect_terminal_as_before();
    }
}

// What the program set for a signal is what happens, and the read goes on
// in key mode afterwards.
struct KeptDisposition {
    const char *option; // of the probe
    int sig;
};

void PrintTo(const KeptDisposition &c, std::ostream *os) {
    *os << c.option << ' ' << strsignal(c.sig);
}

class HeadlessTerminalSignal : public HeadlessTerminal,
                               public ::testing::WithParamInterface<KeptDisposition> {};

TEST_P(HeadlessTerminalSignal, TheProgramsOwnDispositionHoldsAndKeysGoOn) {
    const KeptDisposition &c = GetParam();
    const std::string sig = std::to_string(c.sig);
    ProbeProcess probe({KEYPROBE_BINARY, c.option, sig, "64", "48"}, slave_, memory_driver);
    ASSERT_TRUE(wait_for_key_mode());
    if (std::string(c.option) == "-handle") {
        // The handler sees the terminal as the program left it.
        const std::string said = "handled " + std::string(sig.size() < 2 ? "0" : "") + sig;
        ASSERT_TRUE(signal_until(probe, c.sig, [&] { return probe.wait_for_line(said, 1); }));
        EXPECT_EQ(probe.lines().back(), said + " canonical 1");
    } else {
        kill(probe.pid(), c.sig); // ignored: nothing can be seen of it
    }
    ASSERT_NO_FATAL_FAILURE(keys_go_on(probe));
    EXPECT_FALSE(probe.signalled());
    EXPECT_EQ(shown(), "");
    expect_terminal_as_before();
}

const KeptDisposition kept_dispositions[] = {
    {"-ignore", SIGINT},  {"-ignore", SIGTERM}, {"-ignore", SIGHUP},  {"-ignore", SIGQUIT},
    {"-ignore", SIGTSTP}, {"-handle", SIGINT},  {"-handle", SIGTERM}, {"-handle", SIGHUP},
    {"-handle", SIGQUIT}, {"-handle", SIGTSTP},
};

INSTANTIATE_TEST_SUITE_P(Dispositions, HeadlessTerminalSignal,
                         ::testing::ValuesIn(kept_dispositions));

TEST_F(HeadlessTerminal, AStopPutsTheTerminalBackAndContinuingResumesKeyMode) {
    ProbeProcess probe({KEYPROBE_BINARY, "-group", "64", "48"}, slave_, memory_driver);
    ASSERT_TRUE(wait_for_key_mode());
    ASSERT_TRUE(signal_until(probe, SIGTSTP, [&] {
        return within_a_second([&] { return process_state(probe.pid()) == 'T'; });
    }));
    expect_terminal_as_before();
    kill(probe.pid(), SIGCONT);
    ASSERT_NO_FATAL_FAILURE(keys_go_on(probe));
    expect_terminal_as_before();
}

} // namespace
