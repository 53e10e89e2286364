// BGI drawing state and primitives on a 640 x 480 x 256 memory screen:
// line styles and their dash lengths, lines and the current position,
// rectangles under XOR, bars and fill patterns, 3-D bars, clearing, and
// coordinates at the ends of int.
#include "bgi_fixture.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Primitives = BgiScreen;

// One user line pattern, with the dash run lengths expected from it.
struct UserPattern {
    unsigned pattern;
    std::vector<int> dashes;
};

class UserPatterns : public BgiScreen, public ::testing::WithParamInterface<UserPattern> {};

// Expected runs are read from bit 0 upward and alternate drawn, skipped, starting with a drawn
// run. If bit 0 is clear, the first run is a drawn run of 0. If bit 15 is set, the last is a
// skipped run of 0. So 0xFF00 gives {0, 8, 8, 0}, 0xFFFF gives no runs and 0x0000 gives a single
// 0.
TEST_P(UserPatterns, RunLengthsFromBitZeroUpwards) {
    const UserPattern &u = GetParam();
    setlinestyle(USERBIT_LINE, u.pattern, 1);
    ASSERT_EQ(graphresult(), 0);
    EXPECT_EQ(__gr_lstyle, USERBIT_LINE);
    std::vector<int> got;
    for (int i = 0; i < __gr_Line.ls_dashcount; ++i) got.push_back(__gr_Line.ls_dashes[i]);
    EXPECT_EQ(got, u.dashes);
    linesettingstype ls;
    getlinesettings(&ls);
    // Only the low 16 bits are kept, so 0x1200FF reads back as 0x00FF, with dashes {8, 8}.
    EXPECT_EQ(ls.upattern, u.pattern & 0xFFFF);
}

// 0x5555 sets bit 0 and clears bit 15, so its sixteen one-pixel runs need no zero at either end.
const std::vector<int> sixteen_ones(16, 1);
// 0xAAAA clears bit 0 and sets bit 15, so its sixteen one-pixel runs get a zero drawn run in front
// and a zero skipped run behind.
std::vector<int> framed_ones() {
    std::vector<int> v{0};
    v.insert(v.end(), 16, 1);
    v.push_back(0);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, UserPatterns,
    ::testing::Values(UserPattern{0x00FF, {8, 8}}, UserPattern{0x7FFF, {15, 1}},
                      UserPattern{0xFFF0, {0, 4, 12, 0}}, UserPattern{0xFF00, {0, 8, 8, 0}},
                      UserPattern{0xF0F0, {0, 4, 4, 4, 4, 0}},
                      UserPattern{0xCCCC, {0, 2, 2, 2, 2, 2, 2, 2, 2, 0}},
                      UserPattern{0xA5A5, {1, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 1, 0}},
                      UserPattern{0x5555, sixteen_ones}, UserPattern{0xAAAA, framed_ones()},
                      UserPattern{0x0000, {0}}, UserPattern{0xFFFF, {}},
                      UserPattern{0x1200FF, {8, 8}}),
    [](const auto &case_info) {
        char name[16];
        // Names the case by its pattern in hex, for example x0000FF. Sixteen bytes hold the x, up
        // to eight hex digits and the terminator.
        std::snprintf(name, sizeof name, "x%06X", case_info.param.pattern);
        return std::string(name);
    });

// One named line style, its pattern for USERBIT_LINE, and the row that a 20-pixel horizontal line
// should leave.
struct StyledRow {
    const char *name;
    int style;
    unsigned pattern;
    const char *row; // pixels 0-19 of line(0, 0, 19, 0)
};

class LineStyles : public BgiScreen, public ::testing::WithParamInterface<StyledRow> {};

TEST_P(LineStyles, HorizontalLineShowsTheDashes) {
    const StyledRow &s = GetParam();
    setlinestyle(s.style, s.pattern, NORM_WIDTH);
    line(0, 0, 19, 0);
    EXPECT_EQ(picture(0, 0, 20, 1), std::string(s.row) + "\n");
    // The row below must stay empty, since a normal-width line is one pixel high.
    EXPECT_EQ(picture(0, 1, 20, 1), std::string(20, '.') + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryStyle, LineStyles,
    ::testing::Values(StyledRow{"solid", SOLID_LINE, 0, "####################"},
                      StyledRow{"dotted", DOTTED_LINE, 0, "..##..##..##..##..##"},
                      StyledRow{"center", CENTER_LINE, 0, "...####...######...#"},
                      StyledRow{"dashed", DASHED_LINE, 0, "...#####...#####...#"},
                      StyledRow{"user_00FF", USERBIT_LINE, 0x00FF, "########........####"},
                      StyledRow{"user_FFFF", USERBIT_LINE, 0xFFFF, "####################"},
                      StyledRow{"user_0000", USERBIT_LINE, 0x0000, "...................."}),
    [](const auto &case_info) { return std::string(case_info.param.name); });

TEST_F(Primitives, LineStylesBeyondTheFiveAreRefused) {
    // A known valid state is set first, so the refused calls can be shown to leave it untouched.
    setlinestyle(DOTTED_LINE, 0, 3);
    for (int style : {-1, 5, INT_MAX}) {
        setlinestyle(style, 0, 1);
        // -11 is the result expected for every style outside 0..4, including the ends of int.
        EXPECT_EQ(graphresult(), -11) << style;
    }
    linesettingstype ls;
    getlinesettings(&ls);
    EXPECT_EQ(ls.linestyle, DOTTED_LINE);
    EXPECT_EQ(ls.thickness, 3);
}

TEST_F(Primitives, ThickSolidLineIsThreeRowsHigh) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(2, 1, 7, 1);
    // A thick line covers its own row and one row on each side, y 0..2.
    EXPECT_EQ(picture(0, 0, 10, 4), "..######..\n..######..\n..######..\n..........\n");
}

TEST_F(Primitives, SinglePointLineDrawsOnePixelAndMovesThePosition) {
    line(5, 5, 5, 5);
    EXPECT_EQ(picture(4, 4, 3, 3), "...\n.#.\n...\n");
    EXPECT_EQ(getx(), 5);
    EXPECT_EQ(gety(), 5);
}

TEST_F(Primitives, LinetoAndLinerelGoOnFromTheCurrentPosition) {
    // Trace: lineto draws (1,1)-(4,1), and linerel(0,2) draws down to (4,3). moverel(-3,0) goes to
    // (1,3) without drawing, then linerel(1,0) draws (1,3)-(2,3) and leaves the position at (2,3).
    moveto(1, 1);
    lineto(4, 1);
    linerel(0, 2);
    moverel(-3, 0);
    linerel(1, 0);
    EXPECT_EQ(picture(0, 0, 6, 4), "......\n.####.\n....#.\n.##.#.\n");
    EXPECT_EQ(getx(), 2);
    EXPECT_EQ(gety(), 3);
}

TEST_F(Primitives, LinesAreTranslatedToTheViewportAndClippedToIt) {
    set_viewport(10, 20, 19, 29);
    // Both lines use viewport coordinates: y 0 is screen row 20 and x 0 is screen column 10. Each
    // line is cut to x 10..19 and y 20..29.
    line(-5, 0, 100, 0);
    line(0, -3, 0, 50);
    EXPECT_EQ(picture(8, 19, 14, 2), "..............\n..##########..\n");
    EXPECT_EQ(pixel(10, 29), unsigned{WHITE});
    EXPECT_EQ(pixel(10, 30), 0u);
}

TEST_F(Primitives, RectangleUnderXorDrawsEachCornerOnce) {
    // Set straight to XOR, so a corner drawn by two sides would cancel to 0 and show as a gap.
    __gr_WR = GrXorOp;
    rectangle(1, 1, 6, 4);
    EXPECT_EQ(picture(0, 0, 8, 6), "........\n"
                                   ".######.\n"
                                   ".#....#.\n"
                                   ".#....#.\n"
                                   ".######.\n"
                                   "........\n");
    EXPECT_EQ(getx(), 0) << "rectangles leave the current position";
}

TEST_F(Primitives, XorWriteModeMakesALineDrawnTwiceDisappear) {
    setfillstyle(SOLID_FILL, 2);
    bar(0, 0, 9, 9);
    const std::string before = picture(0, 0, 12, 12);
    setwritemode(XOR_PUT);
    // The line crosses both the bar and the black around it, so the first XOR changes the picture
    // and the second restores it.
    line(0, 0, 11, 7);
    EXPECT_NE(picture(0, 0, 12, 12), before);
    line(0, 0, 11, 7);
    EXPECT_EQ(picture(0, 0, 12, 12), before);
    setwritemode(COPY_PUT);
    line(0, 0, 11, 0);
    EXPECT_EQ(pixel(11, 0), unsigned{WHITE});
    // OR_PUT is refused for lines, and the copy mode set just above stays in force.
    setwritemode(OR_PUT);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(__gr_WR, GrWriteOp);
}

TEST_F(Primitives, SetfillpatternIsTheUserFill) {
    // 0x81 sets bits 7 and 0 of the first row, which are columns 0 and 7 of each 8-pixel cell. In
    // a bar from x 0 to 9, row 0 therefore takes colour 3 at x 0, 7 and 8. The other rows are
    // clear and show background 0.
    const char rows[8] = {'\x81', 0, 0, 0, 0, 0, 0, 0};
    setfillpattern(rows, 3);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, USER_FILL);
    EXPECT_EQ(fs.color, 3);
    bar(0, 0, 9, 1);
    EXPECT_EQ(picture(0, 0, 10, 2), "3......33.\n..........\n");
    char back[8];
    getfillpattern(back);
    EXPECT_EQ(std::string(back, 8), std::string(rows, 8));
    // __gr_fpatterns lives for the whole run, and UnknownFillStyleKeepsThePreviousOne reads the
    // user pattern as all 0xFF.
    std::memset(__gr_fpatterns[USER_FILL], 0xFF, 8); // as other tests expect it
}

TEST_F(Primitives, BarWithReversedCornersFillsTheSamePixels) {
    setfillstyle(SOLID_FILL, 2);
    // The corners are given lower-right first. The loops also check one pixel past the right and
    // bottom edges.
    bar(10, 20, 0, 0);
    for (int y = 0; y <= 22; ++y)
        for (int x = 0; x <= 12; ++x)
            ASSERT_EQ(pixel(x, y), x <= 10 && y <= 20 ? 2u : 0u) << x << "," << y;
}

TEST_F(Primitives, EmptyFillPaintsTheBackgroundColour) {
    // A white block first, so the inner bar visibly overwrites it.
    bar(0, 0, 5, 5);
    // Stored directly: in a palette mode setbkcolor paints with colour 0.
    __gr_colorbg = 3;
    setfillstyle(EMPTY_FILL, 5);
    __gr_WR = GrXorOp;
    // Under XOR, 3 combined with the white block would not give 3. The 3s show that the empty fill
    // writes the background colour as it is.
    bar(1, 1, 4, 4);
    EXPECT_EQ(picture(0, 0, 6, 6), "######\n#3333#\n#3333#\n#3333#\n#3333#\n######\n");
}

TEST_F(Primitives, UnknownFillStyleKeepsThePreviousOne) {
    setfillstyle(HATCH_FILL, 4);
    // The 13 fill styles are 0 to 12, so 13 and -1 are both out of range.
    setfillstyle(13, 5);
    EXPECT_EQ(graphresult(), -11);
    setfillstyle(-1, 5);
    EXPECT_EQ(graphresult(), -11);
    fillsettingstype fs;
    getfillsettings(&fs);
    EXPECT_EQ(fs.pattern, HATCH_FILL);
    EXPECT_EQ(fs.color, 4);
    char user[8];
    getfillpattern(user);
    // The user pattern is left as it was too, with all bits set.
    EXPECT_EQ(std::string(user, 8), std::string(8, '\xFF'));
}

class FillPatterns : public BgiScreen, public ::testing::WithParamInterface<int> {};

// Set bits take the fill colour, clear ones the background; the pattern is
// anchored to the frame, not to the bar or the viewport.
TEST_P(FillPatterns, AnchoredToTheFrame) {
    // The 13 standard 8 x 8 patterns, indexed by style number. Each byte is one row, and its top
    // bit is the leftmost pixel.
    static const unsigned char rows[13][8] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
        {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    const int p = GetParam();
    // With the viewport origin at (5, 3), bar(0, 0, 12, 10) covers screen x 5..17 and y 3..13. The
    // loops also check a margin around it, which must stay 0.
    set_viewport(5, 3, 639, 479);
    __gr_colorbg = 1;
    setfillstyle(p, 2);
    bar(0, 0, 12, 10);
    for (int y = 2; y <= 15; ++y)
        for (int x = 4; x <= 19; ++x) {
            unsigned want = 0;
            if (x >= 5 && x <= 17 && y >= 3 && y <= 13)
                want = (rows[p][y % 8] >> (7 - x % 8)) & 1 ? 2 : 1;
            ASSERT_EQ(pixel(x, y), want) << "pattern " << p << " at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(All13, FillPatterns, ::testing::Range(0, 13));

TEST_F(Primitives, Bar3dWithoutDepthIsAnOutlinedFrontFace) {
    setfillstyle(SOLID_FILL, 2);
    // With depth 0, only the front face appears: the filled bar inside a white outline.
    bar3d(2, 1, 7, 4, 0, 1);
    EXPECT_EQ(picture(0, 0, 10, 6), "..........\n"
                                    "..######..\n"
                                    "..#2222#..\n"
                                    "..#2222#..\n"
                                    "..######..\n"
                                    "..........\n");
}

// On 640 x 480 a depth of 10 rises by (10 * 479) / 639 = 7 rows.
TEST_F(Primitives, Bar3dDepthRecedesUpAndRight) {
    setfillstyle(SOLID_FILL, 2);
    // The corners are reversed, but the front face is still x 100..120, y 100..110. The back edge
    // is therefore at x 120 + 10 = 130, from row 100 - 7 = 93 to row 110 - 7 = 103.
    bar3d(120, 110, 100, 100, 10, 1);
    const unsigned W = WHITE;
    EXPECT_EQ(pixel(110, 105), 2u);
    for (int y = 93; y <= 103; ++y) EXPECT_EQ(pixel(130, y), W) << "back edge, row " << y;
    EXPECT_EQ(pixel(130, 92), 0u);
    EXPECT_EQ(pixel(130, 104), 0u);
    EXPECT_EQ(pixel(131, 98), 0u);
    for (int x = 110; x <= 130; ++x) EXPECT_EQ(pixel(x, 93), W) << "top back edge, col " << x;
    EXPECT_EQ(pixel(109, 93), 0u) << "the top's left line starts the slant";
    EXPECT_EQ(pixel(125, 96), 0u) << "side and top faces are not filled";
    EXPECT_EQ(pixel(112, 97), 0u);

    cleardevice();
    // The same box with the top flag 0: the back edge is drawn, but not the top's back edge on row
    // 93.
    bar3d(100, 100, 120, 110, 10, 0);
    EXPECT_EQ(pixel(130, 93), W);
    EXPECT_EQ(pixel(120, 93), 0u) << "no top without the flag";
    EXPECT_EQ(getx(), 0);
}

TEST_F(Primitives, CleardevicePaintsThePageInTheBackgroundAndKeepsTheViewport) {
    // A viewport and a position inside it are set first, so cleardevice can be seen to reset the
    // position and keep the clip box.
    set_viewport(10, 20, 19, 29);
    moveto(3, 4);
    __gr_colorbg = 4;
    cleardevice();
    // The whole page takes the background colour, not just the viewport.
    EXPECT_EQ(pixel(0, 0), 4u);
    EXPECT_EQ(pixel(639, 479), 4u);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    const GrContext &c = GrContextInfo->current;
    EXPECT_EQ(c.gc_xcliplo, 10);
    EXPECT_EQ(c.gc_ycliphi, 29);
}

// Nothing here may overflow, wrap or touch memory outside the screen; the
// sanitizer build checks that, the pixels check what is drawn.
TEST_F(Primitives, CoordinatesAtTheEndsOfIntAreClippedNotWrapped) {
    // The line is clipped to x 0..639 and must cover all of row 0, but nothing below it.
    line(INT_MAX, 0, INT_MIN, 0);
    EXPECT_EQ(pixel(0, 0), unsigned{WHITE});
    EXPECT_EQ(pixel(639, 0), unsigned{WHITE});
    EXPECT_EQ(pixel(0, 1), 0u);
    moveto(INT_MAX, INT_MIN);
    linerel(INT_MAX, INT_MIN);
    moverel(INT_MAX, INT_MIN);
    // Relative moves past the ends of int are held there rather than wrapping: INT_MAX + INT_MAX
    // stays INT_MAX and INT_MIN + INT_MIN stays INT_MIN.
    EXPECT_EQ(getx(), INT_MAX);
    EXPECT_EQ(gety(), INT_MIN);
    lineto(INT_MIN, INT_MAX);
    rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    setlinestyle(DOTTED_LINE, 0, THICK_WIDTH);
    line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    for (int depth : {INT_MAX, INT_MIN, -1})
        for (int top : {0, 1}) {
            bar3d(INT_MIN, INT_MIN, INT_MAX, INT_MAX, depth, top);
            bar3d(600, 400, 630, 470, depth, top);
        }
    // The viewport fields are set directly to an inverted box at the ends of int. graphdefaults
    // below restores the full screen.
    __gr_vpl = __gr_vpr = INT_MAX;
    __gr_vpt = __gr_vpb = INT_MIN;
    line(INT_MAX, INT_MAX, 0, 0);
    bar(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    graphdefaults();
    setfillstyle(SOLID_FILL, 2);
    bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(pixel(0, 0), 2u);
    EXPECT_EQ(pixel(639, 479), 2u);
    // A reversed bar that lies partly off the screen leaves no error.
    bar(10, 10, -10, -10);
    EXPECT_EQ(graphresult(), 0);
}

} // namespace
