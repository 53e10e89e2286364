// The program as a user meets it: the built binary run in a fresh working
// directory (the run log lands there), standard error captured, exit status
// checked, texts compared exactly.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "program_runner.h"
#include "scratch_dir.h"
#include "sundry.h"

namespace fs = std::filesystem;

namespace {

class Program : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(work_); }

    // Runs pcaview with args in the working directory, drawing in memory,
    // with nothing on its standard input.
    Outcome run(const std::vector<std::string> &args) {
        return run_pcaview(work_, root_.path(), args);
    }

    void write_file(const std::string &name, const std::string &content) {
        std::ofstream(work_ / name, std::ios::binary) << content;
    }
    void copy_fixture(const std::string &name) {
        fs::copy_file(fs::path(TEST_FIXTURES_DIR) / name, work_ / name);
    }
    bool has_log() const { return fs::exists(work_ / "logfile"); }
    std::string log() const { return slurp(work_ / "logfile"); }

    ScratchDir root_{"pcaview_test_"};
    const fs::path work_ = root_ / "work";
};

const std::string kBanner = std::string(Version) + "\n";
const std::string kClosing = std::string(Copyright) + "\n" + Bugs + "\n";
const std::string kUsage =
    "Usage: pcaview file.eig [-options]\n"
    "options:\n"
    "  -1    Draw Latent Roots & Component Loadings diagram\n"
    "  -2    Draw Component Loadings >.45 or <-.45 diagram\n"
    "  -g#   # = 2  640 x  350\n"
    "            3  640 x  480 (default)\n"
    "            4  800 x  600\n"
    "            5 1024 x  768\n"
    "            6 1280 x 1024\n"
    "  -?    shows help\n"
    "  -3    Draw Latent Roots & Noise Levels diagram\n"
    "  -c    tell components apart by colour rather than line pattern\n"
    "  -p#   first component of the -2 diagram (one-based)\n"
    "  -g0   no window: read and check the files only\n"
    "  -g1   640 x  200\n"
    "  --save                draw and save every file's picture, reading no keys\n"
    "  --output DIR          save pictures in DIR instead of beside the files\n"
    "  --format png|svg|pdf  the pictures' format (default png)\n"
    "  --title TEXT          show TEXT in place of the file's path\n"
    "  --text text|shapes    SVG and PDF labels as text (default) or glyph shapes\n"
    "  --help                show this help on standard output\n"
    "  --version             show the version on standard output\n"
    "\n" +
    kClosing;
const std::string kStamp = R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)";
constexpr size_t kStampLength = 17;

struct UsageCase {
    std::vector<std::string> args;
    std::string scanner_complaint;
    int status; // asked for: 0; a rejected option is a failure
};

TEST_F(Program, PrintsUsageForHelpAndRejectedOptions) {
    const std::string me = PCAVIEW_BINARY;
    const UsageCase kCases[] = {
        {{}, "", 0},
        {{"-?"}, "", 0},
        {{"-c", "-?", "a.eig"}, "", 0},
        {{"-x", "a.eig"}, me + ": invalid option -- 'x'\n", 2},
        {{"-c", "-p"}, me + ": option requires an argument -- 'p'\n", 2},
        {{"-2", "-X"}, me + ": invalid option -- 'X'\n", 2},
        {{"--colour", "a.eig"}, me + ": unrecognized option '--colour'\n", 2},
        {{"--help=all"}, me + ": option '--help' doesn't allow an argument\n", 2},
    };
    for (const UsageCase &c : kCases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.size();
        EXPECT_EQ(r.err, kBanner + c.scanner_complaint + kUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(has_log()) << "usage ends the run before the log";
    }
}

// Asked for with --help or --version, the answer goes to standard output
// (the library banner stays on standard error) and the run ends there.
TEST_F(Program, HelpAndVersionAnswerOnStandardOutput) {
    const std::string version = std::string("pcaview ") + PCAVIEW_VERSION + "\n" + Copyright + "\n";
    const struct {
        std::vector<std::string> args;
        std::string out;
    } kCases[] = {
        {{"--help"}, kUsage},
        {{"-2", "--help", "a.eig"}, kUsage},
        {{"--version"}, version},
        {{"--version", "--colour"}, version},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.args.front());
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, kBanner);
        EXPECT_FALSE(has_log());
    }
}

TEST_F(Program, HelpThatCannotBeWrittenIsAFailure) {
    for (const std::string option : {"--help", "--version"}) {
        const fs::path err_file = root_ / "stderr";
        const pid_t child = fork();
        if (child == 0)
            exec_pcaview(work_, open("/dev/null", O_RDONLY), err_file, {option}, "/dev/full");
        const Outcome r = outcome_of(child, err_file, "/dev/null");
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, kBanner + "\nError: cannot write to standard output: " +
                             std::strerror(ENOSPC) + "\n")
            << option;
    }
}

TEST_F(Program, RejectsScreenSizesOutOfRange) {
    for (const std::string arg : {"7", "/", "9x"}) {
        const Outcome r = run({"-g" + arg, "a.eig"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, kBanner + "\nError: graphic out of range. ( 0 - 6 ) -g" + arg + "\n");
        EXPECT_FALSE(has_log());
    }
}

TEST_F(Program, ReadsEveryFileAndLogsTheRun) {
    copy_fixture("four.eig");
    copy_fixture("twelve.eig");
    const Outcome r = run({"-g0", "-P3", "four.eig", "twelve.eig", "four.eig"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kBanner + kClosing);
    // The program's path goes in literally: it may hold characters that a
    // pattern would read as operators.
    const std::string logged = log();
    ASSERT_GT(logged.size(), kStampLength);
    EXPECT_TRUE(std::regex_match(logged.substr(0, kStampLength), std::regex(kStamp))) << logged;
    EXPECT_EQ(logged.substr(kStampLength),
              std::string(" ") + PCAVIEW_BINARY + " -g0 -P3 four.eig twelve.eig four.eig\n");
}

TEST_F(Program, OptionsWithoutFilesEnterAndLeaveGraphics) {
    for (const std::string size : {"-g0", "-g3", "-g6"}) {
        const Outcome r = run({"-c", size});
        EXPECT_EQ(r.status, 0) << size;
        EXPECT_EQ(r.err, kBanner + kClosing) << size;
    }
}

struct FileFault {
    std::vector<std::string> args;
    std::string message; // everything from the error's line on
};

// Every fault ends the run with status 1 at the file that has it, after the
// files before it were read and after the run was logged. The message ends
// in a newline and, where the fault lies in the file, names the file and
// the line and says what was wrong there.
TEST_F(Program, EndsTheRunAtABadFile) {
    copy_fixture("four.eig");
    write_file("short.eig", "3 2 1\n1 1 1\n1 0 0\n0 1\n0 0 1\n");
    write_file("long_roots.eig", "4 3 2 1\n1 1 1\n1 0 0\n0 1 0\n0 0 1\n");
    write_file("comma_row.eig", "3 2 1\n1 1 1\n1,0,0\n0 1 0\n0 0 1\n");
    write_file("word_row.eig", "3 2 1\n1 1 1\n1 0 0\n0 n/a 0\n0 0 1\n");
    write_file("ends.eig", "3 2 1\n1 1 1\n1 0 0\n");
    // The third number lies beyond the 16383 characters the reader takes.
    write_file("wide.eig", "3 2 1\n1 1 1\n1 0" + std::string(16400, ' ') + "0\n0 1 0\n0 0 1\n");
    write_file("header.eig", "PC1 PC2 PC3\n3 2 1\n1 1 1\n");
    write_file("bom.eig", "\xEF\xBB\xBF" + slurp(work_ / "four.eig"));
    write_file("comma.eig", "1.5,2.5,3.5\n0.5,0.5,0.5\n1,0,0\n0,1,0\n0,0,1\n");
    write_file("data.csv", "a,b,c\n1.5,2.5,3.5\n0.5,1.5,0.5\n");
    write_file("semicolon.eig", "1;2;3\n1;1;1\n1;0;0\n0;1;0\n0;0;1\n");
    write_file("one.eig", "5\n1\n1\n");
    write_file("empty.eig", "");
    write_file("blank.eig", "\n3 2 1\n");
    fs::create_directory(work_ / "dir.eig");
    fs::create_directory(work_ / "data");
    fs::copy_file(work_ / "short.eig", work_ / "data" / "run1.eig");
    const std::string tick = "Error: bad trial inter-tick spacing -0\n";
    const FileFault kCases[] = {
        {{"-g0", "short.eig"},
         "\nError: variable nr missmatch\n"
         "  in short.eig, line 4: 2 numbers, 3 expected\n"},
        {{"-g0", "four.eig", "data/run1.eig"},
         "\nError: variable nr missmatch\n"
         "  in data/run1.eig, line 4: 2 numbers, 3 expected\n"},
        {{"-g0", "long_roots.eig"},
         "\nError: variable nr missmatch\n"
         "  in long_roots.eig, line 2: 3 numbers, 4 expected\n"},
        {{"-g0", "comma_row.eig"},
         "\nError: variable nr missmatch\n"
         "  in comma_row.eig, line 3: 1 number, 3 expected; numbers are separated by spaces or "
         "tabs\n"},
        {{"-g0", "word_row.eig"},
         "\nError: variable nr missmatch\n"
         "  in word_row.eig, line 4: 1 number, 3 expected; \"n/a\" is "
         "not a number\n"},
        {{"-g0", "ends.eig"},
         "\nError: variable nr missmatch\n"
         "  in ends.eig, line 4: the file ends; 3 numbers expected\n"},
        {{"-g0", "wide.eig"},
         "\nError: variable nr missmatch\n"
         "  in wide.eig, line 3: 2 numbers, 3 expected; the line is longer than the 16383 "
         "characters a line may hold\n"},
        {{"-g0", "header.eig"},
         "\nError: no data in header.eig\n"
         "  in header.eig, line 1: \"PC1\" is not a number\n"},
        {{"-g0", "bom.eig"},
         "\nError: no data in bom.eig\n"
         "  in bom.eig, line 1: it starts with a byte-order mark; save the "
         "file without one\n"},
        {{"-g0", "blank.eig"},
         "\nError: no data in blank.eig\n"
         "  in blank.eig, line 1: no numbers\n"},
        {{"-g0", "empty.eig"}, "\nError: no data in empty.eig\n  empty.eig is empty\n"},
        {{"-g0", "data.csv"},
         "\nError: no data in data.csv\n"
         "  in data.csv, line 1: numbers are separated by spaces or tabs; this looks like a "
         "table of data, from which 'pcaeig data.csv' makes the .eig file to show\n"},
        {{"-g0", "comma.eig"},
         tick + "  comma.eig holds one variable: nothing to draw; numbers "
                "are separated by spaces or tabs; this looks like a table of data, from which "
                "'pcaeig comma.eig' makes the .eig file to show\n"},
        {{"-g0", "semicolon.eig"},
         tick + "  semicolon.eig holds one variable: nothing to draw; "
                "numbers are separated by spaces or tabs; this looks like a table of data, from "
                "which 'pcaeig semicolon.eig' makes the .eig file to show\n"},
        {{"-g0", "one.eig"}, tick + "  one.eig holds one variable: nothing to draw\n"},
        {{"-g0", "four.eig", "missing.eig"},
         "\nError: cannot open missing.eig: No such file or directory\n"},
        {{"-g0", "dir.eig"}, "\nError: cannot read dir.eig: Is a directory\n"},
        // after "--" a name like an option is a file name
        {{"-g0", "four.eig", "--", "-2"}, "\nError: cannot open -2: No such file or directory\n"},
        // a size must be attached to -g: 5 is the first file
        {{"-g", "5", "four.eig"}, "\nError: cannot open 5: No such file or directory\n"},
    };
    for (const FileFault &c : kCases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.ends_with(c.message)) << r.err;
    }
    const std::string logged = log();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), std::size(kCases));
}

// Values that are not numbers or are infinite are counted once per file
// read; extra numbers beyond a line's count are not read, so not counted.
TEST_F(Program, CountsValuesThatAreNotFinite) {
    copy_fixture("four.eig");
    write_file("odd.eig", "inf 40 nan\n10 10 10 nan\n1e39 0 0\n0 -INF 0\n0 0 1\n");
    write_file("one_odd.eig", "40 20 5\n10 10 10\n1 0 0\n0 nan 0\n0 0 1\n");
    const Outcome r = run({"-g0", "odd.eig", "four.eig", "one_odd.eig"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kBanner + "\nWarning: odd.eig: 4 values are nan or infinite\n" +
                         "\nWarning: one_odd.eig: 1 value is nan or infinite\n" + kClosing);
}

bool wait_for_file(const fs::path &file) {
    for (int tries = 0; tries < 3000; ++tries) {
        if (fs::exists(file)) return true;
        usleep(10000);
    }
    return false;
}

// After a save the same file is shown again from the data already read
// while the file is unchanged: its warning comes once, however often it is
// saved. A file changed since (here replaced by one with two odd values)
// is read again.
TEST_F(Program, ShowsASavedFileAgainWithoutReadingItUnlessItChanged) {
    const std::string one_odd = "40 20 5\n10 10 10\n1 0 0\n0 nan 0\n0 0 1\n";
    const std::string two_odd = "40 20 5\n10 10 10\n1 0 inf\n0 nan 0\n0 0 1\n";
    const std::string warned_once = "\nWarning: f.eig: 1 value is nan or infinite\n";
    write_file("f.eig", one_odd);
    Outcome r = run_pcaview_piped(work_, root_.path(), {"f.eig"},
                                  [](int keys) { EXPECT_EQ(write(keys, "ss\r", 3), 3); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kBanner + warned_once + kClosing);

    fs::remove(work_ / "f.png");
    r = run_pcaview_piped(work_, root_.path(), {"f.eig"}, [&](int keys) {
        EXPECT_EQ(write(keys, "s", 1), 1);
        ASSERT_TRUE(wait_for_file(work_ / "f.png"));
        // Replaced whole, so that the program reads the old file or the new.
        write_file("new.eig", two_odd);
        fs::rename(work_ / "new.eig", work_ / "f.eig");
        EXPECT_EQ(write(keys, "s\r", 2), 2);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, kBanner + warned_once + "\nWarning: f.eig: 2 values are nan or infinite\n" +
                         kClosing);
}

TEST_F(Program, ReadsTheSamples) {
    std::vector<std::string> args{"-g0"};
    for (const auto &entry : fs::directory_iterator(SAMPLES_DIR))
        if (entry.path().extension() == ".eig") args.push_back(entry.path().string());
    ASSERT_GE(args.size(), 3u) << "two or more samples";
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, kBanner + kClosing);
}

} // namespace
