/*
 * The ten standard stroked fonts as a classic program meets them: selected
 * by number with whatever directory it gave initgraph, found beside the
 * library, and drawn at the heights that the sizes promise.
 */
#include "graphics/core/draw_fixture.h"
#include "scratch_dir.h"
#include "graphics/bgi/stroke_fixture.h"
#include "strokefont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

// Height at the font's own size (size 4) and height of its capitals.
struct StandardFont {
    int number;
    const char *name;
    int height, caps;
};

void PrintTo(const StandardFont &f, std::ostream *os) {
    *os << f.name;
}

const StandardFont standard_fonts[] = {
    {TRIPLEX_FONT, "TRIP", 31, 21},     {SMALL_FONT, "LITT", 9, 6},
    {SANS_SERIF_FONT, "SANS", 32, 21},  {GOTHIC_FONT, "GOTH", 32, 21},
    {SCRIPT_FONT, "SCRI", 31, 21},      {SIMPLEX_FONT, "SIMP", 31, 21},
    {TRIPLEX_SCR_FONT, "TSCR", 31, 21}, {COMPLEX_FONT, "LCOM", 31, 21},
    {EUROPEAN_FONT, "EURO", 31, 21},    {BOLD_FONT, "BOLD", 31, 21},
};

// A run that has named no font directory, in a directory without fonts.
class StandardFonts : public ::testing::TestWithParam<StandardFont> {
  protected:
    void SetUp() override { fresh_text_state(); }
    ScratchDir dir_{"stdfonts"};
    WorkingDirectory cwd_{dir_.path()};
};

// Rows of ink between first and last (inclusive), or {-1, -1}.
std::pair<int, int> ink_rows(const Ram8Frame &frame) {
    int top = -1, bottom = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.at(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

// Columns of ink between first and last (inclusive), or {-1, -1}.
std::pair<int, int> ink_columns(const Ram8Frame &frame) {
    int left = -1, right = -1;
    for (int x = 0; x < frame.width(); ++x)
        for (int y = 0; y < frame.height(); ++y)
            if (frame.at(x, y)) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return {left, right};
}

struct Ink {
    int top, bottom, width; // rows below the y given, columns
};

// Ink of a string drawn at (4, 10) by the top of its text, on a clear frame.
Ink ink_of(const char *s) {
    Ram8Frame frame(640, 200);
    __gr_text_setting.horiz = LEFT_TEXT;
    __gr_text_setting.vert = TOP_TEXT;
    outtextxy(4, 10, s);
    const auto [top, bottom] = ink_rows(frame);
    const auto [left, right] = ink_columns(frame);
    return {top - 10, bottom - 10, right - left + 1};
}

TEST_P(StandardFonts, LoadsAndDrawsCapitalsFromTheBaseLineAtSizesOneAndFour) {
    const StandardFont &f = GetParam();
    // Size 1 is 3/5 of the font's own size, truncated.
    struct Size {
        int size, mult, div;
    };
    for (const Size s : {Size{1, 3, 5}, Size{4, 1, 1}}) {
        settextstyle(f.number, HORIZ_DIR, s.size);
        ASSERT_EQ(__gr_Result, 0) << "size " << s.size;
        EXPECT_EQ(__gr_text_setting.font, f.number);
        const char *image = static_cast<const char *>(__gr_text_Fonts[f.number]);
        EXPECT_EQ(std::string(std::find(image, image + 130, '\x1a') + 3, 4), f.name)
            << "its internal name";
        EXPECT_EQ(textheight("H"), f.height * s.mult / s.div) << "size " << s.size;

        Ram8Frame frame(64, 64);
        __gr_text_setting.vert = BOTTOM_TEXT;
        outtextxy(4, 50, "H");
        EXPECT_EQ(ink_rows(frame), std::make_pair(50 - f.caps * s.mult / s.div, 50))
            << "size " << s.size;
        __gr_text_setting.vert = TOP_TEXT;
    }
}

TEST_P(StandardFonts, HasEveryPrintableCharacterAndNoOther) {
    const StandardFont &f = GetParam();
    settextstyle(f.number, HORIZ_DIR, 4);
    ASSERT_EQ(__gr_Result, 0);
    for (int code = 0; code < 256; ++code) {
        const bool printable = code >= ' ' && code <= '~';
        EXPECT_EQ(__gr_text_fntptr[code].strokes != nullptr, printable) << code;
        EXPECT_EQ(__gr_text_fntptr[code].width > 0, printable) << code;
    }
}

TEST_P(StandardFonts, LoadsAsABitmapFontFromTheBuildTreeToo) {
    const StandardFont &f = GetParam();
    std::string file = f.name;
    for (char &c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    file = bgi::stroke::standard_font_dirs.back() + "/" + file + ".chr";
    GrFont *font = GrLoadFont(file.c_str());
    ASSERT_NE(font, nullptr) << file;
    EXPECT_STREQ(font->h.name, f.name);
    EXPECT_EQ(font->h.minchar, unsigned{' '});
    EXPECT_EQ(font->h.numchars, unsigned{'~' - ' ' + 1});
    EXPECT_GE(font->h.height, unsigned(f.height)) << "at least capitals and descenders";
    GrUnloadFont(font);
}

INSTANTIATE_TEST_SUITE_P(StandardFonts, StandardFonts, ::testing::ValuesIn(standard_fonts));

// The classic fonts at their own size, as measured on the old tools'
// screens: capitals and small letters in rows of ink, where capitals stand
// when text is placed by its top, and the ink of measured strings per
// character. Ours must come within 5 % of each figure.
struct ClassicMetrics {
    int number;
    const char *name;
    double caps, small, caps_top, base_line;
    std::vector<std::pair<const char *, double>> ink_per_character;
    double capital_pitch; // 0: not measured
};

void PrintTo(const ClassicMetrics &m, std::ostream *os) {
    *os << m.name;
}

const ClassicMetrics classic_metrics[] = {
    {TRIPLEX_FONT,
     "TRIP",
     22,
     15,
     10,
     31,
     {{"Normal Size", 185.0 / 11}, {"Screen to Printer Program Test", 503.0 / 30}},
     0},
    {SANS_SERIF_FONT, "SANS", 22, 15, 11, 32, {{"SANS SERIF font", 16.2}}, 0},
    {GOTHIC_FONT, "GOTH", 22, 15, 11, 32, {{"GOTHIC font", 17.2}, {"Matthew 7.7-8", 17.2}}, 0},
    {SMALL_FONT, "LITT", 7, 5, 3, 9, {{"SMALL font", 5.6}}, 6},
};

class ClassicSize : public ::testing::TestWithParam<ClassicMetrics> {
  protected:
    void SetUp() override { fresh_text_state(); }
    ScratchDir dir_{"stdfonts"};
    WorkingDirectory cwd_{dir_.path()};
};

::testing::AssertionResult within_5_percent(double got, double want) {
    if (std::abs(got - want) <= 0.05 * want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " where the classic font has " << want;
}

TEST_P(ClassicSize, SizeFourMatchesTheClassicFont) {
    const ClassicMetrics &m = GetParam();
    settextstyle(m.number, HORIZ_DIR, 4);
    ASSERT_EQ(__gr_Result, 0);
    const Ink capital = ink_of("H"), small = ink_of("x");
    EXPECT_TRUE(within_5_percent(capital.bottom - capital.top + 1.0, m.caps)) << "capitals";
    EXPECT_TRUE(within_5_percent(small.bottom - small.top + 1.0, m.small)) << "small letters";
    EXPECT_TRUE(within_5_percent(capital.top + 0.0, m.caps_top)) << "capitals' top";
    EXPECT_TRUE(within_5_percent(capital.bottom + 0.0, m.base_line)) << "base line";
    EXPECT_EQ(small.bottom, capital.bottom) << "one base line";
    for (const auto &[text, per_character] : m.ink_per_character) {
        const double n = static_cast<double>(std::strlen(text));
        EXPECT_TRUE(within_5_percent(ink_of(text).width / n, per_character)) << text;
        // Centring code measures what is inked.
        EXPECT_TRUE(within_5_percent(textwidth(text) + 0.0, ink_of(text).width)) << text;
    }
    if (m.capital_pitch > 0)
        EXPECT_TRUE(within_5_percent(textwidth("SMALL") / 5.0, m.capital_pitch)) << "capitals";
    EXPECT_TRUE(within_5_percent(textheight("H") + 0.0, m.base_line)) << "placed by the top";
    // Size 10 is four times size 4: the strokes between the rows, not the
    // rows themselves, grow.
    settextstyle(m.number, HORIZ_DIR, 10);
    const Ink large = ink_of("H");
    EXPECT_TRUE(within_5_percent(large.bottom - large.top + 1.0, 4 * (m.caps - 1) + 1))
        << "size 10";
}

INSTANTIATE_TEST_SUITE_P(StandardFonts, ClassicSize, ::testing::ValuesIn(classic_metrics));

TEST(ClassicSpace, TriplexSpaceIsSixteenColumns) {
    fresh_text_state();
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    ASSERT_EQ(__gr_Result, 0);
    EXPECT_EQ(textwidth(" "), 16);
}

// The user size applies to the next text, whatever size settextstyle gave;
// a glyph w columns wide becomes (w - 1) k + 1.
TEST(ClassicSpace, UserSizeTakesEffectAtOnce) {
    fresh_text_state();
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    ASSERT_EQ(__gr_Result, 0);
    const Ink own = ink_of("H");
    setusercharsize(2, 1, 1, 1);
    const Ink wide = ink_of("H");
    EXPECT_EQ(wide.width, (own.width - 1) * 2 + 1);
    EXPECT_EQ(wide.bottom - wide.top, own.bottom - own.top);
    setusercharsize(1, 3, 1, 1);
    EXPECT_EQ(ink_of("H").width, (own.width - 1) / 3 + 1);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(ink_of("H").width, own.width) << "settextstyle chooses its size again";
}

class ClassicPath : public ::testing::TestWithParam<const char *> {
  protected:
    void SetUp() override { fresh_text_state(); }
    ScratchDir dir_{"stdfonts"};
    WorkingDirectory cwd_{dir_.path()};
};

TEST_P(ClassicPath, TitleInSansSerifAtSizeFourIsFoundWhateverDirectoryInitgraphWasGiven) {
    std::snprintf(__gr_BGICHR, __GR_BGICHR_SIZE, "%s", GetParam());
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(__gr_Result, 0);
    EXPECT_EQ(__gr_text_setting.font, SANS_SERIF_FONT);
    EXPECT_EQ(__gr_text_setting.charsize, 4);
    EXPECT_EQ(textheight("Title"), 32);
}

INSTANTIATE_TEST_SUITE_P(StandardFonts, ClassicPath,
                         ::testing::Values("", "C:\\TC\\BGI", "/no/such/directory/"));

} // namespace
