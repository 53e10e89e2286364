// Windows raster fonts: version 0x0300 and its 0x0200 rewrite, the resource
// file wrapper and ".fon" executables with "#number" selection, the header
// rules (family names, names made from family and height), column-stored
// glyphs, and refusal of wrong or cut files.
#include <cstring>

#include <gtest/gtest.h>

#include "fontfile_fixture.h"
#include "fonts/fdv_win.h"

namespace {

using namespace fontfile_test;
using rir::fontfile::WinFont;

// Records a failed open or read with EXPECT and returns whatever was read, so the calling test
// goes on and reports its own mismatches.
WholeFont read_font(const std::string &fixture, int resource = WinFont::kAnyResource) {
    WinFont font;
    WholeFont got;
    EXPECT_TRUE(font.open(fixture_bytes(fixture), resource) && read_whole_font(font, got))
        << fixture;
    return got;
}

TEST(WinFont, RealFontHeader) {
    const WholeFont got = read_font("vgafix.fnt");
    EXPECT_EQ(got.facts.name, "Fixedsys");
    EXPECT_EQ(got.facts.family, "Modern");
    EXPECT_FALSE(got.facts.proportional);
    EXPECT_EQ(got.facts.width, 8u);
    EXPECT_EQ(got.facts.height, 15u);
    EXPECT_EQ(got.facts.baseline, 12u);
    EXPECT_EQ(got.facts.ulheight, 1u);
    EXPECT_EQ(got.facts.ulpos, 14u);
    EXPECT_EQ(got.facts.minchar, 32u);
    EXPECT_EQ(got.facts.numchars, 224u);
}

TEST(WinFont, GlyphAIsItsColumnsInTheFile) {
    const Bytes file = fixture_bytes("vgafix-v2.fnt");
    // The glyph table starts at 118 with 4 bytes per code from 32: a two-byte width and then a
    // two-byte offset, little-endian; 'A' is at 118 + 4 * 33 = 250.
    const std::size_t entry = 118 + 4 * ('A' - 32);
    const unsigned width = file[entry] | file[entry + 1] << 8;
    const std::size_t offset = file[entry + 2] | file[entry + 3] << 8;
    ASSERT_EQ(width, 8u) << "one byte column";
    // At width 8 the glyph is one column of 15 bytes, one per row, so the stored column already
    // reads as the picture's rows.
    const Bytes stored(file.begin() + offset, file.begin() + offset + 15);
    const WholeFont got = read_font("vgafix-v2.fnt");
    EXPECT_EQ(picture(got.at('A').image, 8, 15), picture(stored, 8, 15));
    // Keeps a blank glyph from passing the comparison above.
    EXPECT_NE(stored, Bytes(15, 0));
}

TEST(WinFont, EveryWrappingOfTheSameFontGivesTheSameGlyphs) {
    const WholeFont v3 = read_font("vgafix.fnt");
    const std::pair<const char *, int> others[] = {
        {"vgafix-v2.fnt", WinFont::kAnyResource},
        {"vgafix-v2.res", WinFont::kAnyResource},
        {"vgafix-v2.res", 80},
        {"vgafix.fon", WinFont::kAnyResource},
        {"vgafix.fon", 80},
    };
    for (const auto &[name, resource] : others) {
        SCOPED_TRACE(std::string(name) + " #" + std::to_string(resource));
        const WholeFont other = read_font(name, resource);
        ASSERT_EQ(other.glyphs.size(), v3.glyphs.size());
        EXPECT_EQ(other.facts.name, v3.facts.name);
        for (std::size_t k = 0; k < v3.glyphs.size(); ++k) {
            EXPECT_EQ(other.glyphs[k].width, v3.glyphs[k].width) << "code " << k + 32;
            // Glyph k is code k + 32, since the font starts at 32.
            EXPECT_EQ(other.glyphs[k].image, v3.glyphs[k].image) << "code " << k + 32;
        }
    }
}

TEST(WinFont, ResourceNumberPicksTheFontOfAnExecutable) {
    struct Case {
        int resource;
        unsigned height, width;
    };
    // The executable holds resources 80, 81 and 82; asking for any resource gives the same font as
    // 80.
    for (const Case &c :
         {Case{WinFont::kAnyResource, 13, 5}, Case{80, 13, 5}, Case{81, 16, 7}, Case{82, 20, 8}}) {
        const WholeFont got = read_font("sserife.fon", c.resource);
        EXPECT_EQ(got.facts.height, c.height) << c.resource;
        EXPECT_EQ(got.facts.width, c.width) << "the average width, as proportional";
        EXPECT_TRUE(got.facts.proportional);
        EXPECT_EQ(got.facts.family, "Swiss");
    }
    WinFont font;
    // 83 is not in the file, the .res holds only 80, and a bare font refuses any number.
    EXPECT_FALSE(font.open(fixture_bytes("sserife.fon"), 83));
    EXPECT_FALSE(font.open(fixture_bytes("vgafix-v2.res"), 81));
    EXPECT_FALSE(font.open(fixture_bytes("vgafix.fnt"), 80)) << "a bare font has no number";
}

TEST(WinFont, HashNumberAfterTheFileNameSelectsTheResource) {
    WinFont font;
    FontFacts facts;
    ASSERT_TRUE(font.open_file(fixture_path("sserife.fon#81").c_str()));
    ASSERT_TRUE(font.header(facts));
    EXPECT_EQ(facts.height, 16u);
    // The suffix must be digits naming a resource that is present, in a file that exists.
    for (const char *name : {"sserife.fon#83", "sserife.fon#", "sserife.fon#8x", "sserife.fon#-1",
                             "vgafix.fnt#80", "missing.fon#80"})
        EXPECT_FALSE(font.open_file(fixture_path(name).c_str())) << name;
}

// A small version 0x0200 font: codes 65 and 66, 3 rows, glyphs of widths 9
// and 2 after the table.
Bytes small_font() {
    // A 118-byte header, a table of three 4-byte entries, then 'A' as two columns of 3 bytes at
    // 130 and 'B' as one column at 136.
    Bytes f(118 + 3 * 4 + 6 + 3, 0);
    auto put16 = [&](std::size_t at, unsigned v) {
        f[at] = static_cast<std::uint8_t>(v);
        f[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, 0x0200);
    put16(74, 2);
    put16(88, 3);
    f[90] = 0x22;
    put16(91, 5);
    f[95] = 65;
    f[96] = 66;
    put16(118, 9);
    put16(120, 130);
    put16(122, 2);
    put16(124, 136);
    // Each column byte is one row of 8 pixels: 'A' column 0 is 0x80, 0x40, 0x20, a diagonal over x
    // 0 to 2, and its column 1 holds pixel 8, giving "#.......#", ".#.......", "..#.....#".
    const std::uint8_t columns[] = {0x80, 0x40, 0x20, 0x80, 0x00, 0x80, 0xC0, 0x40, 0xC0};
    std::memcpy(f.data() + 130, columns, sizeof columns);
    return f;
}

TEST(WinFont, ColumnsBecomeRowsAndANamelessFontIsNamedFromFamilyAndHeight) {
    WinFont font;
    WholeFont got;
    ASSERT_TRUE(font.open(small_font()) && read_whole_font(font, got));
    // The face-name offset at 105 is zero, so the name is the family and the height: "Swiss-3".
    EXPECT_EQ(got.facts.name, "Swiss-3");
    EXPECT_EQ(got.facts.family, "Swiss");
    EXPECT_TRUE(got.facts.proportional);
    EXPECT_EQ(picture(got.at('A').image, 9, 3),
              (std::vector<std::string>{"#.......#", ".#.......", "..#.....#"}));
    EXPECT_EQ(picture(got.at('B').image, 2, 3), (std::vector<std::string>{"##", ".#", "##"}));
}

TEST(WinFont, HeaderVariants) {
    struct Case {
        const char *what;
        std::size_t at;
        std::uint8_t value;
        const char *name, *family;
    };
    // The family comes from the high nibble of byte 90: 0x01 gives "Unknown", and 0x72 has no
    // name, so the byte itself in hex is used.
    const Case cases[] = {
        {"Swiss, height 13", 88, 13, "Swiss-13", "Swiss"},
        {"family 0", 90, 0x01, "Unknown-3", "Unknown"},
        {"family 5", 90, 0x50, "Decorative-3", "Decorative"},
        {"family 7", 90, 0x72, "0x72-3", "0x72"},
        {"face name", 105, 139, "Helv", "Swiss"},
    };
    for (const Case &c : cases) {
        Bytes f = small_font();
        f[c.at] = c.value;
        // The taller cell comes with 26 more zero bytes in the file.
        if (c.at == 88) f.resize(f.size() + 13 * 2, 0);
        // The offset 139 is the old file size, so the appended "Helv" is where the face name
        // points.
        if (c.at == 105) f.insert(f.end(), {'H', 'e', 'l', 'v', 0});
        WinFont font;
        FontFacts facts;
        ASSERT_TRUE(font.open(f) && font.header(facts)) << c.what;
        EXPECT_EQ(facts.name, c.name) << c.what;
        EXPECT_EQ(facts.family, c.family) << c.what;
    }
}

TEST(WinFont, Refusals) {
    struct Case {
        const char *what;
        Bytes file;
        bool opens, has_header;
    };
    auto changed = [](Bytes f, std::size_t at, std::uint8_t v) {
        f[at] = v;
        return f;
    };
    const Bytes res = fixture_bytes("vgafix-v2.res");
    Bytes unterminated = small_font();
    // Points the face name at the last byte and makes it 'x', so no NUL follows it inside the
    // file.
    unterminated[105] = static_cast<std::uint8_t>(unterminated.size() - 1);
    unterminated.back() = 'x';
    Bytes face_outside = small_font();
    // Offset 200 lies past the 139-byte file.
    face_outside[105] = 200;
    const Case cases[] = {
        {"resource type 7", changed(res, 1, 7), false, false},
        {"resource with a named name", changed(res, 3, 0), false, false},
        {"resource larger than the file", changed(res, 11, 1), false, false},
        {"version 0x0100", changed(small_font(), 1, 1), false, false},
        {"vector font", changed(small_font(), 66, 1), false, false},
        {"last below first", changed(small_font(), 96, 64), false, false},
        {"average width beyond the widest glyph", changed(small_font(), 91, 10), true, false},
        {"pixel width beyond the widest glyph", changed(small_font(), 86, 10), true, false},
        {"face name without its NUL", unterminated, true, false},
        {"face name beyond the end", face_outside, true, false},
        {"shorter than 16 bytes", Bytes(15, 0), false, false},
    };
    for (const Case &c : cases) {
        WinFont font;
        FontFacts facts;
        // Some files open but have their header refused, so both steps are checked.
        EXPECT_EQ(font.open(c.file), c.opens) << c.what;
        EXPECT_EQ(font.header(facts), c.has_header) << c.what;
    }
    WinFont font;
    Bytes glyph(6);
    ASSERT_TRUE(font.open(small_font()));
    // Only codes 65 and 66 exist, and bitmap() needs the exact 9 x 3 cell.
    EXPECT_EQ(font.charwdt(64), -1);
    EXPECT_EQ(font.charwdt(67), -1);
    EXPECT_FALSE(font.bitmap('A', 8, 3, glyph.data()));
    EXPECT_FALSE(font.bitmap('A', 9, 4, glyph.data()));
}

TEST(WinFont, EveryCutIsRefused) {
    for (const char *name : {"vgafix.fnt", "vgafix-v2.fnt", "vgafix-v2.res", "vgafix.fon"}) {
        SCOPED_TRACE(name);
        const Bytes file = fixture_bytes(name);
        // Every cut up to the full size must be refused, since each byte of these files is read.
        expect_cuts_refused(file, 0, file.size(), 1, [](Bytes cut) {
            WinFont font;
            WholeFont got;
            return font.open(std::move(cut)) && read_whole_font(font, got);
        });
    }
}

} // namespace
