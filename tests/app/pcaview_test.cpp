// The program as a user meets it: the built binary run in a fresh working
// directory (the run log lands there), standard error captured, exit status
// checked, texts compared exactly.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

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
const std::string kUsage = "Usage: pcaview file.eig [-options]\n"
                           "options:\n"
                           "  -1    Draw Latent Roots & Component Loadings diagram\n"
                           "  -2    Draw Component Loadings >.45 or <-.45 diagram\n"
                           "  -g#   # = 2  640 x  350\n"
                           "            3  640 x  480 (default)\n"
                           "            4  800 x  600\n"
                           "            5 1024 x  768\n"
                           "            6 1280 x 1024\n"
                           "  -?    shows help\n"
                           "\n" +
                           kClosing;
const std::string kStamp = R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)";
constexpr size_t kStampLength = 17;

struct UsageCase {
    std::vector<std::string> args;
    std::string scanner_complaint;
};

TEST_F(Program, PrintsUsageForHelpAndRejectedOptions) {
    const std::string me = PCAVIEW_BINARY;
    const UsageCase kCases[] = {
        {{}, ""},
        {{"-?"}, ""},
        {{"-x", "a.eig"}, me + ": invalid option -- 'x'\n"},
        {{"-c", "-p"}, me + ": option requires an argument -- 'p'\n"},
    };
    for (const UsageCase &c : kCases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, kBanner + c.scanner_complaint + kUsage);
        EXPECT_FALSE(has_log()) << "usage ends the run before the log";
    }
}

TEST_F(Program, RejectsScreenSizesOutOfRange) {
    for (const std::string arg : {"7", "/", "9x"}) {
        const Outcome r = run({"-g" + arg, "a.eig"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, kBanner + "\nError: graphic out of range. ( 0 - 6 ) -g" + arg);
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
    std::string error;
};

// Every fault ends the run with status 1 at the file that has it, after the
// files before it were read and after the run was logged.
TEST_F(Program, EndsTheRunAtABadFile) {
    copy_fixture("four.eig");
    copy_fixture("short_loadings.eig");
    write_file("empty.eig", "");
    write_file("words.eig", "roots: 1 2\n");
    fs::create_directory(work_ / "dir.eig");
    const FileFault kCases[] = {
        {{"-g0", "short_loadings.eig"}, "variable nr missmatch"},
        {{"-g0", "four.eig", "missing.eig"}, "cannot open missing.eig: No such file or directory"},
        {{"-g0", "empty.eig"}, "no data in empty.eig"},
        {{"-g0", "words.eig"}, "no data in words.eig"},
        {{"-g0", "dir.eig"}, "cannot read dir.eig: Is a directory"},
        // options after the first operand are file names
        {{"-g0", "four.eig", "-2"}, "cannot open -2: No such file or directory"},
        // a size must be attached to -g: 5 is the first file
        {{"-g", "5", "four.eig"}, "cannot open 5: No such file or directory"},
    };
    for (const FileFault &c : kCases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.error;
        EXPECT_TRUE(r.err.ends_with("\nError: " + c.error)) << r.err;
    }
    const std::string logged = log();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), std::size(kCases));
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
