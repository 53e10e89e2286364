// The ordinary stdio idioms of a program in graphics mode, with the console
// on: tests/classic/idioms.c runs each one headlessly with its standard
// output a pipe, a regular file and a pseudo-terminal, and the bytes that
// reached the real output, and the text on the saved screen, must be what
// the idiom means.
#include "graphics/bgi/text_cells.h"
#include "graphics/core/png_picture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The kinds of standard output that each idiom is run with.
enum class Output { pipe, file, terminal };

// `status` stays -1 when the program could not be started.
struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string contents(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Appends what fd has to `to`; false at its end (or a terminal's EIO).
bool read_into(int fd, std::string &to) {
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    // 0 is end of data and -1 an error; a terminal's master side reports EIO once every writer has
    // closed.
    if (n <= 0) return false;
    to.append(chunk, static_cast<size_t>(n));
    return true;
}

// The program's standard output: the end the test reads (-1 for a file)
// and the end the program writes to.
struct OutputEnds {
    int reading = -1, writing = -1;
};

// A pipe gives both ends. A file has no reading end, because the test reads the file after the
// run. A terminal's master side is the reading end and its slave, opened by name, is the writing
// end; O_NOCTTY keeps either from becoming the test's controlling terminal. If a step fails,
// `writing` stays -1 and run gives up.
OutputEnds open_output(Output kind, const ScratchDir &dir) {
    OutputEnds e;
    if (kind == Output::pipe) {
        int p[2];
        if (pipe(p) == 0) e = {p[0], p[1]};
    } else if (kind == Output::file) {
        e.writing = open((dir / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
        e.reading = posix_openpt(O_RDWR | O_NOCTTY);
        if (e.reading >= 0 && grantpt(e.reading) == 0 && unlockpt(e.reading) == 0)
            e.writing = open(ptsname(e.reading), O_RDWR | O_NOCTTY);
        // Raw, so that the bytes read are the bytes written.
        struct termios mode;
        // Raw mode stops the terminal from rewriting output, for example turning a line end into a
        // carriage return and line feed.
        if (e.writing >= 0 && tcgetattr(e.writing, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(e.writing, TCSANOW, &mode);
        }
    }
    return e;
}

// The child gets /dev/null as standard input, the chosen output, a pipe for errors and the memory
// driver. It runs in the scratch folder, so relative names such as screen.png land there. Exit 126
// means chdir failed and 127 means execv failed.
Outcome run(const std::vector<std::string> &args, Output kind, const ScratchDir &dir) {
    Outcome r;
    const OutputEnds out = open_output(kind, dir);
    int err[2];
    if (out.writing < 0 || pipe(err) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out.writing, 1);
        dup2(err[1], 2);
        setenv("RIR20DRV", "memory", 1);
        if (chdir(dir.path().c_str()) != 0) _exit(126);
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must close its copies of the writing ends, or the pipes would never report their
    // end.
    close(out.writing);
    close(err[1]);
    // Read both until their ends and the program's: a terminal ends with EIO
    // once the program and its children have all closed it.
    std::vector<pollfd> open_ends = {{err[0], POLLIN, 0}};
    if (out.reading >= 0) open_ends.push_back({out.reading, POLLIN, 0});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // poll waits at most a second at a time so the 60-second deadline is checked. The backward
    // walk lets an ended descriptor be erased without skipping the next one.
    while (!open_ends.empty() && std::chrono::steady_clock::now() < deadline) {
        if (poll(open_ends.data(), open_ends.size(), 1000) <= 0) continue;
        for (size_t i = open_ends.size(); i-- > 0;) {
            if (!open_ends[i].revents) continue;
            std::string &to = open_ends[i].fd == err[0] ? r.err : r.out;
            if (!read_into(open_ends[i].fd, to)) open_ends.erase(open_ends.begin() + i);
        }
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A program killed by a signal reports 128 plus the signal number, as shells do.
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    close(err[0]);
    if (out.reading >= 0) close(out.reading);
    // A file output is read only after the program has ended.
    if (kind == Output::file) r.out = contents(dir / "stdout.txt");
    return r;
}

std::string program() {
    return std::string(CLASSIC_BINARY_DIR) + "/classic_idioms";
}

// Row r of the screen starts with text, and the cell after it is blank.
::testing::AssertionResult row_shows(const Picture &pic, int r, const std::string &text) {
    // i runs one past the text, so the cell after it must hold a space. Columns start at 1: for
    // "one", columns 1 to 3 hold the letters and column 4 is blank.
    for (size_t i = 0; i <= text.size(); ++i) {
        const int column = static_cast<int>(i) + 1;
        auto held = cell_holds(pic, column, r, i < text.size() ? text[i] : ' ');
        if (!held) return held;
    }
    return ::testing::AssertionSuccess();
}

const char *name_of(Output kind) {
    return kind == Output::pipe ? "Pipe" : kind == Output::file ? "File" : "Terminal";
}

class ConsoleIdioms : public ::testing::TestWithParam<Output> {
  protected:
    // Each test gets its own scratch folder. The program is given the idiom's name, the screen
    // file and a second file that some idioms write to.
    ScratchDir dir{"idioms_"};
    Outcome run_case(const std::string &name) {
        return run({program(), name, "screen.png", (dir / "idioms.txt").string()}, GetParam(), dir);
    }
    Picture screen() const { return read_png(dir / "screen.png"); }
};

TEST_P(ConsoleIdioms, ClosingStdoutBeforeClosegraphEndsCleanly) {
    const Outcome r = run_case("fclose");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "one\n");
    EXPECT_EQ(r.err, "closed\n");
    EXPECT_TRUE(row_shows(screen(), 1, "one"));
}

TEST_P(ConsoleIdioms, ReopenedStdoutWritesTheFileAndKeepsItAfterClosegraph) {
    const Outcome r = run_case("freopen");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "shown\n");
    EXPECT_EQ(contents(dir / "idioms.txt"), "filed\nafter\n");
    const Picture pic = screen();
    EXPECT_TRUE(row_shows(pic, 1, "shown"));
    EXPECT_TRUE(row_shows(pic, 2, ""));
}

TEST_P(ConsoleIdioms, TextModeBetweenTwoGraphicsScreensWritesToTheRealOutput) {
    const Outcome r = run_case("crt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // On a terminal the text screen places the line end's new row itself.
    const size_t menu = r.out.find(GetParam() == Output::terminal ? "menu!\x1b[2;1H" : "menu!\r\n");
    ASSERT_NE(menu, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - 5), "back\n");
    EXPECT_TRUE(row_shows(screen(), 1, "back"));
}

TEST_P(ConsoleIdioms, DescriptorsAreTheRealOnesToEveryCall) {
    const Outcome r = run_case("descriptors");
    ASSERT_EQ(r.status, 0) << r.err;
    const bool terminal = GetParam() == Output::terminal, file = GetParam() == Output::file;
    // On a terminal, for example, this reads "fileno 1 2 tty 1 stat 0 sync 0".
    const std::string said =
        "fileno 1 2 tty " + std::to_string(terminal) + " stat 0 sync " + std::to_string(file);
    EXPECT_EQ(r.out, "raw\n" + said + "\n");
    const Picture pic = screen();
    EXPECT_TRUE(row_shows(pic, 1, "raw"));
    EXPECT_TRUE(row_shows(pic, 2, said));
}

TEST_P(ConsoleIdioms, AStreamKeptBeforeInitgraphKeepsItsOrderAndIsDrawn) {
    const Outcome r = run_case("kept");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1\n2\n3\n");
    const Picture pic = screen();
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(row_shows(pic, row, std::to_string(row)));
}

TEST_P(ConsoleIdioms, BufferingSetInGraphicsModeOutlastsClosegraph) {
    const Outcome r = run_case("setvbuf");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "abc\n");
}

TEST_P(ConsoleIdioms, TextWithoutALineEndIsOnTheScreenWhenDelayOrSleepReturns) {
    for (const char *wait : {"delay", "sleep"}) {
        SCOPED_TRACE(wait);
        const Outcome r = run_case(wait);
        ASSERT_EQ(r.status, 0) << r.err;
        // The output starts with two line ends, a tab, then " 1 2 3"; cell 10 of row 3 must show
        // the '1'.
        EXPECT_EQ(r.out.substr(0, 9), "\n\n\t 1 2 3");
        EXPECT_EQ(r.out.find("lit 0"), std::string::npos) << r.out;
        EXPECT_TRUE(cell_holds(screen(), 10, 3, '1'));
    }
}

TEST_P(ConsoleIdioms, AChildProcessIsDrawnAndPassedOn) {
    const Outcome r = run_case("system");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "child\n");
    EXPECT_TRUE(row_shows(screen(), 1, "child"));
}

TEST_P(ConsoleIdioms, ADescriptorMovedElsewhereStaysThere) {
    const Outcome r = run_case("dup2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "before\n");
    EXPECT_EQ(contents(dir / "idioms.txt"), "moved\nafter\n");
    EXPECT_TRUE(row_shows(screen(), 1, "before"));
}

TEST_P(ConsoleIdioms, LinesFromTwoThreadsArriveWholeAndInTheirOrder) {
    const Outcome r = run_case("threads");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    int next_left = 0, next_right = 0;
    for (std::string line; std::getline(lines, line);) {
        // Each line is a whole "left NNN" or "right NNN". Each side's numbers must run 000 to 199
        // in order, however the two sides interleave.
        int &next = line.rfind("left ", 0) == 0 ? next_left : next_right;
        char want[16];
        std::snprintf(want, sizeof want, "%s %03d", &next == &next_left ? "left" : "right", next);
        ASSERT_EQ(line, want);
        ++next;
    }
    EXPECT_EQ(next_left, 200);
    EXPECT_EQ(next_right, 200);
}

TEST_P(ConsoleIdioms, TextModeKeysComeFromStandardInputAndEnd) {
    const Outcome r = run_case("keys");
    ASSERT_EQ(r.status, 0) << r.err;
    // With standard input at /dev/null, kbhit reports 1 and getch gives -1: end of input.
    EXPECT_EQ(r.out, "kbhit 1 getch -1\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ConsoleIdioms,
                         ::testing::Values(Output::pipe, Output::file, Output::terminal),
                         [](const auto &param_info) {
                             // Test names end in Pipe, File or Terminal.
                             return std::string(name_of(param_info.param));
                         });

} // namespace
