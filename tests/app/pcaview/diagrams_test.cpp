// The diagrams as a user gets them: the built pcaview run headlessly on
// small files, keys on its standard input, the picture that 's' saves read
// back with libpng and checked at the places the layout rules give.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "graphics/core/png_picture.h"
#include "pcaview.h"
#include "program_runner.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kDown = "\x1b[B", kUp = "\x1b[A";
const std::string kEscape = "\x1b", kCtrlK = "\x0b", kReturn = "\r";

constexpr Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kGrey{170, 170, 170};
// The 16 standard colours by number.
constexpr Rgb kStandard[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};

// Four variables: roots 40 20 5 2 over noise 10 8 6 4 (margins 30, 12, -1,
// -2, two components above the noise).
const std::string kFour = slurp(fs::path(TEST_FIXTURES_DIR) / "four.eig");

// Five variables; variable j loads 1.0 on component j alone, so each box of
// the bar diagram shows an upward bar at the variable of its component.
// Component 0 also has -1.0 at variable 1 and the thresholds +-0.45 exactly
// at variables 2 and 3, which get no bar.
const char kBars[] = "40 30 20 10 5\n"
                     "1 1 1 1 1\n"
                     "1 0 0 0 0\n"
                     "-1 1 0 0 0\n"
                     "0.45 0 1 0 0\n"
                     "-0.45 0 0 1 0\n"
                     "0 0 0 0 1\n";

// Five variables with no loading beyond +-0.45: bars that reach beyond
// their box do not cover its outline.
const char kQuiet[] = "40 30 20 10 5\n"
                      "1 1 1 1 1\n"
                      "0.1 0 0 0 0\n"
                      "0 0.1 0 0 0\n"
                      "0 0 0.1 0 0\n"
                      "0 0 0 0.1 0\n"
                      "0 0 0 0 0.1\n";

// Where the boxes of the diagrams lie for a page of maxx x maxy.
struct RootsLayout {
    int stp, width, X, Y;
    RootsLayout(int maxx, int maxy, int nr) {
        stp = (6 * maxx) / 7 / nr;
        width = (nr - 1) * stp;
        X = ((maxx - width) * 3) / 4;
        Y = maxy / 10;
    }
    int x(int i) const { return X + i * stp; }
};

struct BarsLayout {
    int stp, width, H, H2, X, off;
    BarsLayout(int maxx, int maxy, int nr) {
        stp = (6 * maxx) / 7 / nr;
        width = nr * stp;
        H = (3 * maxy) / 4 / 3;
        H2 = H + 20;
        X = ((maxx - width) * 6) / 7;
        off = H / 20;
    }
    int top(int b) const { return 25 + b * H2; }
    int y1(int b) const { return top(b) + H / 2 - off; }
    int y2(int b) const { return y1(b) + 2 * off; }
    int left(int i) const { return X + i * stp; }
};

class Diagrams : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(work_); }

    Outcome run(const std::vector<std::string> &args, const std::string &keys) {
        return run_pcaview(work_, root_.path(), args, keys);
    }
    void write_file(const fs::path &name, const std::string &content) {
        std::ofstream(work_ / name, std::ios::binary) << content;
    }
    // Runs pcaview on one file with `keys` (which should save) and reads
    // back the picture saved beside it.
    Picture picture(const std::vector<std::string> &options, const std::string &file,
                    const std::string &content, const std::string &keys) {
        write_file(file, content);
        std::vector<std::string> args = options;
        args.push_back(file);
        const Outcome r = run(args, keys);
        EXPECT_EQ(r.status, 0) << r.err;
        const fs::path png = work_ / fs::path(file).replace_extension(".png");
        EXPECT_TRUE(fs::exists(png)) << png;
        return fs::exists(png) ? read_png(png) : Picture{};
    }

    ScratchDir root_{"diagrams_test_"};
    const fs::path work_ = root_ / "work";
};

// Every pixel of the rectangle's outline is black.
void expect_box(const Picture &pic, int left, int top, int right, int bottom) {
    int wrong = 0;
    auto check = [&](int x, int y) {
        if (pic.at(x, y) != kBlack && ++wrong <= 3)
            ADD_FAILURE() << "box " << left << "," << top << " - " << right << "," << bottom << ": "
                          << pic.at(x, y) << " at " << x << "," << y;
    };
    for (int x = left; x <= right; ++x) {
        check(x, top);
        check(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        check(left, y);
        check(right, y);
    }
}

int count(const Picture &pic, Rgb colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) n += pic.at(x, y) == colour;
    return n;
}

struct PageSize {
    const char *option;
    int maxx, maxy;
};
const PageSize kPageSizes[] = {{"-g3", 639, 479}, {"-g6", 1279, 1023}};

TEST_F(Diagrams, RootsDiagramBoxesAndCurves) {
    for (const PageSize &page : kPageSizes) {
        SCOPED_TRACE(page.option);
        const Picture pic = picture({page.option}, "four.eig", kFour, "s");
        ASSERT_EQ(pic.width, static_cast<uint32_t>(page.maxx + 1));
        ASSERT_EQ(pic.height, static_cast<uint32_t>(page.maxy + 1));
        const RootsLayout at(page.maxx, page.maxy, 4);
        expect_box(pic, at.X, at.Y, at.X + at.width, at.Y + 150);
        expect_box(pic, at.X, at.Y + 190, at.X + at.width, at.Y + 340);
        EXPECT_EQ(pic.at(0, 0), kWhite);
        EXPECT_EQ(pic.at(page.maxx, page.maxy), kWhite);

        // Margins 30, 12, -1, -2 percent, three pixels each, from Y + 112.
        const int roots[] = {30, 12, -1, -2};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pic.at(at.x(i), at.Y + 112 - 3 * roots[i]), kBlack) << "root " << i;
        // The first component's curve is solid: its points are all drawn.
        const float first[] = {0.9f, 0.8f, -0.7f, 0.1f};
        for (int i = 0; i < 4; ++i) {
            const int y = static_cast<int>((at.Y + 340) - ((first[i] + 1) * 0.5f) * 150);
            EXPECT_EQ(pic.at(at.x(i), y), kBlack) << "loading " << i;
        }
    }
}

TEST_F(Diagrams, PatternLegendAndColourCurvesWithSwatches) {
    const RootsLayout at(639, 479, 4);
    const Picture plain = picture({}, "four.eig", kFour, "s");
    // Legend entry 0 is the solid pattern: 101 black pixels in a row.
    EXPECT_EQ(count(plain, kBlack, 106, at.Y + 390, 206, at.Y + 390), 101);
    // Entry 3 (0xF0F0) is dashed.
    const int dashed = count(plain, kBlack, 106, at.Y + 410, 206, at.Y + 410);
    EXPECT_GT(dashed, 30);
    EXPECT_LT(dashed, 80);
    EXPECT_EQ(count(plain, kStandard[2], 0, 0, 639, 479), 0);

    const Picture coloured = picture({"-c"}, "four.eig", kFour, "s");
    // Components 0 and 1 in colours 2 and 3, solid, through their points.
    const float loadings[2][4] = {{0.9f, 0.8f, -0.7f, 0.1f}, {-0.1f, 0.3f, 0.6f, 0.95f}};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 4; ++i) {
            const int y = static_cast<int>((at.Y + 340) - ((loadings[k][i] + 1) * 0.5f) * 150);
            EXPECT_EQ(coloured.at(at.x(i), y), kStandard[k + 2]) << "component " << k;
        }
    // Fourteen swatches of colours 2 ... 15, outlined in black.
    for (int i = 0; i < 14; ++i) {
        const int x = 639 / 2 - 140 + 20 * i;
        EXPECT_EQ(coloured.at(x + 9, at.Y + 409), kStandard[i + 2]) << "swatch " << i;
        EXPECT_EQ(coloured.at(x, at.Y + 409), kBlack) << "swatch " << i;
        EXPECT_EQ(coloured.at(x + 18, at.Y + 418), kBlack) << "swatch " << i;
    }
}

// The variables of the upward bars in box b: grey just above the upper
// threshold line in the middle of the variable's pitch.
std::vector<int> up_bars(const Picture &pic, const BarsLayout &at, int b, int nr) {
    std::vector<int> vars;
    for (int i = 0; i < nr; ++i)
        if (pic.at(at.left(i) + at.stp / 3, at.y1(b) - 3) == kGrey) vars.push_back(i);
    return vars;
}

TEST_F(Diagrams, BarDiagramBoxesAndBars) {
    for (const PageSize &page : kPageSizes) {
        SCOPED_TRACE(page.option);
        const Picture quiet = picture({page.option, "-2"}, "quiet.eig", kQuiet, "s");
        const Picture pic = picture({page.option, "-2"}, "bars.eig", kBars, "s");
        const BarsLayout at(page.maxx, page.maxy, 5);
        for (int b = 0; b < 3; ++b) {
            expect_box(quiet, at.X, at.top(b), at.X + at.width, at.top(b) + at.H);
            EXPECT_EQ(up_bars(pic, at, b, 5), std::vector<int>{b}) << "box " << b;
        }
        EXPECT_EQ(count(quiet, kGrey, 0, 0, page.maxx, page.maxy), 0);
    }
    const Picture pic = picture({"-2"}, "bars.eig", kBars, "s");
    const BarsLayout at(639, 479, 5);
    ASSERT_EQ(at.H, 119);
    ASSERT_EQ(at.y1(0), 79);
    ASSERT_EQ(at.y2(0), 89);
    // Loading 1.0 reaches y = 19, -1.0 reaches y = 148: grey inside, a
    // black outline on the far end, white beyond.
    const int up = at.left(0) + 10, down = at.left(1) + 10;
    EXPECT_EQ(pic.at(up, 50), kGrey);
    EXPECT_EQ(pic.at(up, 19), kBlack);
    EXPECT_EQ(pic.at(up, 18), kWhite);
    EXPECT_EQ(pic.at(at.left(0), 50), kBlack);
    EXPECT_EQ(pic.at(at.left(0) + at.stp - 1, 50), kBlack);
    EXPECT_EQ(pic.at(down, 120), kGrey);
    EXPECT_EQ(pic.at(down, 148), kBlack);
    EXPECT_EQ(pic.at(down, 149), kWhite);
    // No bar at exactly +-0.45.
    EXPECT_EQ(count(pic, kGrey, at.left(2), at.top(0), at.left(4) - 1, at.top(0) + at.H), 0);
}

struct ScrollCase {
    const char *name;
    std::vector<std::string> options;
    std::string keys;
    int first; // the component in box 0
    bool warned;
};

void PrintTo(const ScrollCase &c, std::ostream *os) {
    *os << c.name;
}

class Scrolling : public Diagrams, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolling, BoxesShowThreeComponentsFromTheFirst) {
    const ScrollCase &c = GetParam();
    std::vector<std::string> options{"-2"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    write_file("bars.eig", kBars);
    options.push_back("bars.eig");
    const Outcome r = run(options, c.keys + "s");
    EXPECT_EQ(r.status, 0) << r.err;
    const Picture pic = read_png(work_ / "bars.png");
    const BarsLayout at(639, 479, 5);
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(up_bars(pic, at, b, 5), std::vector<int>{c.first + b}) << "box " << b;
    EXPECT_EQ(r.err.find("\nWarning: bars.eig has no component") != std::string::npos, c.warned)
        << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Scrolling,
    ::testing::Values(ScrollCase{"down", {}, kDown, 1, false},
                      ScrollCase{"down_past_the_last", {}, kDown + kDown + kDown, 2, false},
                      ScrollCase{"down_down_up", {}, kDown + kDown + kUp, 1, false},
                      ScrollCase{"up_at_the_first", {}, kUp, 0, false},
                      ScrollCase{"other_keys_redraw", {}, "x" + kCtrlK, 0, false},
                      ScrollCase{"start_at_2", {"-p2"}, "", 1, false},
                      ScrollCase{"start_at_2_then_up", {"-P2"}, kUp, 0, false},
                      ScrollCase{"start_beyond", {"-p9"}, "", 2, true},
                      ScrollCase{"start_before", {"-p0"}, "", 0, true}),
    [](const auto &test) { return std::string(test.param.name); });

TEST_F(Diagrams, FewerThanThreeVariablesLeaveBoxesEmpty) {
    const Picture pic = picture({"-2", "-p2"}, "two.eig", "5 4\n1 1\n0.9 -0.9\n0.8 0.7\n", "s");
    const BarsLayout at(639, 479, 2);
    EXPECT_EQ(up_bars(pic, at, 0, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(up_bars(pic, at, 1, 2), std::vector<int>{1});
    EXPECT_EQ(count(pic, kGrey, 0, at.top(2), 639, 479), 0);
    // No label left of the empty box.
    EXPECT_EQ(count(pic, kBlack, at.X - 40, at.top(2), at.X - 10, at.top(2) + at.H), 0);
}

TEST_F(Diagrams, KeysWalkTheFiles) {
    write_file("a.eig", kFour);
    write_file("b.eig", kFour);
    write_file("bad.eig", "1 2\n");
    struct {
        std::vector<std::string> args;
        std::string keys;
        bool a_saved, b_saved;
    } const kCases[] = {
        // Ctrl+K goes back to the previous file, and stays at the first.
        {{"a.eig", "b.eig"}, kReturn + kCtrlK + "s", true, false},
        {{"a.eig", "b.eig"}, kCtrlK + "s", true, false},
        // Space, Return and other keys go on; in the roots diagram Up too.
        {{"a.eig", "b.eig"}, " s", false, true},
        {{"a.eig", "b.eig"}, kUp + "s", false, true},
        // In the bar diagram Ctrl+K only redraws.
        {{"-2", "a.eig", "b.eig"}, kReturn + kCtrlK + "s", false, true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.args.front() + " " + c.keys);
        fs::remove(work_ / "a.png");
        fs::remove(work_ / "b.png");
        const Outcome r = run(c.args, c.keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(fs::exists(work_ / "a.png"), c.a_saved);
        EXPECT_EQ(fs::exists(work_ / "b.png"), c.b_saved);
    }
    // Escape ends the run before the malformed file is read.
    EXPECT_EQ(run({"a.eig", "bad.eig"}, kEscape).status, 0);
    EXPECT_EQ(run({"-2", "a.eig", "bad.eig"}, kEscape).status, 0);
    EXPECT_EQ(run({"a.eig", "bad.eig"}, kReturn).status, 1);
}

TEST_F(Diagrams, SavingWritesBesideTheFileAndShowsItAgain) {
    fs::create_directories(work_ / "data");
    write_file("data/x.eig", kFour);
    // Saved twice: the second picture replaces the first; the end of the
    // input then goes on, past the last file.
    const Outcome r = run({"data/x.eig"}, "sS");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(work_ / "data" / "x.png"));
    EXPECT_FALSE(fs::exists(work_ / "x.png"));
    EXPECT_EQ(r.err.find("Warning"), std::string::npos) << r.err;

    // A name that is a directory cannot take the picture: a warning names
    // it, and the run goes on.
    fs::create_directory(work_ / "y.png");
    write_file("y.eig", kFour);
    const Outcome failed = run({"y.eig", "data/x.eig"}, "s");
    EXPECT_EQ(failed.status, 0);
    EXPECT_NE(failed.err.find("\nWarning: the picture y.png is not saved: Is a directory\n"),
              std::string::npos)
        << failed.err;

    // Nor can a FIFO, which would wait for a reader for ever.
    ASSERT_EQ(mkfifo((work_ / "z.png").c_str(), 0666), 0);
    write_file("z.eig", kFour);
    const Outcome fifo = run({"z.eig"}, "s");
    EXPECT_EQ(fifo.status, 0);
    EXPECT_NE(
        fifo.err.find("\nWarning: the picture z.png is not saved: it is not a regular file\n"),
        std::string::npos)
        << fifo.err;
}

TEST_F(Diagrams, NameTooLongForThePictureIsNotSaved) {
    const std::string dir(250, 'd');
    fs::create_directory(work_ / dir);
    const std::string file = dir + "/" + std::string(20, 'f') + ".eig";
    write_file(file, kFour);
    const Outcome r = run({file}, "s");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("\nWarning: the picture of " + file +
                         " is not saved: its name is too "
                         "long"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(work_ / dir), fs::directory_iterator()), 1);
}

// The file line is the absolute path, centred in the default 8 x 8 font
// under the 16-pixel title: its ink spans the width of the text as written,
// '%' and all.
TEST_F(Diagrams, PathIsDrawnLiterally) {
    const std::string file = "a%%b%5d%s.eig";
    const Picture pic = picture({}, file, kFour, "s");
    const std::string path = (work_ / file).string();
    const int width = 8 * static_cast<int>(path.size());
    const int x0 = (639 - width) / 2;
    int first = -1, last = -1;
    for (int x = 0; x < 640; ++x)
        if (count(pic, kBlack, x, 16, x, 23) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    EXPECT_GE(first, x0);
    EXPECT_LT(first, x0 + 8);
    EXPECT_GT(last, x0 + width - 8);
    EXPECT_LT(last, x0 + width);
}

// The pixels in which two pictures differ, as a box (empty when none).
struct Difference {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Difference difference(const Picture &a, const Picture &b) {
    Difference d;
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    if (a.width != b.width || a.height != b.height) return d;
    for (int y = 0; y < static_cast<int>(a.height); ++y)
        for (int x = 0; x < static_cast<int>(a.width); ++x)
            if (a.at(x, y) != b.at(x, y)) {
                ++d.count;
                d.left = std::min(d.left, x), d.right = std::max(d.right, x);
                d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
            }
    return d;
}

// A path wider than the page keeps its end: the file line is cut to the
// page's width from the front, so the file name is drawn in full at the
// right edge. Two names that differ in one letter differ there and only
// there. The sanitizer build runs this too.
TEST_F(Diagrams, LongPathKeepsItsFileName) {
    fs::path dir = work_;
    for (int i = 0; i < 6; ++i) dir /= std::string(60, static_cast<char>('a' + i));
    fs::create_directories(dir);
    for (const char *diagram : {"-1", "-2"}) {
        Picture pics[2];
        int i = 0;
        for (const char *name : {"long", "lonh"}) {
            std::ofstream(dir / (std::string(name) + ".eig")) << kFour;
            const fs::path png = dir / (std::string(name) + ".png");
            fs::remove(png);
            const Outcome r =
                run_pcaview(dir, root_.path(), {diagram, "-g6", std::string(name) + ".eig"}, "s");
            EXPECT_EQ(r.status, 0) << diagram << r.err;
            ASSERT_TRUE(fs::exists(png)) << diagram;
            pics[i++] = read_png(png);
        }
        // 160 characters of 8 pixels fill the 1280-pixel line; the letter
        // that differs is the fifth from the end.
        const Difference d = difference(pics[0], pics[1]);
        EXPECT_GT(d.count, 0) << diagram << ": the file name is not drawn";
        EXPECT_GE(d.left, 1280 - 5 * 8) << diagram;
        EXPECT_LT(d.right, 1280 - 4 * 8) << diagram;
        EXPECT_GE(d.top, 16) << diagram;
        EXPECT_LT(d.bottom, 24) << diagram;
    }
}

// A UTF-8 file name is drawn in the code page's glyphs: "Übung_é" looks
// exactly as the name written in code page 437 bytes, which the font draws
// as they are.
TEST_F(Diagrams, Utf8FileNameInTheFontsGlyphs) {
    for (const char *diagram : {"-1", "-2"}) {
        const Picture utf8 = picture({diagram},
                                     "\xC3\x9C"
                                     "bung_\xC3\xA9.eig",
                                     kFour, "s");
        const Picture cp437 = picture({diagram},
                                      "\x9A"
                                      "bung_\x82.eig",
                                      kFour, "s");
        EXPECT_EQ(difference(utf8, cp437).count, 0) << diagram;
    }
}

// Infinite loadings and loadings far beyond 1 are drawn at the edge of
// their box, exactly where +1 and -1 are: never across the title or the
// other box.
TEST_F(Diagrams, LoadingsBeyondTheirBoxStopAtItsEdge) {
    const std::string head = "40 30 20 10 5\n1 1 1 1 1\n";
    const std::string odd = head + "inf 0 0 0 0\n-inf 0 0 0 0\n0 1e30 0 0 0\n0 -inf 0.5 0 0\n"
                                   "0 0 -3 0 1\n";
    const std::string edge = head + "1 0 0 0 0\n-1 0 0 0 0\n0 1 0 0 0\n0 -1 0.5 0 0\n"
                                    "0 0 -1 0 1\n";
    for (const char *diagram : {"-1", "-2"}) {
        const Picture clamped = picture({diagram}, "odd.eig", odd, "s");
        const Picture expected = picture({diagram}, "odd.eig", edge, "s");
        EXPECT_EQ(difference(clamped, expected).count, 0) << diagram;
    }
}

// Values no analysis gives: infinite roots and loadings are clamped like
// values beyond the boxes, values that are not numbers are not drawn.
TEST_F(Diagrams, ValuesThatAreNotFinite) {
    const std::string file = "inf 40 nan 5 2\n"
                             "10 10 10 10 10\n"
                             "inf 1 0 0 0\n"
                             "nan 1 0 0 0\n"
                             "-inf 1 0 0 0\n"
                             "0.9 1 0 0 0\n"
                             "1e30 1 0 0 0\n";
    const Picture roots = picture({}, "odd.eig", file, "s");
    const RootsLayout at(639, 479, 5);
    EXPECT_EQ(roots.at(at.x(0), at.Y - 1), kBlack) << "an infinite root is clamped above";
    // The root that is not a number is left out: its neighbours (margins 30
    // and -5) are joined straight.
    const int xa = at.x(1), ya = at.Y + 112 - 90, xb = at.x(3), yb = at.Y + 112 + 15;
    const int xm = (at.x(1) + at.x(2)) / 2 + 1;
    const int ym = ya + (yb - ya) * (xm - xa) / (xb - xa);
    EXPECT_GT(count(roots, kBlack, xm, ym - 1, xm, ym + 1), 0);

    const Picture bars = picture({"-2"}, "odd.eig", file, "s");
    const BarsLayout b(639, 479, 5);
    EXPECT_EQ(bars.at(b.left(0) + b.stp / 3, 24), kGrey)
        << "an infinite loading's bar reaches as far as +1";
    EXPECT_EQ(count(bars, kGrey, b.left(1), b.top(0), b.left(2) - 1, b.top(0) + b.H), 0)
        << "no bar for a loading that is not a number";
    // A loading of -1 reaches H / 2 below y2, where the bar's outline is.
    EXPECT_EQ(bars.at(b.left(2) + b.stp / 3, b.y2(0) + b.H / 2 - 1), kGrey) << "-inf reaches -1";
    EXPECT_EQ(bars.at(b.left(2) + b.stp / 3, b.y2(0) + b.H / 2 + 1), kWhite) << "and stops";
    EXPECT_EQ(bars.at(b.left(4) + b.stp / 3, 24), kGrey) << "1e30 too";
}

TEST_F(Diagrams, OneVariableEndsTheRun) {
    write_file("one.eig", "5\n1\n1\n");
    const Outcome r = run({"one.eig"}, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.ends_with("Error: bad trial inter-tick spacing -0\n"
                                "  one.eig holds one variable: nothing to draw\n"))
        << r.err;
}

// A file of n variables: roots falling from 40 over a noise of 1, variable
// j loading 0.9 on component j % 6 and 0.1 elsewhere, and the names given
// (none: no names block).
std::string named_file(int n, const std::vector<std::string> &names = {}) {
    std::string text;
    for (int k = 0; k < n; ++k) text += std::to_string(40.0 / (k + 1)) + " ";
    text += "\n";
    for (int k = 0; k < n; ++k) text += "1 ";
    text += "\n";
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) text += k == j % 6 ? "0.9 " : "0.1 ";
        text += "\n";
    }
    if (names.empty()) return text;
    text += "# variables\n";
    for (const std::string &name : names) text += name + "\n";
    return text;
}

std::vector<std::string> numbered(const std::string &stem, int n) {
    std::vector<std::string> names;
    for (int j = 0; j < n; ++j) names.push_back(stem + std::to_string(j));
    return names;
}

// Rows top ... bottom of the columns x - 8 ... x + 7 (a name written
// upwards in the 8 x 16 font, centred on x): whether they hold ink.
bool inked(const Picture &pic, int x, int top, int bottom) {
    return count(pic, kBlack, x - 8, top, x + 7, bottom) > 0;
}

struct NamesCase {
    const char *label;
    int n;
    std::vector<std::string> names;
    bool upwards;
    int letters; // the most a name keeps, '~' included
};

void PrintTo(const NamesCase &c, std::ostream *os) {
    *os << c.label;
}

class LoadingsNames : public Diagrams, public ::testing::WithParamInterface<NamesCase> {};

// The names take the place of the numbers under the loadings box; nothing
// above it changes. Across, the caption stays; upwards, each name hangs
// from the axis, as long as it fits.
TEST_P(LoadingsNames, LabelTheVariableAxis) {
    const NamesCase &c = GetParam();
    const Picture plain = picture({}, "v.eig", named_file(c.n), "s");
    const Picture named = picture({}, "v.eig", named_file(c.n, c.names), "s");
    const RootsLayout at(639, 479, c.n);
    const int band = at.Y + 347;
    const Difference d = difference(plain, named);
    EXPECT_GT(d.top, at.Y + 340) << "only below the loadings box";
    EXPECT_GT(count(named, kBlack, 0, band + 17, 639, band + 32), 0) << "caption or names";
    for (int i = 0; i < c.n; ++i) {
        SCOPED_TRACE(i);
        if (c.upwards) {
            const int end = band + 8 * std::min(static_cast<int>(c.names[i].size()), c.letters);
            EXPECT_TRUE(inked(named, at.x(i), band, band + 7));
            EXPECT_TRUE(inked(named, at.x(i), end - 8, end - 1));
            EXPECT_FALSE(inked(named, at.x(i), end, end + 7));
        } else {
            EXPECT_GT(count(named, kBlack, at.x(i) - 4, band, at.x(i) + 3, band + 15), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LoadingsNames,
    ::testing::Values(NamesCase{"thirteen_across", 13, numbered("v", 13), false, 0},
                      NamesCase{"thirteen_upwards_shortened", 13, numbered("variable_", 13), true,
                                4},
                      NamesCase{"thirty_upwards", 30, numbered("n", 30), true, 4}),
    [](const auto &test) { return std::string(test.param.label); });

// A name that differs changes its own label and nothing else; a UTF-8 name
// is drawn in the code page's glyphs.
TEST_F(Diagrams, EachNameLabelsItsOwnVariable) {
    std::vector<std::string> names = numbered("n", 30);
    const Picture before = picture({}, "v.eig", named_file(30, names), "s");
    names[7] = "x7";
    const Picture after = picture({}, "v.eig", named_file(30, names), "s");
    const RootsLayout at(639, 479, 30);
    const Difference d = difference(before, after);
    EXPECT_GT(d.count, 0);
    EXPECT_GE(d.left, at.x(7) - 8);
    EXPECT_LE(d.right, at.x(7) + 7);
    EXPECT_GE(d.top, at.Y + 347);

    const Picture utf8 = picture({}, "v.eig", named_file(4, {"\xC3\x9C", "b", "c", "d"}), "s");
    const Picture cp437 = picture({}, "v.eig", named_file(4, {"\x9A", "b", "c", "d"}), "s");
    EXPECT_EQ(difference(utf8, cp437).count, 0);
}

// Columns narrower than the 8 x 8 font's line keep their numbers, and the
// standard error stream says why.
TEST_F(Diagrams, TooManyVariablesForNamesKeepTheNumbers) {
    const Picture plain = picture({}, "v.eig", named_file(80), "s");
    write_file("v.eig", named_file(80, numbered("n", 80)));
    const Outcome r = run({"v.eig"}, "s");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("Warning: the names of the 80 variables of v.eig are not drawn"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(difference(plain, read_png(work_ / "v.png")).count, 0);
}

// A name in a column that a grid line runs through reads as it does in a
// column without one: the first two variables load alike on the first
// component and share a name, and of thirteen columns only the second's
// centre is on a grid line (at 2). The name's rows of the two columns,
// inside the box's outline, are alike.
TEST_F(Diagrams, GridLinesLeaveTheBarsNamesOut) {
    const struct {
        const char *label;
        int n;
        const char *name;
        bool upwards;
    } kCases[] = {{"across", 13, "ab", false}, {"upwards", 13, "variable_a", true}};
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.label);
        std::string text;
        for (int k = 0; k < c.n; ++k) text += std::to_string(40.0 / (k + 1)) + " ";
        text += "\n";
        for (int k = 0; k < c.n; ++k) text += "1 ";
        text += "\n";
        for (int j = 0; j < c.n; ++j) {
            for (int k = 0; k < c.n; ++k) text += k == 0 && j < 2 ? "0.9 " : "0.1 ";
            text += "\n";
        }
        text += std::string("# variables\n") + c.name + "\n" + c.name + "\n";
        for (int j = 2; j < c.n; ++j) text += "x" + std::to_string(j) + "\n";
        const Picture pic = picture({"-2"}, "v.eig", text, "s");
        const BarsLayout at(639, 479, c.n);
        const int room = at.H / 2 - at.off - 2;
        const int top = at.y2(0) + 2, bottom = top + (c.upwards ? room / 8 * 8 : 16) - 1;
        int unlike = 0, inked = 0;
        for (int y = top; y <= bottom; ++y)
            for (int dx = 1; dx < at.stp; ++dx) {
                unlike += pic.at(at.left(0) + dx, y) != pic.at(at.left(1) + dx, y);
                inked += pic.at(at.left(1) + dx, y) == kBlack;
            }
        EXPECT_EQ(unlike, 0);
        EXPECT_GT(inked, 0) << "the name is drawn";
    }
}

// A file whose names are left out is told of once in a run, however often
// it is drawn again: after a save, a scroll or going back to it.
TEST_F(Diagrams, NamesLeftOutAreToldOnceAFile) {
    const struct {
        std::vector<std::string> options;
        std::string keys;
    } kCases[] = {
        {{}, "s" + kReturn + kCtrlK + kReturn + kReturn},
        {{"-2"}, "s" + kDown + kUp + kReturn + kReturn},
    };
    write_file("v.eig", named_file(80, numbered("n", 80)));
    write_file("w.eig", named_file(80, numbered("m", 80)));
    for (const auto &c : kCases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"v.eig", "w.eig"});
        const Outcome r = run(args, c.keys);
        EXPECT_EQ(r.status, 0);
        for (const char *told :
             {"variables of v.eig are not drawn", "variables of w.eig are not drawn"}) {
            size_t times = 0;
            for (size_t at = r.err.find(told); at != std::string::npos;
                 at = r.err.find(told, at + 1))
                ++times;
            EXPECT_EQ(times, 1u) << told << "\n" << r.err;
        }
    }
}

// In the bar diagram each bar's name stands in its column on the other
// side of the band: under it for a bar upwards, over it for one downwards.
TEST_F(Diagrams, BarsAreNamedOnTheEmptySide) {
    const std::string named = std::string(kBars) + "# variables\nup\ndown\nc\nd\ne\n";
    const Picture plain = picture({"-2"}, "bars.eig", kBars, "s");
    const Picture pic = picture({"-2"}, "bars.eig", named, "s");
    const BarsLayout at(639, 479, 5);
    // Ink that the names added, apart from the grid's dotted lines.
    auto ink = [&](int i, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = at.left(i) + 2; x <= at.left(i) + at.stp - 3; ++x)
                if (pic.at(x, y) != plain.at(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(ink(0, at.y2(0) + 2, at.y2(0) + 17)) << "under the upward bar";
    EXPECT_FALSE(ink(0, at.y1(0) - 17, at.y1(0) - 2));
    EXPECT_TRUE(ink(1, at.y1(0) - 17, at.y1(0) - 2)) << "over the downward bar";
    EXPECT_FALSE(ink(1, at.y2(0) + 2, at.y2(0) + 17));
    EXPECT_FALSE(ink(2, at.y2(0) + 2, at.y2(0) + 17)) << "no bar, no name";
    EXPECT_TRUE(ink(1, at.y2(1) + 2, at.y2(1) + 17)) << "box 1: variable 1 upwards";
    const Difference d = difference(plain, pic);
    EXPECT_GE(d.top, at.top(0));
    EXPECT_LE(d.bottom, at.top(2) + at.H) << "inside the boxes";

    // Thirty variables leave 18 pixels a column: upwards, in the 8 x 16
    // font, as many letters as half a box holds.
    const Picture thirty = picture({"-2"}, "v.eig", named_file(30, numbered("variable_", 30)), "s");
    const BarsLayout at30(639, 479, 30);
    const int room = at30.H / 2 - at30.off - 2;
    for (int i : {0, 6, 12, 18, 24}) {
        const int x = at30.left(i) + at30.stp / 2;
        EXPECT_TRUE(inked(thirty, x, at30.y2(0) + 2, at30.y2(0) + 9)) << i;
        EXPECT_TRUE(inked(thirty, x, at30.y2(0) + 2 + room - 8 - room % 8, at30.y2(0) + 1 + room))
            << i;
    }
}

// The roots-and-noise diagram of each sample rings the first root below its
// noise: the ring's outline is whole there and nowhere else.
TEST_F(Diagrams, RootsAndNoiseRingTheFirstRootBelowTheNoise) {
    const struct {
        const char *file;
        int above;
    } kSamples[] = {{"wine", 3}, {"diabetes", 3}, {"breast_cancer", 5}};
    for (const auto &sample : kSamples) {
        SCOPED_TRACE(sample.file);
        const std::string content =
            slurp(fs::path(SAMPLES_DIR) / (std::string(sample.file) + ".eig"));
        write_file("s.eig", content);
        ASSERT_EQ(run({"-3", "s.eig"}, "s").status, 0);
        const Picture pic = read_png(work_ / "s-3.png");
        std::istringstream in(content);
        std::vector<double> roots;
        for (std::string line; roots.empty() && std::getline(in, line);) {
            std::istringstream numbers(line);
            for (double v; numbers >> v;) roots.push_back(v);
        }
        const int n = static_cast<int>(roots.size());
        // The box and its y range as the layout rules and the tick scaler
        // give them: 0 to the largest root, widened to a whole tick.
        const int width = 6 * 639 / 7, X = (639 - width) * 3 / 4, Y = 47, H = 479 - Y - 92;
        double ts;
        int type;
        scale1(0, roots[0], &ts, &type);
        const double hi = std::ceil(roots[0] / ts) * ts;
        auto ring_ink = [&](int i) {
            const int x = static_cast<int>(width / static_cast<double>(n - 1) * i + X);
            const int y = static_cast<int>((Y + H) - H / hi * roots[i] - 1.0);
            return count(pic, kBlack, x - 6, y - 6, x + 6, y - 6) +
                   count(pic, kBlack, x - 6, y + 6, x + 6, y + 6) +
                   count(pic, kBlack, x - 6, y - 5, x - 6, y + 5) +
                   count(pic, kBlack, x + 6, y - 5, x + 6, y + 5);
        };
        EXPECT_EQ(ring_ink(sample.above), 4 * 13 - 4);
        for (int i = 0; i < n; ++i)
            if (i != sample.above) EXPECT_LT(ring_ink(i), 4 * 13 - 4) << "root " << i;
    }
}

} // namespace
