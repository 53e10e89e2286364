/*
 * BGI text with bitmap fonts: measuring, the default font and its enlarged
 * sizes, vertical text, justification, the current position, font numbers
 * refused, and user bitmap fonts in slots 21 … 30.
 */
#include "bgi_fixture.h"
#include "graphics/core/draw_fixture.h"
#include "scratch_dir.h"
#include "stroke_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <ostream>

namespace {

// Glyphs take 8 bytes each, one per row, with bit 7 as column 0: column 0 tests 0x80 and column 7
// tests 0x01.
bool pc8x8_pixel(unsigned char code, int column, int row) {
    return GrFont_PC8x8_bits[code * 8 + row] & (0x80 >> column);
}

// TearDown zeroes __gr_INIT, the flag whose zero value makes text calls only record -1, so no test
// passes a set flag on to the next.
class Text : public ::testing::Test {
  protected:
    void SetUp() override { fresh_text_state(); }
    void TearDown() override { __gr_INIT = 0; }
};

// "Root No." is 8 characters of 8 x 8 cells: 8 * 8 = 64 wide at size 1, and twice that, 128 by 16,
// at size 2.
TEST_F(Text, DefaultFontMeasuresEightPixelsAPerSizeStep) {
    EXPECT_EQ(textwidth("Root No."), 64);
    EXPECT_EQ(textheight("Root No."), 8);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("Root No."), 128);
    EXPECT_EQ(textheight("Root No."), 16);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 11);
    EXPECT_EQ(__gr_text_setting.charsize, 10) << "sizes above 10 are 10";
}

// The size-2 font is built into __gr_text_DefaultFonts[2] on the first draw, and the second draw
// must find the same pointer there rather than a rebuilt font.
TEST_F(Text, EnlargedDefaultFontIsBuiltOnceOnFirstUse) {
    Ram8Frame frame(40, 20);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(0, 0, "A");
    GrFont *built = __gr_text_DefaultFonts[2];
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->h.width, 16u);
    EXPECT_EQ(built->h.height, 16u);
    outtextxy(16, 0, "A");
    EXPECT_EQ(__gr_text_DefaultFonts[2], built);
    // Each glyph pixel becomes a 2 x 2 block: frame pixel (5, 3) must match glyph column 2, row 1.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(frame.at(x, y), pc8x8_pixel('A', x / 2, y / 2) ? 1u : 0u) << x << "," << y;
}

TEST_F(Text, VerticalTextReadsUpwardsFromTheBottom) {
    // Size 0 is raised to 1 for bitmap fonts; left and top justification.
    Ram8Frame frame(12, 20);
    settextstyle(DEFAULT_FONT, VERT_DIR, 0);
    EXPECT_EQ(__gr_text_setting.charsize, 1);
    outtextxy(2, 2, "AB");
    const char text[] = "AB";
    // "AB" fills columns 2 to 9 and rows 2 to 17; every pixel outside that box must stay 0.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 12; ++x) {
            bool set = false;
            if (x >= 2 && x < 10 && y >= 2 && y < 18) {
                // For example y = 12 gives i = 1 - 10 / 8 = 0, so 'A', with row_in_cell 2, which
                // reads glyph column 5 at row x - 2.
                const int i = 1 - (y - 2) / 8; // the first character at the bottom
                const int row_in_cell = (y - 2) % 8;
                // A quarter turn counter-clockwise: glyph column c, row r lands
                // on cell row 7 - c, cell column r.
                set = pc8x8_pixel(text[i], 7 - row_in_cell, x - 2);
            }
            ASSERT_EQ(frame.at(x, y), set ? 1u : 0u) << x << "," << y;
        }
}

// horiz and vert are written straight into __gr_text_setting; dx and dy give the expected shift
// for an 8 x 8 cell.
struct Justification {
    int horiz, vert;
    int dx, dy; // where the 8 x 8 cell's top left lands, from the point
};

void PrintTo(const Justification &j, std::ostream *os) {
    *os << "horiz " << j.horiz << " vert " << j.vert;
}

class Justify : public Text, public ::testing::WithParamInterface<Justification> {};

// The expected picture draws "W" at the shifted point with the fixture's default justification,
// and the tested one draws it justified at (12, 12); both frames start filled with colour 5. The
// last check makes sure "W" drew something, since two blank frames would also match.
TEST_P(Justify, PlacesTheCellAroundThePoint) {
    Ram8Frame expected(24, 24, 5), frame(24, 24, 5);
    GrSetContext(expected.context());
    outtextxy(12 + GetParam().dx, 12 + GetParam().dy, "W");
    const std::string want = expected.picture();
    GrSetContext(frame.context());
    __gr_text_setting.horiz = GetParam().horiz;
    __gr_text_setting.vert = GetParam().vert;
    outtextxy(12, 12, "W");
    EXPECT_EQ(frame.picture(), want);
    EXPECT_NE(want, Ram8Frame(24, 24, 5).picture());
}

// Centring shifts by half the cell (-4), and right or bottom justification by the cell size less
// one (-7).
INSTANTIATE_TEST_SUITE_P(Text, Justify,
                         ::testing::Values(Justification{LEFT_TEXT, TOP_TEXT, 0, 0},
                                           Justification{CENTER_TEXT, 1, -4, -4},
                                           Justification{RIGHT_TEXT, BOTTOM_TEXT, -7, -7}));

// Only the glyph's set pixels are written; its clear pixels keep the frame's colour 5.
TEST_F(Text, BackgroundUnderBitmapTextIsLeftAlone) {
    Ram8Frame frame(8, 8, 5);
    outtextxy(0, 0, "A");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(frame.at(x, y), pc8x8_pixel('A', x, y) ? 1u : 5u) << x << "," << y;
}

// outtext adds the width of "ab" (16) to x; vertical "abc" subtracts its 24 pixels from y and
// leaves x at 19.
TEST_F(Text, OuttextMovesThePositionAndOuttextxyDoesNot) {
    Ram8Frame frame(40, 40);
    moveto(3, 30);
    outtextxy(3, 30, "ab");
    EXPECT_EQ(getx(), 3);
    outtext("ab");
    EXPECT_EQ(getx(), 3 + 16);
    EXPECT_EQ(gety(), 30);
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtext("abc");
    EXPECT_EQ(getx(), 19);
    EXPECT_EQ(gety(), 30 - 24);
    EXPECT_EQ(__gr_text_style.direction, 0) << "the style is left horizontal";
}

// -9 and 31 lie outside the slots; __gr_Result is reset before each call so that a -14 left over
// from the previous font cannot make the check pass. The whole settings struct is compared
// bytewise, and the x scale factors separately.
TEST_F(Text, BadFontNumberKeepsThePreviousSettings) {
    settextstyle(DEFAULT_FONT, VERT_DIR, 3);
    const textsettingstype before = __gr_text_setting;
    const int multx = __gr_text_multx, divx = __gr_text_divx;
    for (int font : {-9, 31, 25}) { // 25: an empty bitmap slot
        __gr_Result = 0;
        settextstyle(font, HORIZ_DIR, 1);
        EXPECT_EQ(__gr_Result, -14) << font;
        EXPECT_EQ(std::memcmp(&__gr_text_setting, &before, sizeof before), 0) << font;
        EXPECT_EQ(__gr_text_multx, multx);
        EXPECT_EQ(__gr_text_divx, divx);
    }
}

// A bitmap slot ignores the asked size 7: "x" is 16 high, and "abc" is 3 * 8 = 24 wide, as the 8 x
// 16 header gives.
TEST_F(Text, BitmapSlotMeasuresByItsHeaderWhateverTheSize) {
    __gr_text_Fonts[22] = &GrFont_PC8x16;
    settextstyle(22, HORIZ_DIR, 7);
    ASSERT_EQ(__gr_Result, 0);
    EXPECT_EQ(textheight("x"), 16);
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(__gr_text_style.font, &GrFont_PC8x16);

    Ram8Frame frame(8, 16);
    outtextxy(0, 0, "A");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(frame.at(x, y), (GrFont_PC8x16_bits['A' * 16 + y] & (0x80 >> x)) ? 1u : 0u);

    // The next draw reads the emptied slot and records -11.
    __gr_text_Fonts[22] = nullptr; // a program emptied the slot in use
    outtextxy(0, 0, "A");
    EXPECT_EQ(__gr_Result, -11);
}

// With slots 21 to 29 filled, the missing x.fnt gives -9 rather than the -8 of a missing bitmap
// file.
TEST_F(Text, InstallUserFontTellsBitmapNamesByFntInAnyCase) {
    EXPECT_EQ(installuserfont("NoSuchFont.FNT"), -8) << "a bitmap font that is not there";
    EXPECT_EQ(installuserfont("nosuchfont"), -3) << "a stroked font file that is not there";
    for (int k = 21; k <= 29; ++k) __gr_text_Fonts[k] = &GrFont_PC8x16;
    EXPECT_EQ(installuserfont("x.fnt"), -9);
    EXPECT_EQ(__gr_Result, 0) << "installuserfont only returns its codes";
}

TEST_F(Text, InstallUserFontLoadsAFntNameWithoutItsAtColonIntoTheFirstFreeSlot) {
    // A native font file: a fixed 8 x 2 font holding the code 65 only.
    unsigned char file[58] = {0x14, 0x02, 0x59, 0x19, 0, 0, 0, 0, 8, 0, 2,   0,   65,  0,
                              65,   0,    1,    0,    0, 0, 1, 0, 1, 0, 't', 'i', 'n', 'y'};
    std::memcpy(file + 40, "tiny", 4);
    file[56] = 0xFF;
    // The file is written to a scratch directory that is then made the working directory, so the
    // bare name "tiny.fnt" finds it.
    ScratchDir dir("textfont");
    std::ofstream(dir / "tiny.fnt", std::ios::binary)
        .write(reinterpret_cast<const char *>(file), sizeof file);
    WorkingDirectory cwd(dir.path());
    // Slot 21 is taken, so the font must land in 22, the first free slot.
    __gr_text_Fonts[21] = &GrFont_PC8x16;

    EXPECT_EQ(installuserfont("@:Tiny.FNT"), 22);
    const auto *f = static_cast<const GrFont *>(__gr_text_Fonts[22]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->h.height, 2u);
    // The loaded font is unloaded and its slot emptied, so later tests find slot 22 free.
    GrUnloadFont(static_cast<GrFont *>(__gr_text_Fonts[22]));
    __gr_text_Fonts[22] = nullptr;
}

// textwidth returns 0 and outtextxy draws nothing; the frame is compared with a freshly made 16 x
// 8 frame.
TEST_F(Text, CallsBeforeInitgraphOnlyRecordMinusOne) {
    Ram8Frame frame(16, 8);
    __gr_INIT = 0;
    EXPECT_EQ(textwidth("ab"), 0);
    EXPECT_EQ(__gr_Result, -1);
    __gr_Result = 0;
    outtextxy(0, 0, "A");
    EXPECT_EQ(__gr_Result, -1);
    EXPECT_EQ(frame.picture(), Ram8Frame(16, 8).picture());
}

class TextOnScreen : public BgiScreen {};

TEST_F(TextOnScreen, TextLandsInTheViewportInTheDrawingColour) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    __gr_text_setting.horiz = LEFT_TEXT;
    __gr_text_setting.vert = TOP_TEXT;
    // The viewport origin is set directly: the cell drawn at (0, 0) must appear at screen (10, 5)
    // in WHITE, with its clear pixels left 0.
    __gr_vpl = 10;
    __gr_vpt = 5;
    outtextxy(0, 0, "A");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixel(10 + x, 5 + y), pc8x8_pixel('A', x, y) ? unsigned{WHITE} : 0u)
                << x << "," << y;
}

// Positions at the ends of int are held there instead of overflowing, and
// text out there lands nowhere on the screen.
struct FarText {
    const char *name;
    int x, y, direction;
    bool moves; // outtext rather than outtextxy
    // The current position expected afterwards.
    int end_x, end_y;
};

class FarTextOnScreen : public BgiScreen, public ::testing::WithParamInterface<FarText> {};

// Every case must report grOk, end at the expected position and leave all 640 x 480 screen pixels
// 0.
TEST_P(FarTextOnScreen, StaysAtTheEndsOfInt) {
    const FarText &t = GetParam();
    setviewport(10, 10, 100, 100, 1);
    settextstyle(DEFAULT_FONT, t.direction, 1);
    if (t.moves) {
        moveto(t.x, t.y);
        outtext("ABCDEFG");
    } else {
        outtextxy(t.x, t.y, "A");
    }
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getx(), t.end_x);
    EXPECT_EQ(gety(), t.end_y);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, y), 0u) << x << "," << y;
}

// setviewport moves the position to (0, 0), which outtextxy keeps. "ABCDEFG" advances 7 * 8 = 56:
// from INT_MAX - 4 that is held at INT_MAX, and upward from INT_MIN + 4 it is held at INT_MIN.
// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Text, FarTextOnScreen,
    ::testing::Values(FarText{"right", INT_MAX - 2, 5, HORIZ_DIR, false, 0, 0},
                      FarText{"below", 5, INT_MAX - 2, HORIZ_DIR, false, 0, 0},
                      FarText{"advancing_right", INT_MAX - 4, 20, HORIZ_DIR, true, INT_MAX, 20},
                      FarText{"advancing_up", 20, INT_MIN + 4, VERT_DIR, true, 20, INT_MIN}),
    [](const auto &c) { return std::string(c.param.name); });

} // namespace
