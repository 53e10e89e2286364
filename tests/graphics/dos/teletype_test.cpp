// Text that classic programs write to stdout and stderr in graphics mode is
// drawn at the text cursor: the programs of tests/classic run headlessly,
// save their picture, and the text cells are compared with the built-in
// 8 x 16 font's glyphs, in light grey on black, at the places the cursor
// rules give. Standard output must still carry every byte.
#include "graphics/bgi/text_cells.h"
#include "graphics/core/png_picture.h"
#include "graphics/win/probe_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kColumns = 80, kRows = 30;

struct Outcome {
    std::string out, err;
    int status;
};

Outcome run(const std::vector<std::string> &args, const ScratchDir &dir) {
    const int null = open("/dev/null", O_RDONLY);
    ProbeProcess p(args, null, {"RIR20DRV=memory"}, dir.path().string());
    close(null);
    Outcome r;
    r.status = p.wait_exit();
    for (const std::string &line : p.lines()) r.out += line + '\n';
    r.err = p.error();
    return r;
}

std::string binary(const char *name) {
    return std::string(CLASSIC_BINARY_DIR) + "/classic_" + name;
}

struct Placed {
    int column, row;
    std::string text;
};

struct Case {
    const char *name;
    const char *stream;
    std::vector<Placed> writes;
    // Every other cell of the screen must be blank.
    std::map<std::pair<int, int>, char> cells;
    int end_column, end_row;
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

class Teletype : public ::testing::TestWithParam<Case> {};

TEST_P(Teletype, DrawsEachCellWhereTheCursorRulesPutIt) {
    const Case &c = GetParam();
    const ScratchDir dir("teletype_");
    std::vector<std::string> args = {binary("teletype"), c.stream, "t.png"};
    std::string written;
    for (const Placed &w : c.writes) {
        args.insert(args.end(), {std::to_string(w.column), std::to_string(w.row), w.text});
        written += w.text;
    }
    const Outcome r = run(args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tail =
        "|after|cursor " + std::to_string(c.end_column) + "," + std::to_string(c.end_row) + "\n";
    // The bytes reach the real streams unchanged; text before initgraph and
    // after closegraph is written but never drawn (the grid below is blank
    // where "before|" would have gone).
    if (std::string(c.stream) == "err") {
        EXPECT_EQ(r.out, "before|" + tail);
        EXPECT_EQ(r.err, written);
    } else {
        EXPECT_EQ(r.out, "before|" + written + tail);
    }
    const Picture pic = read_png(dir / "t.png");
    ASSERT_EQ(pic.width, 640u);
    ASSERT_EQ(pic.height, 480u);
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column) {
            const auto at = c.cells.find({column, row});
            EXPECT_TRUE(cell_holds(pic, column, row, at == c.cells.end() ? ' ' : at->second));
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Teletype,
    ::testing::Values(
        Case{"CarriageReturnGoesToColumnOne",
             "out",
             {{1, 1, "ab\rX"}},
             {{{1, 1}, 'X'}, {{2, 1}, 'b'}},
             2,
             1},
        Case{"LineEndStartsTheNextRow",
             "out",
             {{5, 1, "a\nb"}},
             {{{5, 1}, 'a'}, {{1, 2}, 'b'}},
             2,
             2},
        Case{"TabGoesToTheNextMultipleOfEight",
             "out",
             {{1, 1, "a\tb"}, {3, 2, "\tc"}, {8, 3, "\td"}},
             {{{1, 1}, 'a'}, {{9, 1}, 'b'}, {{9, 2}, 'c'}, {{9, 3}, 'd'}},
             10,
             3},
        Case{"BackspaceMovesBackWithoutErasingAndBellDrawsNothing",
             "out",
             {{1, 1, "ab\b\a"}, {1, 2, "xy\bz"}, {1, 3, "\bq"}},
             {{{1, 1}, 'a'}, {{2, 1}, 'b'}, {{1, 2}, 'x'}, {{2, 2}, 'z'}, {{1, 3}, 'q'}},
             2,
             3},
        Case{"TheLastColumnWrapsAtOnce",
             "out",
             {{79, 1, "abc"}, {80, 3, "d"}},
             {{{79, 1}, 'a'}, {{80, 1}, 'b'}, {{1, 2}, 'c'}, {{80, 3}, 'd'}},
             1,
             4},
        Case{"WrappingOnTheLastRowScrollsTheScreenUp",
             "out",
             {{1, 29, "p"}, {80, 30, "xy"}},
             {{{1, 28}, 'p'}, {{80, 29}, 'x'}, {{1, 30}, 'y'}},
             2,
             30},
        Case{"ALineEndOnTheLastRowScrollsTheTopRowAway",
             "out",
             {{1, 1, "top"}, {1, 2, "two"}, {1, 30, "z\n"}},
             {{{1, 1}, 't'}, {{2, 1}, 'w'}, {{3, 1}, 'o'}, {{1, 29}, 'z'}},
             1,
             30},
        Case{
            "StandardErrorIsDrawnToo", "err", {{3, 4, "E!"}}, {{{3, 4}, 'E'}, {{4, 4}, '!'}}, 5, 4},
        Case{"EscapeSequencesAreNotDrawn",
             "out",
             {{1, 1,
               "\x1b[0;93;44mA\x1b[0m\x1b"
               "c"}},
             {{{1, 1}, 'A'}},
             2,
             1}));

TEST(LoadingBar, ShowsThePercentageBesideTheBarAndStillPrintsIt) {
    const ScratchDir dir("loadbar_");
    const Outcome r = run({binary("loadbar"), "bar.png"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "  0% 25% 50% 75%100%\ndone\n");
    const Picture pic = read_png(dir / "bar.png");
    // gotoxy(40, 13) and "%3d%%": the last value overwrote the others.
    const std::string shown = "100%";
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(cell_holds(pic, 40 + static_cast<int>(i), 13, shown[i]));
    EXPECT_TRUE(cell_holds(pic, 39, 13, ' '));
    EXPECT_TRUE(cell_holds(pic, 44, 13, ' '));
    // The bar itself is left as drawn: green inside, white outline.
    EXPECT_EQ(pic.at(200, 210), (Rgb{0, 0xAA, 0}));
    EXPECT_EQ(pic.at(100, 210), (Rgb{0xFF, 0xFF, 0xFF}));
}

} // namespace
