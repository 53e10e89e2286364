// Console fonts: the three layouts with their size rules, names made from
// the file name, glyphs as stored, and refusal of cut or lying files.
#include <algorithm>

#include <gtest/gtest.h>

#include "fontfile_fixture.h"
#include "fonts/fdv_raw.h"

namespace {

using namespace fontfile_test;
using rir::fontfile::RawFont;

// One expected row per fixture file, with glyph_a the byte offset of 'A', so the decoded glyph can
// be compared with the bytes stored there; for lat15-vga16.psf it is 4 + 65 * 16, a 4-byte header
// and then 65 glyphs of one byte per row.
struct RealFont {
    const char *file;
    unsigned width, height, count, baseline;
    const char *name, *family;
    std::size_t glyph_a; // offset of the glyph of "A" in the file
};

// Makes gtest name each case by its file rather than dumping the struct's bytes.
void PrintTo(const RealFont &f, std::ostream *os) {
    *os << f.file;
}

class RealConsoleFont : public testing::TestWithParam<RealFont> {};

TEST_P(RealConsoleFont, HeaderAndGlyphAComeFromTheFile) {
    const RealFont &want = GetParam();
    const Bytes file = fixture_bytes(want.file);
    RawFont font;
    // The directory prefix is given so the test shows it is dropped: "some/dir/lat15-vga16.psf"
    // must still give the name "lat15-vga16".
    ASSERT_TRUE(font.open(file, std::string("some/dir/") + want.file));
    WholeFont got;
    ASSERT_TRUE(read_whole_font(font, got));
    EXPECT_EQ(got.facts.name, want.name);
    EXPECT_EQ(got.facts.family, want.family);
    EXPECT_EQ(got.facts.width, want.width);
    EXPECT_EQ(got.facts.height, want.height);
    EXPECT_EQ(got.facts.numchars, want.count);
    EXPECT_EQ(got.facts.minchar, 0u);
    EXPECT_EQ(got.facts.baseline, want.baseline);
    EXPECT_EQ(got.facts.ulheight, 1u);
    // With an underline height of 1, the underline sits on the last row: 15 for a 16-row cell.
    EXPECT_EQ(got.facts.ulpos, want.height - 1);
    EXPECT_FALSE(got.facts.proportional);
    EXPECT_FALSE(got.facts.scalable);

    const Glyph &a = got.at('A');
    // Takes as many bytes as the decoded image holds, one per row at width 8 or 6, so 16 bytes for
    // lat15-vga16.
    const Bytes stored(file.begin() + want.glyph_a, file.begin() + want.glyph_a + a.image.size());
    EXPECT_EQ(picture(a.image, a.width, want.height), picture(stored, a.width, want.height));
    // Guards against the comparison passing only because both images are blank.
    EXPECT_NE(a.image, Bytes(a.image.size(), 0)) << "the glyph of A is not blank";
}

// A raw file has no header, so its 'A' sits at 65 * 16 from the start; the terminus font has a
// 32-byte header and 12 one-byte rows.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealConsoleFont,
    testing::Values(RealFont{"lat15-vga16.psf", 8, 16, 256, 12, "lat15-vga16", "lat", 4 + 65 * 16},
                    RealFont{"uni1-vga8.psf", 8, 8, 512, 7, "uni1-vga8", "uni", 4 + 65 * 8},
                    RealFont{"lat2-terminus12x6.psf", 6, 12, 256, 10, "lat2-terminus12x6", "lat",
                             32 + 65 * 12},
                    RealFont{"vga16.raw", 8, 16, 256, 12, "vga16", "vga", 65 * 16}));

// Raw files: a file size decides the cell, and only some sizes are fonts.
struct RawSize {
    std::size_t size;
    bool accepted;
    unsigned width, height;
};

void PrintTo(const RawSize &s, std::ostream *os) {
    *os << s.size << " bytes";
}

class RawFileSize : public testing::TestWithParam<RawSize> {};

TEST_P(RawFileSize, GivesTheCellOrIsRefused) {
    const RawSize &s = GetParam();
    RawFont font;
    // Only the size matters, so every byte is 0x5A; open() and header() must agree on acceptance.
    ASSERT_EQ(font.open(Bytes(s.size, 0x5A), "x.raw"), s.accepted);
    FontFacts facts;
    EXPECT_EQ(font.header(facts), s.accepted);
    if (!s.accepted) return;
    EXPECT_EQ(facts.width, s.width);
    EXPECT_EQ(facts.height, s.height);
    EXPECT_EQ(facts.numchars, 256u);
}

// 256 bytes gives 256 glyphs of one row and 16384 gives 16 x 32, 64 bytes per glyph, while 4000
// and 4352 are refused although they lie between accepted sizes.
INSTANTIATE_TEST_SUITE_P(Sizes, RawFileSize,
                         testing::Values(RawSize{31, false, 0, 0}, RawSize{256, true, 8, 1},
                                         RawSize{4000, false, 0, 0}, RawSize{4096, true, 8, 16},
                                         RawSize{4352, false, 0, 0}, RawSize{4608, true, 5, 9},
                                         RawSize{8192, true, 8, 16}, RawSize{16384, true, 16, 32},
                                         RawSize{16896, false, 0, 0}));

TEST(RawFont, LargeFileKeepsTheLeadingByteOfEachTwoByteRow) {
    // 8192 bytes: 256 glyphs of 16 rows of two bytes, but only 8 pixels wide.
    Bytes file(8192, 0);
    // 'A' starts at 65 * 32; each row gets r as its leading byte and 0xFF as its trailing one, so
    // any leak of the trailing byte breaks the row check below.
    for (int r = 0; r < 16; ++r) {
        file[65 * 32 + 2 * r] = static_cast<std::uint8_t>(r);
        file[65 * 32 + 2 * r + 1] = 0xFF;
    }
    RawFont font;
    ASSERT_TRUE(font.open(file, "big.raw"));
    Bytes glyph(16);
    ASSERT_TRUE(font.bitmap('A', 8, 16, glyph.data()));
    for (int r = 0; r < 16; ++r) EXPECT_EQ(glyph[r], r) << "row " << r;
}

// Builds a 32-byte header, zeroed and then given its magic, with the body filled with 0x81 so that
// the glyphs are not blank.
Bytes psf2(std::uint32_t header_size, std::uint32_t count, std::uint32_t height,
           std::uint32_t width, std::size_t glyph_bytes) {
    Bytes f(32 + glyph_bytes, 0x81);
    std::fill_n(f.begin(), 32, 0);
    const std::uint8_t magic[4] = {0x72, 0xB5, 0x4A, 0x86};
    std::copy_n(magic, 4, f.begin());
    auto put = [&](std::size_t at, std::uint32_t v) {
        // Little-endian: 0x12345678 written at 8 gives bytes 0x78, 0x56, 0x34, 0x12 at 8 to 11.
        for (int k = 0; k < 4; ++k) f[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    put(8, header_size);
    put(16, count);
    put(24, height);
    put(28, width);
    return f;
}

TEST(RawFont, PsfHeadersThatDoNotFitTheFileAreRefused) {
    struct Case {
        const char *what;
        Bytes file;
        bool accepted;
    };
    Bytes psf1_512 = fixture_bytes("uni1-vga8.psf");
    // Keeps the 4-byte header and 511 glyphs of 8 bytes, dropping the last glyph.
    psf1_512.resize(4 + 511 * 8); // one glyph short of 512
    Bytes psf1_empty_glyphs = fixture_bytes("lat15-vga16.psf");
    psf1_empty_glyphs[3] = 0;
    // In "psf2 sound", 4 glyphs of 10 rows at width 9 take two bytes per row, 80 bytes in all, and
    // 79 is refused; the huge cell's width times height overflows 32 bits and must still be
    // refused.
    const Case cases[] = {
        {"psf1 512 glyphs, one missing", psf1_512, false},
        {"psf1 glyph size 0", psf1_empty_glyphs, false},
        {"psf2 sound", psf2(32, 4, 10, 9, 4 * 20), true},
        {"psf2 no glyphs", psf2(32, 0, 10, 9, 4 * 20), false},
        {"psf2 zero width", psf2(32, 4, 10, 0, 4 * 20), false},
        {"psf2 one glyph short", psf2(32, 4, 10, 9, 4 * 20 - 1), false},
        {"psf2 header beyond the end", psf2(0x7FFFFFFF, 1, 1, 8, 64), false},
        {"psf2 huge cell", psf2(32, 1, 0xFFFFFFFF, 0xFFFFFFFF, 64), false},
        // A header size of 0 puts the glyphs at the front of the file.
        {"psf2 header size 0", psf2(0, 4, 10, 9, 0 + 80 - 32), true},
    };
    for (const Case &c : cases) {
        RawFont font;
        WholeFont got;
        // A refusal from either open() or the whole-font read counts; the read is skipped when
        // open() fails.
        EXPECT_EQ(font.open(c.file, "f.psf") && read_whole_font(font, got), c.accepted) << c.what;
    }
}

TEST(RawFont, NamesComeFromTheFileName) {
    struct Case {
        const char *path, *name, *family;
    };
    // The name is the file name after the last '/', '\\' or ':' with the text after its last dot
    // dropped; the family is its leading letters, or the whole name when it starts with a digit;
    // an empty name becomes "raw" or "psf" plus the cell height.
    const Case cases[] = {
        {"dir/Foo.bar.psf", "Foo.bar", "Foo"},
        {"c:\\fonts\\x9.psf", "x9", "x"},
        {"c:cyr.raw", "cyr", "cyr"},
        {"12x6.psf", "12x6", "12x6"},
        {"weird:", "weird:", "weird"},
        {"dir/.psf", "raw16", "raw"},
        {"a23456789b123456789c123456789d12345678.9-too-long",
         "a23456789b123456789c123456789d12345678", "a"},
    };
    for (const Case &c : cases) {
        RawFont font;
        // 4096 bytes is an accepted raw size of 8 x 16, so only the path varies.
        ASSERT_TRUE(font.open(Bytes(4096, 0), c.path));
        FontFacts facts;
        ASSERT_TRUE(font.header(facts));
        EXPECT_EQ(facts.name, c.name) << c.path;
        EXPECT_EQ(facts.family, c.family) << c.path;
    }
    RawFont psf;
    ASSERT_TRUE(psf.open(fixture_bytes("lat15-vga16.psf"), "/x/.psf"));
    FontFacts facts;
    ASSERT_TRUE(psf.header(facts));
    EXPECT_EQ(facts.name, "psf16");
}

TEST(RawFont, GlyphRequestsOutsideTheFontAreRefused) {
    RawFont font;
    FontFacts facts;
    Bytes glyph(64);
    // Before any open(), every request is refused.
    EXPECT_FALSE(font.header(facts)) << "no file open";
    EXPECT_EQ(font.charwdt(0), -1) << "no file open";
    ASSERT_TRUE(font.open(fixture_bytes("lat15-vga16.psf"), "f.psf"));
    // The font holds codes 0 to 255, so 255 has width 8 and 256 has none.
    EXPECT_EQ(font.charwdt(255), 8);
    EXPECT_EQ(font.charwdt(256), -1);
    EXPECT_FALSE(font.bitmap(256, 8, 16, glyph.data()));
    // bitmap() must be asked for the glyph's exact width and height; one more column or one less
    // row is refused.
    EXPECT_FALSE(font.bitmap('A', 9, 16, glyph.data()));
    EXPECT_FALSE(font.bitmap('A', 8, 15, glyph.data()));
    // cleanup() closes the font, so requests are refused again.
    font.cleanup();
    EXPECT_EQ(font.charwdt('A'), -1);
}

TEST(RawFont, EveryCutOfAPsfFileIsRefused) {
    for (const char *name : {"lat15-vga16.psf", "uni1-vga8.psf", "lat2-terminus12x6.psf"}) {
        SCOPED_TRACE(name);
        const Bytes file = fixture_bytes(name);
        // Past the glyphs come only the Unicode tables, which are not read.
        RawFont probe;
        WholeFont whole;
        ASSERT_TRUE(probe.open(file, name) && read_whole_font(probe, whole));
        // glyph_end is the header plus numchars glyphs, for lat15-vga16 4 + 256 * 16 = 4100; only
        // cuts below it are checked.
        const std::size_t glyph_end =
            (file[0] == 0x36 ? 4 : 32) +
            static_cast<std::size_t>(whole.facts.numchars) * whole.glyphs[0].image.size();
        expect_cuts_refused(file, 0, glyph_end, 1, [&](Bytes cut) {
            RawFont font;
            WholeFont got;
            return font.open(std::move(cut), name) && read_whole_font(font, got);
        });
    }
}

} // namespace
