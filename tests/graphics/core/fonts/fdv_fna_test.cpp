// Text fonts: the keyword header with its refusals, "#"/"." rows, widths of
// proportional glyphs, the line rules, and refusal of every cut file.
#include <gtest/gtest.h>

#include "fontfile_fixture.h"
#include "fonts/fdv_fna.h"

namespace {

using namespace fontfile_test;
using rir::fontfile::TextFont;

// Turns the test's source text into the byte buffer that TextFont::open takes, one byte per char.
Bytes text(const std::string &s) {
    return Bytes(s.begin(), s.end());
}

// read_whole_font runs only when open succeeds, so a false result may come from either step; `got`
// is filled only by the second.
bool load(const std::string &source, WholeFont &got) {
    TextFont font;
    return font.open(text(source), "t.fna") && read_whole_font(font, got);
}

// Proportional font of two glyphs, codes 65 and 66, each 2 rows high; the header's height is the
// number of rows every glyph must give.
const std::string kHeader = "name tiny\nfamily test\nisfixed 0\nwidth 3\nheight 2\n"
                            "minchar 65\nmaxchar 66\nbaseline 1\n";
// Glyph rows in code order: A is "#.#" / ".#." (3 wide), B is "##" / ".." (2 wide).
const std::string kRows = "#.#\n.#.\n##\n..\n";

// The font's width of 3 comes from the header, while B's width of 2 comes from its own first row.
// With the default underline of 1 row, ulpos 1 is the last of the 2 rows.
TEST(TextFont, ProportionalGlyphsAreAsWideAsTheirFirstRow) {
    WholeFont got;
    ASSERT_TRUE(load(kHeader + kRows, got));
    EXPECT_EQ(got.facts.name, "tiny");
    EXPECT_EQ(got.facts.family, "test");
    EXPECT_TRUE(got.facts.proportional);
    EXPECT_EQ(got.facts.width, 3u);
    EXPECT_EQ(got.facts.numchars, 2u);
    EXPECT_EQ(got.facts.ulheight, 1u);
    EXPECT_EQ(got.facts.ulpos, 1u);
    EXPECT_EQ(picture(got.at('A').image, 3, 2), (std::vector<std::string>{"#.#", ".#."}));
    EXPECT_EQ(picture(got.at('B').image, 2, 2), (std::vector<std::string>{"##", ".."}));
}

// "avgwidth" stands in for "width". Tabs and doubled blanks separate keyword and value, and the
// inner blank of "tiny font" stays. The "\r" and the blanks after "#.#" are dropped. The last row
// needs no line end. With undwidth 2 the underline fills both rows, so ulpos is 2 - 2 = 0.
TEST(TextFont, CommentsBlankLinesLineEndsAndTrailingBlanksDoNotCount) {
    const std::string source = "; a comment\r\n\nname  tiny font \r\nfamily\ttest\nisfixed 0\n"
                               "avgwidth 3\nheight 2\nminchar 65\n\nmaxchar 66\nbaseline 1\n"
                               "undwidth 2\nminwidth 2\nmaxwidth 3\nnote anything at all\n"
                               "; A\n#.#  \r\n.#.\n\n; B\n##\n..";
    WholeFont got;
    ASSERT_TRUE(load(source, got));
    EXPECT_EQ(got.facts.name, "tiny font");
    EXPECT_EQ(got.facts.ulheight, 2u);
    EXPECT_EQ(got.facts.ulpos, 0u);
    EXPECT_EQ(picture(got.at('B').image, 2, 2), (std::vector<std::string>{"##", ".."}));
}

TEST(TextFont, HeaderRefusals) {
    // Replaces the first occurrence of `from` in kHeader and appends the glyph rows; each `from`
    // used below occurs there exactly once.
    auto replaced = [](const std::string &from, const std::string &to) {
        std::string h = kHeader;
        h.replace(h.find(from), from.size(), to);
        return h + kRows;
    };
    const std::pair<const char *, std::string> cases[] = {
        {"width and avgwidth", "avgwidth 3\n" + kHeader + kRows},
        {"repeated name", "name again\n" + kHeader + kRows},
        {"no baseline", replaced("baseline 1\n", "")},
        {"no width", replaced("width 3\n", "")},
        {"unknown keyword", "colour red\n" + kHeader + kRows},
        {"keyword without blank", replaced("height 2", "height=2")},
        {"keyword alone", replaced("family test", "family")},
        {"negative number", replaced("height 2", "height -2")},
        {"signed number", replaced("height 2", "height +2")},
        {"number with text", replaced("height 2", "height 2px")},
        {"number too large", replaced("height 2", "height 99999999999")},
        {"maxchar below minchar", replaced("maxchar 66", "maxchar 64")},
        {"minwidth 0", "minwidth 0\n" + kHeader + kRows},
        {"maxwidth 128", "maxwidth 128\n" + kHeader + kRows},
        {"no header", kRows},
        {"empty file", ""},
    };
    for (const auto &[what, source] : cases) {
        TextFont font;
        FontFacts facts;
        // open accepts every one of these sources, the empty one included, so each refusal is
        // counted against header().
        ASSERT_TRUE(font.open(text(source), "t.fna")) << "only the header checks the format";
        EXPECT_FALSE(font.header(facts)) << what;
    }
}

// A bad row fails the whole load, not just its glyph's bitmap.
TEST(TextFont, BadRowsRefuseTheirGlyph) {
    const std::pair<const char *, std::string> cases[] = {
        {"x for #", "#.#\n.x.\n##\n..\n"},
        {"row of another length", "#.#\n.#\n##\n..\n"},
        {"missing last row (the header counts the rows)", "#.#\n.#.\n##\n"},
    };
    for (const auto &[what, rows] : cases) {
        WholeFont got;
        EXPECT_FALSE(load(kHeader + rows, got)) << what;
    }
    TextFont font;
    FontFacts facts;
    ASSERT_TRUE(font.open(text(kHeader + kRows), "t.fna") && font.header(facts));
    Bytes glyph(2);
    // bitmap needs the exact row width and font height: A is 3 x 2, so 2 x 2 and 3 x 3 are both
    // refused.
    EXPECT_FALSE(font.bitmap('A', 2, 2, glyph.data())) << "width other than the row's";
    EXPECT_FALSE(font.bitmap('A', 3, 3, glyph.data())) << "height other than the font's";
    // Codes outside minchar..maxchar (65..66) have width -1, on either side of the range.
    EXPECT_EQ(font.charwdt('C'), -1);
    EXPECT_EQ(font.charwdt('@'), -1);
}

// 127 '#' plus "\r\n" is the longest row allowed. A 128-character line stops reading, so glyph 1's
// row never arrives and the load fails.
TEST(TextFont, ALineLongerThan127CharactersEndsTheFile) {
    const std::string fixed = "name t\nfamily t\nisfixed 1\nwidth 127\nheight 1\nminchar 0\n"
                              "maxchar 1\nbaseline 1\n";
    const std::string row127 = std::string(127, '#') + "\r\n";
    WholeFont got;
    EXPECT_TRUE(load(fixed + row127 + row127, got));
    EXPECT_FALSE(load(fixed + row127 + std::string(128, '#') + "\n" + row127, got));
    EXPECT_FALSE(load("; " + std::string(200, 'x') + "\n" + fixed + row127 + row127, got))
        << "a long comment ends the file too";
}

TEST(TextFont, RealFontGlyphAIsItsRowsInTheFile) {
    const Bytes file = fixture_bytes("vga16.fna");
    TextFont font;
    WholeFont got;
    ASSERT_TRUE(font.open(file, "vga16.fna") && read_whole_font(font, got));
    EXPECT_EQ(got.facts.name, "vga16");
    EXPECT_EQ(got.facts.width, 8u);
    EXPECT_EQ(got.facts.height, 16u);
    EXPECT_EQ(got.facts.minchar, 32u);
    EXPECT_EQ(got.facts.numchars, 96u);

    const std::string source(file.begin(), file.end());
    // The glyph's rows follow its "; 65" marker line; adding 6 skips the marker's "\n; 65\n" to
    // the first row.
    std::size_t at = source.find("\n; 65\n");
    ASSERT_NE(at, std::string::npos);
    at += 6;
    std::vector<std::string> rows;
    for (int r = 0; r < 16; ++r) {
        const std::size_t end = source.find('\n', at);
        rows.push_back(source.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(picture(got.at('A').image, 8, 16), rows);
    // Guards against both sides being blank, which would make the comparison prove nothing.
    EXPECT_NE(rows, std::vector<std::string>(16, "........"));
}

TEST(TextFont, EveryCutOfTheRealFontIsRefused) {
    const Bytes file = fixture_bytes("vga16.fna");
    // header_end is where the marker before glyph 32, the first glyph, begins.
    const std::size_t header_end = std::string(file.begin(), file.end()).find("\n; 32\n");
    auto loads = [](Bytes cut) {
        TextFont font;
        WholeFont got;
        return font.open(std::move(cut), "vga16.fna") && read_whole_font(font, got);
    };
    // Cuts at every byte through the header and the marker's first bytes, then every 97th byte
    // through the glyphs, then each of the last 20 bytes.
    expect_cuts_refused(file, 0, header_end + 2, 1, loads);
    // Only the final line end may go.
    expect_cuts_refused(file, header_end, file.size() - 1, 97, loads);
    expect_cuts_refused(file, file.size() - 20, file.size() - 1, 1, loads);
}

} // namespace
