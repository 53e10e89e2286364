// The run log: the line's form (date and time, then each argument as it
// stands or quoted), appending, the message when the log cannot be opened,
// and whole lines when several writers append at once.
#include "scratch_dir.h"
#include "sundry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class Log : public ::testing::Test {
  protected:
    void log(std::vector<std::string> args) {
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(a.data());
        flogfile(file_.c_str(), static_cast<int>(argv.size()), argv.data());
    }
    std::vector<std::string> lines() const {
        std::ifstream in(file_);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::string content() const {
        std::ifstream in(file_);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScratchDir dir_{"logfile_test_"};
    std::string file_ = (dir_ / "logfile").string();
};

// "%x %X" in the C locale: MM/DD/YY HH:MM:SS. Only the stamp goes through
// the regex: the library's regex recurses per character and long lines
// would exhaust the stack.
const std::regex kStamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)");
constexpr size_t kStampLength = 17;

std::string arguments_of(const std::string &line) {
    if (!std::regex_match(line.substr(0, kStampLength), kStamp))
        return "<no date and time in: " + line.substr(0, 40) + ">";
    return line.substr(kStampLength);
}

struct Form {
    const char *argument;
    const char *written;
};

TEST_F(Log, WritesEachArgumentInItsForm) {
    const Form kForms[] = {
        {"prog", "prog"},
        {"-2", "-2"},
        {"my data.eig", R"("my data.eig")"},
        {R"(--title=a "b")", R"(--title="a \"b\"")"},
        {"--x=1,2", R"(--x="1,2")"},
        {"a,b", R"("a,b")"},
        {"--x=1", "--x=1"},
        {R"(c:\dir\f.eig)", R"(c:\dir\f.eig)"},
        {R"(c:\my dir\*.eig)", R"("c:\\my dir\\*.eig")"},
        {"-x=a b", R"("-x=a b")"},
        {"--a=b=c d", R"(--a="b=c d")"},
    };
    std::vector<std::string> args;
    std::string expected;
    for (const Form &f : kForms) {
        args.push_back(f.argument);
        expected += std::string(" ") + f.written;
    }
    log(args);
    const auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(arguments_of(written[0]), expected);
    EXPECT_EQ(args[3], R"(--title=a "b")") << "the argument itself is left as it was";
}

TEST_F(Log, AppendsOneLinePerCall) {
    log({"first"});
    log({});
    log({"third", "x"});
    const auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(arguments_of(written[0]), " first");
    EXPECT_EQ(arguments_of(written[1]), "") << "no arguments: the date and time alone";
    EXPECT_EQ(arguments_of(written[2]), " third x");
    EXPECT_EQ(content().back(), '\n');
}

TEST_F(Log, ReportsALogItCannotOpen) {
    file_ = (dir_ / "no such dir" / "logfile").string();
    ::testing::internal::CaptureStderr();
    log({"prog"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No logfile entry\n");
    EXPECT_FALSE(fs::exists(file_));
}

// Long lines from several threads at once: stdio would split each into
// several writes and let others in between; every line must arrive whole.
TEST_F(Log, ConcurrentWritersNeverInterleaveInsideALine) {
    constexpr int kWriters = 4, kLinesEach = 100;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, w] {
            const std::string argument(20000, static_cast<char>('a' + w));
            for (int i = 0; i < kLinesEach; ++i) log({argument});
        });
    }
    for (std::thread &t : writers) t.join();
    const auto written = lines();
    ASSERT_EQ(written.size(), static_cast<size_t>(kWriters * kLinesEach));
    for (const std::string &line : written) {
        const std::string args = arguments_of(line);
        ASSERT_EQ(args.size(), 20001u);
        ASSERT_EQ(args.find_first_not_of(args[1], 1), std::string::npos) << "mixed line";
    }
}

TEST(QuoteString, EscapesBackslashesAndQuotes) {
    const Form kCases[] = {
        {"plain", "plain"}, {R"(a"b)", R"(a\"b)"}, {R"(a\b)", R"(a\\b)"}, {R"("\")", R"(\"\\\")"},
        {"", ""},
    };
    for (const Form &c : kCases) {
        char *quoted = quote_string(c.argument);
        ASSERT_NE(quoted, nullptr);
        EXPECT_STREQ(quoted, c.written);
        std::free(quoted);
    }
    char *empty = quote_string(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty, "");
    std::free(empty);
}

} // namespace
