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
#include <cstdio>
#include <ostream>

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
    {TRIPLEX_FONT, "TRIP", 32, 24},     {SMALL_FONT, "LITT", 16, 12},
    {SANS_SERIF_FONT, "SANS", 32, 24},  {GOTHIC_FONT, "GOTH", 32, 24},
    {SCRIPT_FONT, "SCRI", 32, 24},      {SIMPLEX_FONT, "SIMP", 32, 24},
    {TRIPLEX_SCR_FONT, "TSCR", 32, 24}, {COMPLEX_FONT, "LCOM", 32, 24},
    {EUROPEAN_FONT, "EURO", 32, 24},    {BOLD_FONT, "BOLD", 32, 24},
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
