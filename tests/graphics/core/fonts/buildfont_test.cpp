/*
 * Building fonts: the built-in records, resizing, a character range, bold,
 * slant, fixed and proportional spacing on small hand-made fonts (expected
 * glyphs worked out from the conversion rules), failures, and the store of
 * derived images.
 */
#include "font_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Picture = std::vector<std::string>;

// The preloaded PC fonts are fixed 8-wide fonts of 256 codes from 0, one byte per glyph row, so
// code 255 starts 255 * height bytes into the bits table, 4080 for the 16-row font.
TEST(BuiltinFonts, RecordsDescribeTheirTables) {
    struct Expect {
        GrFont *font;
        const char *name;
        unsigned height, baseline, ulpos;
        const unsigned char *bits;
    };
    for (const Expect &e : {Expect{&GrFont_PC8x8, "pc8x8", 8, 6, 7, GrFont_PC8x8_bits},
                            Expect{&GrFont_PC8x16, "pc8x16", 16, 11, 15, GrFont_PC8x16_bits}}) {
        const GrFont &f = *e.font;
        EXPECT_STREQ(f.h.name, e.name);
        EXPECT_STREQ(f.h.family, "pc");
        EXPECT_EQ(f.h.preloaded, 1);
        EXPECT_EQ(f.h.proportional, 0);
        EXPECT_EQ(f.h.width, 8u);
        EXPECT_EQ(f.h.height, e.height);
        EXPECT_EQ(f.h.baseline, e.baseline);
        EXPECT_EQ(f.h.ulpos, e.ulpos);
        EXPECT_EQ(f.h.ulheight, 1u);
        EXPECT_EQ(f.h.minchar, 0u);
        EXPECT_EQ(f.h.numchars, 256u);
        EXPECT_EQ(f.minwidth, 8u);
        EXPECT_EQ(f.maxwidth, 8u);
        EXPECT_EQ(f.bitmap, reinterpret_cast<const char *>(e.bits));
        EXPECT_EQ(f.chrinfo[255].offset, 255 * e.height);
        EXPECT_EQ(f.chrinfo[255].width, 8u);
    }
    // Unloading a built-in font leaves it in place.
    GrUnloadFont(&GrFont_PC8x8);
    // The header reads as before after the unload call.
    EXPECT_STREQ(GrFont_PC8x8.h.name, "pc8x8");
}

TEST(Resize, EightByEightToSixteenDoublesEveryPixel) {
    // Scaling 8 x 8 to 16 x 16 doubles every metric: baseline 6 to 12, underline position 7 to 14,
    // underline height 1 to 2.
    FontPtr big(GrBuildConvertedFont(&GrFont_PC8x8, GR_FONTCVT_RESIZE, 16, 16, 0, 0));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->h.width, 16u);
    EXPECT_EQ(big->h.height, 16u);
    EXPECT_EQ(big->h.baseline, 12u);
    EXPECT_EQ(big->h.ulpos, 14u);
    EXPECT_EQ(big->h.ulheight, 2u);
    EXPECT_EQ(big->h.modified, GR_FONTCVT_RESIZE);
    EXPECT_EQ(big->h.preloaded, 0);
    EXPECT_EQ(big->h.numchars, 256u);
    for (unsigned c = 0; c < 256; ++c) {
        // Each source pixel becomes a 2 x 2 block: every character of a row is repeated, then the
        // widened row is pushed twice.
        Picture doubled;
        for (const std::string &row : glyph_picture(GrFont_PC8x8, c)) {
            std::string wide;
            for (char p : row) wide += std::string(2, p);
            doubled.push_back(wide);
            doubled.push_back(wide);
        }
        ASSERT_EQ(glyph_picture(*big, c), doubled) << "code " << c;
    }
}

TEST(Resize, OneByOneGivesTwoByTwo) {
    // A 1 x 1 request comes back as 2 x 2, so the built size has a floor of two each way.
    FontPtr tiny(GrBuildConvertedFont(&GrFont_PC8x16, GR_FONTCVT_RESIZE, 1, 1, 0, 0));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->h.width, 2u);
    EXPECT_EQ(tiny->h.height, 2u);
    EXPECT_EQ(tiny->chrinfo['A'].width, 2u);
}

TEST(Resize, SameSizeIsNotRecorded) {
    // Asking for the font's own size leaves modified at 0 and the glyph bytes identical to the
    // source table.
    FontPtr same(GrBuildConvertedFont(&GrFont_PC8x16, GR_FONTCVT_RESIZE, 8, 16, 0, 0));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->h.modified, 0);
    EXPECT_EQ(std::memcmp(same->bitmap, GrFont_PC8x16_bits, sizeof GrFont_PC8x16_bits), 0);
}

// Codes 32 to 126, each a 2 x 2 glyph.
PictureFontSource printable_source() {
    PictureFontSource s;
    s.minchar = 32;
    // Odd codes get "#." as their top row and even codes ".#", so code 65 starts "#.".
    for (int c = 32; c <= 126; ++c) s.glyphs.push_back({c & 1 ? "#." : ".#", "##"});
    return s;
}

TEST(Range, KeepsOnlyTheCodesAsked) {
    const PictureFontSource src = printable_source();
    FontPtr caps = build_picture_font(src, GR_FONTCVT_RANGE, 0, 0, 65, 90);
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->h.minchar, 65u);
    EXPECT_EQ(caps->h.numchars, 26u);
    EXPECT_EQ(caps->h.modified, GR_FONTCVT_RANGE);
    EXPECT_EQ(glyph_picture(*caps, 65), (Picture{"#.", "##"}));

    // A range that meets none of codes 32 to 126 fails with null; one covering all of them keeps
    // 95 codes and is recorded as no change.
    EXPECT_FALSE(build_picture_font(src, GR_FONTCVT_RANGE, 0, 0, 200, 250));
    FontPtr all = build_picture_font(src, GR_FONTCVT_RANGE, 0, 0, 0, 300);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->h.numchars, 95u);
    EXPECT_EQ(all->h.modified, 0);
}

// One 8 x 7 glyph: bold and slant first scale it to 7 columns, then add theirs.
const PictureFontSource letter_f{
    70, {{"#.......", "#.......", "#.......", "####....", "#.......", "#.......", "........"}}};

TEST(Bold, OrsEachRowWithItselfShiftedRight) {
    // After scaling to 7 columns, bold adds one: width returns to 8 and each row is ORed with
    // itself shifted right one, so "####" becomes "#####".
    FontPtr bold = build_picture_font(letter_f, GR_FONTCVT_BOLD);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->h.modified, GR_FONTCVT_BOLD);
    EXPECT_EQ(bold->h.width, 8u);
    EXPECT_EQ(glyph_picture(*bold, 70), (Picture{"##......", "##......", "##......", "#####...",
                                                 "##......", "##......", "........"}));
}

TEST(Bold, NarrowestGlyphOfOnePixelChangesNothing) {
    const PictureFontSource src{65, {{"#", "#"}, {"#.#", "###"}}, 1, 1, 1, true};
    // With a glyph only one pixel wide in the font, bold and slant are both skipped: nothing is
    // recorded and the 3-wide glyph is unchanged.
    FontPtr bold = build_picture_font(src, GR_FONTCVT_BOLD | GR_FONTCVT_SLANT);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->h.modified, 0);
    EXPECT_EQ(glyph_picture(*bold, 66), (Picture{"#.#", "###"}));
}

TEST(Slant, MovesUpperRowsRight) {
    // Row 0 shifts (6 - 0 + 3) / 6 = 1 and row 3 (6 - 3 + 3) / 6 = 1, but row 4 only 5 / 6 = 0, so
    // the top four rows move one right.
    FontPtr slanted = build_picture_font(letter_f, GR_FONTCVT_SLANT);
    ASSERT_TRUE(slanted);
    EXPECT_EQ(slanted->h.modified, GR_FONTCVT_SLANT);
    // Shift of row r: (6 - r + 3) / 6.
    EXPECT_EQ(glyph_picture(*slanted, 70), (Picture{".#......", ".#......", ".#......", ".####...",
                                                    "#.......", "#.......", "........"}));
}

// Widths 2, 3 and 5.
const PictureFontSource proportional_source{
    65, {{"#.", "#."}, {"###", "#.#"}, {"#####", "....."}}, 1, 1, 1, true};

TEST(Fixed, CentresEveryGlyphInTheWidestCell) {
    // The widest glyph, 5, sets the cell; each glyph is padded on the left by half the spare width
    // rounded up: 3 spare gives 2 for width 2, 2 spare gives 1 for width 3.
    FontPtr fixed = build_picture_font(proportional_source, GR_FONTCVT_FIXED);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->h.proportional, 0);
    EXPECT_EQ(fixed->h.modified, GR_FONTCVT_FIXED);
    EXPECT_EQ(fixed->h.width, 5u);
    EXPECT_EQ(glyph_picture(*fixed, 65), (Picture{"..#..", "..#.."}));
    EXPECT_EQ(glyph_picture(*fixed, 66), (Picture{".###.", ".#.#."}));
    EXPECT_EQ(glyph_picture(*fixed, 67), (Picture{"#####", "....."}));

    // A font already fixed is not changed by fixing again.
    FontPtr again = build_picture_font(letter_f, GR_FONTCVT_FIXED);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->h.modified, 0);
    EXPECT_EQ(glyph_picture(*again, 70), letter_f.glyphs[0]);
}

TEST(Proportional, TrimsEachGlyphToItsInkPlusPadding) {
    // Cell 6 wide: padding 6 / 6 = 1, half of it (0) on the left.
    const PictureFontSource src{65,
                                {{"..#...", "..#..."}, {".###..", "...#.."}, {"......", "......"}}};
    // Each glyph keeps its ink columns plus one padding column, all on the right: A's ink is
    // column 2 alone, giving "#."; B's ink is columns 1 to 3, giving "###.".
    FontPtr prop = build_picture_font(src, GR_FONTCVT_PROPORTIONAL);
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->h.proportional, 1);
    EXPECT_EQ(prop->h.modified, GR_FONTCVT_PROPORTIONAL);
    EXPECT_EQ(glyph_picture(*prop, 65), (Picture{"#.", "#."}));
    EXPECT_EQ(glyph_picture(*prop, 66), (Picture{"###.", "..#."}));
    EXPECT_EQ(glyph_picture(*prop, 67), (Picture(2, "......."))); // empty: the whole cell
    // The header width is the mean of the glyph widths 2, 4 and 7, which is 13 / 3 = 4.
    EXPECT_EQ(prop->h.width, (2u + 4 + 7) / 3);
    EXPECT_EQ(prop->minwidth, 2u);
    EXPECT_EQ(prop->maxwidth, 7u);

    // A proportional source is left as it is unless fixing is asked too.
    FontPtr kept = build_picture_font(proportional_source, GR_FONTCVT_PROPORTIONAL);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->h.modified, 0);
}

// Callbacks that refuse every glyph image or report a negative width, each enough to make a build
// fail.
int refusing_bitmap(int, int, int, char *) {
    return 0;
}
int negative_width(int) {
    return -1;
}

TEST(BuildFailures, GiveNullAndFreeWhatWasMade) {
    // The picture callbacks read their glyphs from g_picture_source, so it must be set before any
    // build here.
    g_picture_source = &letter_f;
    char name[] = "x", family[] = "y";
    GrFontHeader h{name, family, 0, 0, 0, 0, 8, 7, 5, 6, 1, 70, 1};
    EXPECT_FALSE(_GrBuildFont(&h, 0, 0, 0, 0, 0, picture_charwdt, refusing_bitmap, 0));
    EXPECT_FALSE(_GrBuildFont(&h, 0, 0, 0, 0, 0, negative_width, picture_bitmap, 0));
    GrFontHeader no_height = h;
    no_height.height = 0;
    // A zero height fails too; the unchanged header with working callbacks then succeeds, so each
    // failure above is caused by the one thing changed.
    EXPECT_FALSE(_GrBuildFont(&no_height, 0, 0, 0, 0, 0, picture_charwdt, picture_bitmap, 0));
    // Wrapping the result in FontPtr frees the font that was built.
    EXPECT_TRUE(FontPtr(_GrBuildFont(&h, 0, 0, 0, 0, 0, picture_charwdt, picture_bitmap, 0)));
    EXPECT_FALSE(GrBuildConvertedFont(nullptr, 0, 0, 0, 0, 0));
}

// Derived images are stored by the font: an image handed out keeps its address and bytes while 7 *
// 256 more are built after it.
TEST(AuxiliaryImages, StayPutWhileTheStoreFills) {
    FontPtr font(GrBuildConvertedFont(&GrFont_PC8x16, 0, 0, 0, 0, 0));
    ASSERT_TRUE(font);
    char *first = GrBuildAuxiliaryBitmap(font.get(), 'A', GR_TEXT_DOWN, 0);
    ASSERT_TRUE(first);
    const std::vector<char> saved(first, first + 16); // 8 rows of 2 bytes
    std::vector<char *> images;
    // Low two bits of kind pick the direction, kind >= 4 asks for underline; images holds kind k
    // at (k - 1) * 256 + c, so kind 7, upward and underlined, starts at 6 * 256.
    for (int kind = 1; kind < 8; ++kind)
        for (int c = 0; c < 256; ++c) {
            char *p = GrBuildAuxiliaryBitmap(font.get(), c, kind & 3, kind >= 4);
            ASSERT_TRUE(p) << "code " << c << " kind " << kind;
            images.push_back(p);
        }
    EXPECT_EQ(GrBuildAuxiliaryBitmap(font.get(), 'A', GR_TEXT_DOWN, 0), first);
    EXPECT_EQ(std::vector<char>(first, first + 16), saved);
    EXPECT_EQ(GrBuildAuxiliaryBitmap(font.get(), 'B', GR_TEXT_UP, 1), images[6 * 256 + 'B']);

    // Rightward text without underline needs no derived image and points into the font's own
    // bitmap; codes outside 0 to 255 give null.
    EXPECT_EQ(GrBuildAuxiliaryBitmap(font.get(), 'A', GR_TEXT_RIGHT, 0),
              font->bitmap + font->chrinfo['A'].offset);
    EXPECT_FALSE(GrBuildAuxiliaryBitmap(font.get(), 256, GR_TEXT_DOWN, 0));
    EXPECT_FALSE(GrBuildAuxiliaryBitmap(font.get(), -1, GR_TEXT_DOWN, 0));
}

TEST(AuxiliaryImages, UnderlineNeedsUnderlineRows) {
    const PictureFontSource src{65, {{"#.", ".."}}, 1, 1, 0};
    FontPtr font = build_picture_font(src);
    ASSERT_TRUE(font);
    // This font has no underline rows, so asking for underline gives the same image as not asking,
    // for rightward and for leftward text.
    EXPECT_EQ(GrBuildAuxiliaryBitmap(font.get(), 65, GR_TEXT_RIGHT, 1), font->bitmap);
    EXPECT_EQ(GrBuildAuxiliaryBitmap(font.get(), 65, GR_TEXT_LEFT, 1),
              GrBuildAuxiliaryBitmap(font.get(), 65, GR_TEXT_LEFT, 0));
}

} // namespace
