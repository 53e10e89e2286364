/*
 * The font generator run as its users run it: it makes the committed fonts
 * again byte for byte from the Hershey data, and it refuses a malformed
 * Hershey line with the file and line named, writing nothing.
 */
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The Hershey data the generator reads; the malformed cases copy it and change only the copy.
const fs::path hershey_data = "/usr/share/hershey-fonts";
// Each of these must come out of the generator non-empty and equal byte for byte to the file of
// the same name in FONTS_SOURCE_DIR.
const char *const font_files[] = {"trip.chr", "litt.chr", "sans.chr", "goth.chr", "scri.chr",
                                  "simp.chr", "tscr.chr", "lcom.chr", "euro.chr", "bold.chr"};

// status stays -1 when popen fails or the child does not exit normally; output holds stdout and
// stderr together, because of 2>&1.
struct Generated {
    int status = -1;
    std::string output;
};

// Paths are put in single quotes so that the shell takes each as one argument.
Generated generate(const fs::path &hershey, const fs::path &out) {
    const std::string command = std::string(PYTHON3) + " " + FONTS_SOURCE_DIR +
                                "/hershey2chr.py --hershey '" + hershey.string() + "' '" +
                                out.string() + "' 2>&1";
    Generated run;
    FILE *p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[512];
    // Reads until fread returns 0, so output holds everything the generator printed.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) run.output.append(buf, n);
    const int wstatus = pclose(p);
    // WEXITSTATUS is read only after WIFEXITED, so a signal or a failed pclose leaves status at
    // -1.
    if (wstatus != -1 && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    return run;
}

// A file that cannot be opened gives an empty string, which the first test's
// EXPECT_FALSE(made.empty()) catches.
std::string bytes_of(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Hershey2chr, MakesTheCommittedFontsAgain) {
    ScratchDir out("hershey2chr");
    const Generated run = generate(hershey_data, out.path());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char *name : font_files) {
        const std::string made = bytes_of(out / name);
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_TRUE(made == bytes_of(fs::path(FONTS_SOURCE_DIR) / name))
            << name << " differs from the committed font: run fonts/hershey2chr.py";
    }
}

struct BadLine {
    const char *what;
    int line;            // replaced in timesrb.jhf, 1-based; 0 cuts the file at 50 lines
    const char *text;    // the line put in its place
    const char *message; // what the refusal says after "file:line: "
};

// Names each parameterised case by its what field in gtest's output.
void PrintTo(const BadLine &b, std::ostream *os) {
    *os << b.what;
}

const BadLine bad_lines[] = {
    {"empty", 34, "", "shorter than the 8 columns"},
    {"number not a number", 34, "12x45  9I[RFJ[ RRFZ[ RMTWT", "glyph number"},
    {"count not a number", 34, "12345  ?I[RFJ[ RRFZ[ RMTWT", "pair count"},
    {"count of none", 34, "12345  0", "pair count"},
    {"fewer pairs than counted", 34, "12345  9I[RFJ[ RRFZ[ RMTW", "17 coordinate characters"},
    {"more pairs than counted", 2, "12345  1JZ R", "4 coordinate characters"},
    {"control character", 34, "12345  3I[RF\tJ", "coordinate pair"},
    {"edges crossed", 34, "12345  2[IRF", "left edge"},
    {"strokes without width", 34, "12345  3JJRFR[", "a glyph with strokes has no width"},
    {"too few glyphs", 0, "", "50 glyph lines, 95 needed"},
};

class MalformedHershey : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedHershey, IsRefusedNamingFileAndLineAndNothingIsWritten) {
    const BadLine &bad = GetParam();
    ScratchDir dir("hershey2chr");
    const fs::path in = dir / "in", out = dir / "out";
    fs::copy(hershey_data, in);
    std::vector<std::string> lines;
    {
        std::ifstream file(in / "timesrb.jhf");
        for (std::string line; std::getline(file, line);) lines.push_back(line);
    }
    // at() throws if timesrb.jhf has fewer lines than the case names.
    if (bad.line > 0)
        lines.at(bad.line - 1) = bad.text;
    else
        lines.resize(50);
    {
        std::ofstream file(in / "timesrb.jhf", std::ios::trunc);
        for (const std::string &line : lines) file << line << '\n';
    }

    const Generated run = generate(in, out);
    EXPECT_EQ(run.status, 1);
    const int line = bad.line > 0 ? bad.line : 51;
    const std::string where = (in / "timesrb.jhf").string() + ":" + std::to_string(line) + ": ";
    EXPECT_NE(run.output.find(where + bad.message), std::string::npos) << run.output;
    // The output directory must not exist, so the generator has to refuse before it creates
    // anything.
    EXPECT_FALSE(fs::exists(out)) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Hershey2chr, MalformedHershey, ::testing::ValuesIn(bad_lines));

} // namespace
