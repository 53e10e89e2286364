// The eigen-analysis reader: what lands in the data globals for good files,
// which faults it reports, and that no input, however broken, makes it read
// outside its buffers (the sanitizer build runs these too).
#include "eigfile.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Reads text as a file's content; the data stays for the test to inspect and
// is freed by the fixture.
class Reader : public ::testing::Test {
  protected:
    eig_status read(const std::string &text, eig_report *report = nullptr) {
        content_ = text;
        // fmemopen wants at least one byte; an empty file is an empty device.
        FILE *in = content_.empty() ? std::fopen("/dev/null", "r")
                                    : fmemopen(content_.data(), content_.size(), "r");
        EXPECT_NE(in, nullptr);
        const eig_status status = read_eig(in, report);
        std::fclose(in);
        return status;
    }
    eig_status read_fixture(const char *name) {
        FILE *in = std::fopen((std::string(TEST_FIXTURES_DIR) + "/" + name).c_str(), "r");
        EXPECT_NE(in, nullptr) << name;
        const eig_status status = read_eig(in);
        std::fclose(in);
        return status;
    }
    std::vector<float> row(int j) const { return {loa[j], loa[j] + nr}; }
    std::vector<float> roots() const { return {lam, lam + nr}; }
    std::vector<float> noise() const { return {lnoise, lnoise + nr}; }
    void TearDown() override { deallocate(); }

  private:
    std::string content_;
};

using Floats = std::vector<float>;

TEST_F(Reader, ReadsRootsNoiseAndLoadings) {
    ASSERT_EQ(read_fixture("four.eig"), eig_ok);
    ASSERT_EQ(nr, 4);
    EXPECT_EQ(roots(), (Floats{40, 20, 5, 2}));
    EXPECT_EQ(noise(), (Floats{10, 8, 6, 4}));
    EXPECT_EQ(row(0), (Floats{0.9f, -0.1f, 0.2f, 0.05f}));
    EXPECT_EQ(row(3), (Floats{0.1f, 0.95f, 0.2f, -0.3f}));
    EXPECT_EQ(nrn, 2);
    // The rows are one contiguous block in row order.
    for (int j = 1; j < nr; ++j) EXPECT_EQ(loa[j], loa[0] + j * nr);
}

// The names block after the loadings: read whole when it is complete,
// passed over with a reason when it is not, and of no concern to a file
// without one or with other text there.
TEST_F(Reader, NamesBlockAfterTheLoadings) {
    const std::string numbers = "40 20\n10 8\n0.9 -0.1\n0.1 0.95\n";
    const std::string long_name(20000, 'n');
    const struct {
        std::string after;
        std::vector<std::string> names;
        std::string fault;
    } cases[] = {
        {"# variables\nheight\nwing span\n", {"height", "wing span"}, ""},
        {"# variables\r\nheight\r\n\r\n", {"height", ""}, ""},
        {"# variables\n" + long_name + "\nlast", {long_name, "last"}, ""},
        {"# variables\nheight\nspan\nextra\n", {"height", "span"}, ""},
        {"", {}, ""},
        {"\n1 2 3\n", {}, ""},
        {"# variables\nheight\n", {}, "the names end after 1, 2 expected"},
        {"# names\nheight\nspan\n", {}, "line 5 is not \"# variables\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after.substr(0, 40));
        eig_report report;
        ASSERT_EQ(read(numbers + c.after, &report), eig_ok);
        EXPECT_EQ(nr, 2);
        EXPECT_EQ(variable_names, c.names);
        EXPECT_EQ(report.names_fault, c.fault);
        deallocate();
        EXPECT_TRUE(variable_names.empty());
    }
}

// The rotation line comes after the names, or in their place; one that
// does not name a method and a count of components the file has is passed
// over, and the names stay.
TEST_F(Reader, RotationLineAfterTheNames) {
    const std::string numbers = "40 20 10\n10 8 6\n0.9 -0.1 0\n0.1 0.95 0\n0 0 1\n";
    const std::string names = "# variables\na\nb\nc\n";
    const struct {
        std::string after;
        std::string method;
        int components;
        size_t names;
    } cases[] = {
        {names + "# rotation varimax 2\n", "varimax", 2, 3},
        {names + "# rotation promax 3\r\n", "promax", 3, 3},
        {"# rotation varimax 2\n", "varimax", 2, 0},
        {names, "", 0, 3},
        {names + "# rotation varimax 4\n", "", 0, 3},
        {names + "# rotation varimax 0\n", "", 0, 3},
        {names + "# rotation varimax\n", "", 0, 3},
        {names + "# rotation varimax 2 more\n", "", 0, 3},
        {names + "# rotations varimax 2\n", "", 0, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after);
        eig_report report;
        ASSERT_EQ(read(numbers + c.after, &report), eig_ok);
        EXPECT_EQ(loadings_rotation.method, c.method);
        EXPECT_EQ(loadings_rotation.components, c.components);
        EXPECT_EQ(variable_names.size(), c.names);
        EXPECT_EQ(report.names_fault, "");
        deallocate();
        EXPECT_TRUE(loadings_rotation.method.empty());
    }
}

TEST_F(Reader, ReadsCrlfLinesLikeNewlines) {
    ASSERT_EQ(read_fixture("four_crlf.eig"), eig_ok);
    ASSERT_EQ(nr, 4);
    EXPECT_EQ(noise(), (Floats{10, 8, 6, 4}));
    EXPECT_EQ(row(3), (Floats{0.1f, 0.95f, 0.2f, -0.3f}));
}

TEST_F(Reader, CountsRootsUpToTheFirstTokenThatIsNoNumber) {
    ASSERT_EQ(read("10 20 x 30\n1 2 3\n1 2 9\n3 4\n"), eig_ok);
    ASSERT_EQ(nr, 2);
    EXPECT_EQ(roots(), (Floats{10, 20}));
    EXPECT_EQ(noise(), (Floats{1, 2})) << "extra numbers are ignored";
    EXPECT_EQ(row(0), (Floats{1, 2}));
    EXPECT_EQ(row(1), (Floats{3, 4}));
}

TEST_F(Reader, ReadsSignsExponentsHexInfinityAndNan) {
    ASSERT_EQ(read("1.5e1 -2 +3.25\n0x1p-2 .5 5.\n-1e-3 1E2 0\nnan inf -infinity\n1 1 1\n"),
              eig_ok);
    EXPECT_EQ(roots(), (Floats{15, -2, 3.25f}));
    EXPECT_EQ(noise(), (Floats{0.25f, 0.5f, 5}));
    EXPECT_EQ(row(0), (Floats{-1e-3f, 100, 0}));
    EXPECT_TRUE(std::isnan(loa[1][0]));
    EXPECT_EQ(loa[1][1], INFINITY);
    EXPECT_EQ(loa[1][2], -INFINITY);
}

TEST_F(Reader, ReportsMissingOrShortLines) {
    const char *const kShort[] = {
        "1 2\n",                  // no noise line
        "1 2\n3\n1 2\n1 2\n",     // short noise line
        "1 2\n3 4\n1 2\n",        // ends after line nr + 1
        "1 2\n3 4\n1 2\n1 x 2\n", // a token that is not a number cuts the line
        "1 2\n3 4\n\n1 2\n1 2\n", // an empty line is a line
    };
    for (const char *text : kShort) {
        EXPECT_EQ(read(text), eig_short_line) << text;
        deallocate();
    }
    EXPECT_EQ(read_fixture("short_loadings.eig"), eig_short_line);
}

TEST_F(Reader, ReportsFilesWithoutDataBeforeAllocating) {
    const std::string kNoData[] = {"", "\n", "x 1 2\n1 2\n", "   \t\r\n",
                                   std::string("\0 1 2\n", 6)};
    for (const std::string &text : kNoData) {
        EXPECT_EQ(read(text), eig_no_data);
        EXPECT_EQ(nr, 0);
        EXPECT_EQ(lam, nullptr);
        EXPECT_EQ(loa, nullptr);
    }
}

TEST_F(Reader, EndsALineAtANulByte) {
    ASSERT_EQ(read(std::string("1 2\0 3\n4 5\n1 2\n1 2\n", 19)), eig_ok);
    EXPECT_EQ(roots(), (Floats{1, 2}));
}

// A line of more than 16383 characters is read as two lines, the split
// falling after character 16383 even inside a number.
TEST_F(Reader, SplitsALongLineAfter16383Characters) {
    std::string noise_line = "1";
    noise_line.resize(16381, ' ');
    noise_line += "12";  // characters 16382 and 16383
    noise_line += "3 4"; // the next line starts here
    noise_line.resize(20000, ' ');
    ASSERT_EQ(read("5 5\n" + noise_line + "\n0.5 0.25\n"), eig_ok);
    EXPECT_EQ(noise(), (Floats{1, 12}));
    EXPECT_EQ(row(0), (Floats{3, 4}));
    EXPECT_EQ(row(1), (Floats{0.5f, 0.25f}));
}

// At the limit: a line of 16382 characters and its newline is one line; one
// of 16383 fills the buffer, so its newline is read next as an empty line.
TEST_F(Reader, LeavesTheNewlineOfAFullLineForTheNextRead) {
    const auto noise_line = [](size_t length) {
        std::string line = "1 2";
        line.resize(length, ' ');
        return line + "\n";
    };
    const std::string loadings = "0.5 0.25\n0.5 0.25\n";
    EXPECT_EQ(read("5 5\n" + noise_line(16382) + loadings), eig_ok);
    deallocate();
    EXPECT_EQ(read("5 5\n" + noise_line(16383) + loadings), eig_short_line);
}

struct NoiseCase {
    const char *roots_and_noise;
    int count;
    int nrn;
};

TEST_F(Reader, CountsComponentsAboveTheNoise) {
    const NoiseCase kCases[] = {
        {"40 20 5 2\n10 8 6 4\n", 4, 2},
        {"4 3 2\n5 1 1\n", 3, 0},                     // the first root is already below
        {"4 3 2\n1 1 1\n", 3, 3},                     // none below: all of them
        {"9 8 7 6 5 4 3 2\n1 1 1 1 1 1 1 1\n", 8, 6}, // none below, capped at 6
        {"4 3\n4 3\n", 2, 2},                         // equal is not above
    };
    for (const NoiseCase &c : kCases) {
        std::string text = c.roots_and_noise;
        for (int j = 0; j < c.count; ++j) {
            for (int k = 0; k < c.count; ++k) text += "0 ";
            text += "\n";
        }
        ASSERT_EQ(read(text), eig_ok) << text;
        ASSERT_EQ(nr, c.count);
        EXPECT_EQ(nrn, c.nrn) << c.roots_and_noise;
        deallocate();
    }
    ASSERT_EQ(read_fixture("twelve.eig"), eig_ok);
    EXPECT_EQ(nr, 12);
    EXPECT_EQ(nrn, 6);
}

// Random bytes, NULs and newlines among them: the reader must come back
// with a status and consistent globals, never crash or read astray.
TEST_F(Reader, SurvivesBinaryGarbage) {
    std::mt19937 random(99);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 3000);
    const std::string numbers = "0123456789 .-+e\n";
    for (int trial = 0; trial < 2000; ++trial) {
        std::string text;
        for (int n = size(random); n > 0; --n) {
            const int b = byte(random);
            text +=
                b < 128 ? numbers[static_cast<size_t>(b) % numbers.size()] : static_cast<char>(b);
        }
        const eig_status status = read(text);
        if (status == eig_no_data) {
            EXPECT_EQ(nr, 0);
            EXPECT_EQ(lam, nullptr);
        } else {
            EXPECT_GT(nr, 0);
            EXPECT_NE(loa, nullptr);
        }
        deallocate();
    }
}

} // namespace
