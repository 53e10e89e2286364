/*
 * Drawing strings: the pictures a small hand-made font gives in the four
 * directions, with underlining, attribute colours, transparent backgrounds
 * and clipping, where the nine alignments put the string's box, and the
 * "A" of the built-in 8 x 16 font. Foreground is 1 ('#'), background 2.
 * Strings whose cells may take the frame driver's whole-string path are
 * checked against the same cells drawn one by one.
 */
#include "graphics/core/draw_fixture.h"
#include "font_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Codes 65 ("A") and 66 ("B"), 3 x 4, baseline row 2, underline row 3.
const PictureFontSource small_source{
    65, {{"###", "#..", "#..", "..."}, {".#.", ".#.", ".##", "..."}}, 2, 3, 1};

class TextTest : public ::testing::Test {
  protected:
    FontPtr font = build_picture_font(small_source);
    GrTextStyle style(int direction = 0, GrColor fg = 1, GrColor bg = 2) {
        GrTextStyle s{};
        s.font = font.get();
        s.fgcolor.v = fg;
        s.bgcolor.v = bg;
        s.direction = static_cast<char>(direction);
        return s;
    }
};

struct DirectionCase {
    const char *name;
    int direction, frame_w, frame_h;
    std::string picture;
};

void PrintTo(const DirectionCase &c, std::ostream *os) {
    *os << c.name;
}

// "AB" drawn at (1, 1). A half turn reverses rows and columns; downwards is
// a quarter turn clockwise, upwards counter-clockwise, and the first
// character is at the right (direction 2) or at the bottom (direction 3).
const DirectionCase direction_cases[] = {
    {"right", 0, 9, 6,
     rows({".........", ".###2#2..", ".#222#2..", ".#222##..", ".222222..", "........."})},
    {"left", 2, 9, 6,
     rows({".........", ".222222..", ".##222#..", ".2#222#..", ".2#2###..", "........."})},
    {"down", 1, 7, 8,
     rows(
         {".......", ".2###..", ".222#..", ".222#..", ".2222..", ".2###..", ".2#22..", "......."})},
    {"up", 3, 7, 8,
     rows(
         {".......", ".22#2..", ".###2..", ".2222..", ".#222..", ".#222..", ".###2..", "......."})},
};

class Directions : public TextTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, PlaceAndTurnEachGlyph) {
    const DirectionCase &c = GetParam();
    Ram8Frame f(c.frame_w, c.frame_h);
    const GrTextStyle s = style(c.direction);
    GrDrawString("AB", 2, 1, 1, &s);
    EXPECT_EQ(f.picture(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, Directions, ::testing::ValuesIn(direction_cases),
                         [](const auto &c) { return std::string(c.param.name); });

struct AlignCase {
    int direction, xalign, yalign;
    int left, top; // of the box, for the string drawn at (10, 10)
};

void PrintTo(const AlignCase &c, std::ostream *os) {
    *os << "dir" << c.direction << "_x" << c.xalign << "_y" << c.yalign;
}

class Alignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

// Opaque text fills its whole box, so the box is the extent of the drawn pixels.
TEST_P(Alignment, PutsTheBoxWhereTheRuleSays) {
    const AlignCase &c = GetParam();
    Ram8Frame f(24, 24);
    GrTextStyle s = style(c.direction);
    s.xalign = static_cast<char>(c.xalign);
    s.yalign = static_cast<char>(c.yalign);
    GrDrawString("AB", 2, 10, 10, &s);
    int x1 = 99, y1 = 99, x2 = -1, y2 = -1;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (f.at(x, y)) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
    const bool vertical = c.direction & 1;
    EXPECT_EQ(x1, c.left);
    EXPECT_EQ(y1, c.top);
    EXPECT_EQ(x2 - x1 + 1, vertical ? 4 : 6);
    EXPECT_EQ(y2 - y1 + 1, vertical ? 6 : 4);
}

// Horizontal box 6 x 4: centre halves 6, right ends on x; middle halves 4,
// bottom ends on y, baseline puts row 2 on y. Vertical box 4 x 6, where the
// baseline rule does not apply.
const AlignCase align_cases[] = {
    {0, 0, 0, 10, 10}, {0, 1, 0, 7, 10},  {0, 2, 0, 5, 10}, {0, 0, 1, 10, 8}, {0, 1, 1, 7, 8},
    {0, 2, 2, 5, 7},   {0, 0, 2, 10, 7},  {0, 0, 3, 10, 8}, {0, 2, 3, 5, 8},  {1, 1, 1, 8, 7},
    {1, 2, 2, 7, 5},   {1, 0, 3, 10, 10}, {3, 1, 3, 8, 10}, {2, 2, 1, 5, 8},
};

INSTANTIATE_TEST_SUITE_P(Cases, Alignment, ::testing::ValuesIn(align_cases));

TEST_F(TextTest, UnderlineSetsTheUnderlineRowsInEveryDirection) {
    Ram8Frame f(9, 6);
    const GrTextStyle s = style(0, 1 | GR_UNDERLINE_TEXT);
    GrDrawString("AB", 2, 1, 1, &s);
    EXPECT_EQ(f.picture(),
              rows({".........", ".###2#2..", ".#222#2..", ".#222##..", ".######..", "........."}));
    Ram8Frame g(9, 6);
    const GrTextStyle left = style(2, 1 | GR_UNDERLINE_TEXT);
    GrDrawString("AB", 2, 1, 1, &left);
    EXPECT_EQ(g.picture(),
              rows({".........", ".######..", ".##222#..", ".2#222#..", ".2#2###..", "........."}));
}

TEST_F(TextTest, TransparentBackgroundLeavesTheCellAlone) {
    Ram8Frame f(9, 6, 5);
    const GrTextStyle s = style(0, 1, GrColorNone);
    GrDrawString("AB", 2, 1, 1, &s);
    EXPECT_EQ(f.picture(),
              rows({"555555555", "5###5#555", "5#555#555", "5#555##55", "555555555", "555555555"}));
}

TEST_F(TextTest, CodeOutsideTheFontIsABackgroundCell) {
    Ram8Frame f(9, 6);
    const GrTextStyle s = style();
    GrDrawString("CA", 2, 1, 1, &s);
    EXPECT_EQ(f.picture(),
              rows({".........", ".222###..", ".222#22..", ".222#22..", ".222222..", "........."}));
}

struct ClipCase {
    const char *name;
    int clip_top;
    std::string picture;
};

void PrintTo(const ClipCase &c, std::ostream *os) {
    *os << c.name;
}

class Clipping : public TextTest, public ::testing::WithParamInterface<ClipCase> {};

// "AB" at (-1, 1) in a 4-pixel-wide frame: A loses its left column (drawn
// from the second bit of its image), B its right one; nothing wraps.
TEST_P(Clipping, CutsCellsAtTheClipBox) {
    Ram8Frame f(4, 6);
    GrSetClipBox(0, GetParam().clip_top, 3, 5);
    const GrTextStyle s = style();
    GrDrawString("AB", 2, -1, 1, &s);
    EXPECT_EQ(f.picture(), GetParam().picture);
}

const ClipCase clip_cases[] = {
    {"left_and_right", 0, rows({"....", "##2#", "222#", "222#", "2222", "...."})},
    {"and_top", 2, rows({"....", "....", "222#", "222#", "2222", "...."})},
};

INSTANTIATE_TEST_SUITE_P(Cases, Clipping, ::testing::ValuesIn(clip_cases),
                         [](const auto &c) { return std::string(c.param.name); });

TEST_F(TextTest, StringInASubContextIsTranslatedAndClipped) {
    Ram8Frame f(9, 6);
    SubContext sub(f, 2, 1, 6, 4);
    const GrTextStyle s = style();
    GrDrawString("AB", 2, 0, 0, &s);
    EXPECT_EQ(f.picture(),
              rows({".........", "..###2#..", "..#222#..", "..#222#..", "..22222..", "........."}));
}

TEST_F(TextTest, AttributeTextTakesColoursFromTheTables) {
    const GrColor fg_table[] = {3, 7, 8, 9};
    const GrColor bg_table[] = {2, 5, 6};
    GrTextStyle s = style();
    s.chrtype = GR_ATTR_TEXT;
    s.fgcolor.p = fg_table;
    s.bgcolor.p = bg_table;
    // A: fg 2 -> 9, bg 1 -> 6. B: fg 5 is past the table (no colour), bg 0 -> 5.
    // A: fg 1 -> 8, bg 8 taken as 0 -> 5, bit 7 underlines.
    const char text[] = {'A', 0x12, 'B', 0x05, 'A', static_cast<char>(0x81)};
    {
        Ram8Frame f(10, 6);
        GrDrawString(text, 3, 0, 1, &s);
        EXPECT_EQ(f.picture(), rows({"..........", "9995.5888.", "9665.5855.", "9665..855.",
                                     "666555888.", ".........."}));
    }
    {
        // Read as intense video, attribute 0x81 has background 8 (past the
        // table) and no underline.
        Ram8Frame f(4, 5);
        _GR_textattrintensevideo = 1;
        GrDrawString(text + 4, 1, 0, 1, &s);
        _GR_textattrintensevideo = 0;
        EXPECT_EQ(f.picture(), rows({"....", "888.", "8...", "8...", "...."}));
    }
}

TEST_F(TextTest, DrawCharTakesWordAndAttributeCodes) {
    const GrColor fg_table[] = {3, 7, 8, 9};
    const GrColor bg_table[] = {2, 5, 6};
    Ram8Frame f(8, 5);
    GrTextStyle word = style();
    word.chrtype = GR_WORD_TEXT;
    GrDrawChar(66, 0, 1, &word);
    GrTextStyle attr = style();
    attr.chrtype = GR_ATTR_TEXT;
    attr.fgcolor.p = fg_table;
    attr.bgcolor.p = bg_table;
    GrDrawChar(0x1200 | 'A', 4, 1, &attr);
    EXPECT_EQ(f.picture(), rows({"........", "2#2.999.", "2#2.966.", "2##.966.", "222.666."}));
}

TEST_F(TextTest, NothingIsDrawnWithoutFontOrLength) {
    Ram8Frame f(9, 6);
    GrTextStyle s = style();
    GrDrawString("AB", 0, 1, 1, &s);
    s.font = nullptr;
    GrDrawString("AB", 2, 1, 1, &s);
    EXPECT_EQ(f.picture(), Ram8Frame(9, 6).picture());
}

TEST(BuiltinFontText, CapitalAOfThe8x16FontIsTheConsoleGlyph) {
    Ram8Frame f(8, 16);
    GrTextStyle s{};
    s.font = &GrFont_PC8x16;
    s.fgcolor.v = 1;
    s.bgcolor.v = 0;
    GrDrawString("A", 1, 0, 0, &s);
    EXPECT_EQ(f.picture(),
              rows({"........", "........", "...#....", "..###...", ".##.##..", "##...##.",
                    "##...##.", "#######.", "##...##.", "##...##.", "##...##.", "##...##.",
                    "........", "........", "........", "........"}));
}

// The characters the built-in fonts' glyphs show. Programs turn text into
// glyph codes by looking characters up here, so no two codes may give the
// same character, apart from the blank glyph 0 and the space.
TEST(BuiltinFontText, CodePageGlyphsShowDistinctUnicodeCharacters) {
    const struct {
        unsigned char code;
        unsigned long unicode;
    } kCases[] = {{0x00, 0x20},   {0x01, 0x263A}, {0x1F, 0x25BC}, {'A', 'A'},    {0x7F, 0x2302},
                  {0x9A, 0x00DC}, {0xE1, 0x00DF}, {0xE6, 0x00B5}, {0xFF, 0x00A0}};
    for (const auto &c : kCases) EXPECT_EQ(GrCP437ToUnicode(c.code), c.unicode) << int(c.code);
    std::vector<unsigned long> shown;
    for (int code = 1; code < 256; ++code)
        shown.push_back(GrCP437ToUnicode(static_cast<unsigned char>(code)));
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
}

TEST(ProportionalTextWidth, SumsGlyphWidthsForEachCharacterType) {
    const PictureFontSource src{65,  {{"#.", "#."}, {"###", "#.#"}, {"#####", "....."}}, 1, 1, 1,
                                true};
    FontPtr font = build_picture_font(src);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->h.width, 3u); // the average
    EXPECT_EQ(GrProportionalTextWidth(font.get(), "ABCZ", 4, GR_BYTE_TEXT), 2 + 3 + 5 + 3);
    const uint16_t words[] = {67, 65, 300};
    EXPECT_EQ(GrProportionalTextWidth(font.get(), words, 3, GR_WORD_TEXT), 5 + 2 + 3);
    EXPECT_EQ(GrProportionalTextWidth(font.get(),
                                      "B\x07"
                                      "C\x70",
                                      2, GR_ATTR_TEXT),
              3 + 5);

    // Proportional text advances by each glyph's width.
    Ram8Frame f(12, 3);
    GrTextStyle s{};
    s.font = font.get();
    s.fgcolor.v = 1;
    s.bgcolor.v = 2;
    GrDrawString("ABC", 3, 1, 0, &s);
    EXPECT_EQ(f.picture(), rows({".#2########.", ".#2#2#22222.", "............"}));
}

} // namespace

// Strings of the built-in 8 x 16 font, whose wholly visible cells go to the
// frame driver's whole-string path where it has one, give the same frame as
// every cell drawn through drawbitmap on its own (a glyph drawing function
// other than the frame driver's always takes that way). The frame starts as
// noise so that see-through colours show.
struct SameAsCellByCellCase {
    const char *name;
    int x, y, direction, chrtype;
    GrColor fg, bg;
    int xalign = GR_ALIGN_LEFT, yalign = GR_ALIGN_TOP;
    bool narrow_clip = false, sub_context = false;
};

void PrintTo(const SameAsCellByCellCase &c, std::ostream *os) {
    *os << c.name;
}

void drawbitmap_cell(int x, int y, int w, int h, int, int, char *bmp, int pitch, int start,
                     GrColor fg, GrColor bg, GrPatternSpec *) {
    _GrDriverInfo.context_frame_driver.drawbitmap(x, y, w, h, bmp, pitch, start, fg, bg);
}

class SameAsCellByCell : public ::testing::TestWithParam<SameAsCellByCellCase> {};

TEST_P(SameAsCellByCell, WholeCellsDrawAsCutOnes) {
    const SameAsCellByCellCase &c = GetParam();
    unsigned char text[40];
    for (int i = 0; i < 40; ++i) text[i] = static_cast<unsigned char>(37 * i + 5);
    GrTextStyle s{};
    s.font = &GrFont_PC8x16;
    s.fgcolor.v = c.fg;
    s.bgcolor.v = c.bg;
    s.direction = static_cast<char>(c.direction);
    s.chrtype = static_cast<char>(c.chrtype);
    s.xalign = static_cast<char>(c.xalign);
    s.yalign = static_cast<char>(c.yalign);
    auto draw = [&](bool cell_by_cell) {
        Ram8Frame f(200, 60);
        std::mt19937 random(7);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) *f.pixel(x, y) = static_cast<unsigned char>(random());
        std::unique_ptr<SubContext> sub;
        if (c.sub_context) sub = std::make_unique<SubContext>(f, 13, 5, 180, 50);
        if (c.narrow_clip) GrSetClipBox(21, 3, 150, 40);
        const int length = c.chrtype == GR_BYTE_TEXT ? 40 : 20;
        if (cell_by_cell)
            _GrDrawString(text, length, c.x, c.y, &s, nullptr, drawbitmap_cell);
        else
            GrDrawString(text, length, c.x, c.y, &s);
        return f.picture();
    };
    EXPECT_EQ(draw(false), draw(true));
}

const SameAsCellByCellCase same_cases[] = {
    {"inside", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2},
    {"cut_left_inside_a_cell", -13, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2},
    {"cut_right", 40, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2},
    {"cut_top", 3, -3, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2},
    {"cut_bottom", 3, 50, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2},
    {"clip_box_on_both_sides", 3, 10, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2, GR_ALIGN_LEFT,
     GR_ALIGN_TOP, true},
    {"clip_box_above", 3, 1, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2, GR_ALIGN_LEFT, GR_ALIGN_TOP, true},
    {"sub_context", -5, 4, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2, GR_ALIGN_LEFT, GR_ALIGN_TOP, false,
     true},
    {"centred_on_baseline", 100, 30, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, 2, GR_ALIGN_CENTER,
     GR_ALIGN_BASELINE},
    {"see_through_background", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, GrColorNone},
    {"see_through_foreground", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, GrColorNone, 2},
    {"image_operation", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, GrImageOp | 1, 2},
    {"xor_foreground", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, GrXorOp | 1, 2},
    {"or_background", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, 1, GrOrOp | 2},
    {"and_foreground_see_through", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, GrAndOp | 6, GrColorNone},
    {"underlined", 3, 5, GR_TEXT_RIGHT, GR_BYTE_TEXT, GR_UNDERLINE_TEXT | 1, 2},
    {"right_to_left", 300, 5, GR_TEXT_LEFT, GR_BYTE_TEXT, 1, 2},
    {"downwards", 3, -20, GR_TEXT_DOWN, GR_BYTE_TEXT, 1, 2},
    {"upwards", 30, 100, GR_TEXT_UP, GR_BYTE_TEXT, 1, 2},
    {"word_codes", 3, 5, GR_TEXT_RIGHT, GR_WORD_TEXT, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SameAsCellByCell, ::testing::ValuesIn(same_cases),
                         [](const auto &c) { return std::string(c.param.name); });
