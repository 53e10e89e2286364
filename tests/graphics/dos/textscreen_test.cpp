// The terminal's text screen as conio keeps it: the code page 437 rule for
// what one write holds, wrapping and scrolling confined to the window, the
// line and area calls, and the bytes gettext gives. The screen is read back
// as rows of characters, a cell a character.
#include "textscreen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using dos::Area;
using dos::TextScreen;

// The rows top..bottom of columns left..right, code page 437 bytes shown as
// themselves when printable, other cells as '#'.
std::vector<std::string> rows(const TextScreen &s, Area a) {
    std::vector<std::string> out;
    for (int y = a.top; y <= a.bottom; ++y) {
        std::string row;
        for (int x = a.left; x <= a.right; ++x) {
            const unsigned char c = s.cell(x, y).code;
            row += c >= ' ' && c < 127 ? static_cast<char>(c) : '#';
        }
        out.push_back(row);
    }
    return out;
}

struct Decoded {
    const char *name;
    std::string bytes;
    std::u32string shown;
    std::string codes;
};

class Cp437Rule : public testing::TestWithParam<Decoded> {};

TEST_P(Cp437Rule, GivesEachCellItsCharacterAndByte) {
    const Decoded &d = GetParam();
    std::u32string shown;
    std::string codes;
    for (const dos::TextChar c : dos::decode_text(d.bytes)) {
        shown += c.shown;
        codes += static_cast<char>(c.code);
    }
    EXPECT_EQ(shown, d.shown);
    EXPECT_EQ(codes, d.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, Cp437Rule,
    testing::Values(
        Decoded{"shade", "\xB0\xB1\xB2", U"\u2591\u2592\u2593", "\xB0\xB1\xB2"},
        Decoded{"arrows", "\x18\x19\x1A\x1B", U"\u2191\u2193\u2192\u2190", "\x18\x19\x1A\x1B"},
        // 196 191 alone would be well-formed UTF-8; the whole write is not.
        Decoded{"box top", "\xDA\xC4\xC4\xBF", U"\u250C\u2500\u2500\u2510", "\xDA\xC4\xC4\xBF"},
        Decoded{"accent in code page 437", "caf\x82", U"caf\u00E9", "caf\x82"},
        Decoded{"UTF-8 text", "caf\xC3\xA9 \xE2\x96\x91", U"caf\u00E9 \u2591", "caf\x82 \xB0"},
        Decoded{"UTF-8 overlong", "\xC0\xAF", U"\u2514\u00BB", "\xC0\xAF"},
        // Well-formed UTF-8 (U+027B), but a phonetic sign: box corners.
        Decoded{"double box corners", "\xC9\xBB", U"\u2554\u2557", "\xC9\xBB"},
        Decoded{"Cyrillic", "\xD0\x96", U"\u0416", "?"},
        Decoded{"tab, escape and zero are characters", std::string("\t\x1b\0", 3), U"\u25CB\u2190 ",
                std::string("\t\x1b\0", 3)},
        Decoded{"controls acted on", "\a\b\n\r", U"\a\b\n\r", "\a\b\n\r"}),
    [](const testing::TestParamInfo<Decoded> &i) {
        std::string n;
        for (const char *c = i.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
        return n;
    });

TEST(TextScreen, WrapsAndScrollsInsideTheWindowOnly) {
    TextScreen s;
    s.write(std::string(80 * 25, '.'));
    s.set_window(3, 2, 6, 4);
    s.write("abcdefghij\r\nkl\nm");
    // Wrapped after d and h; each line feed at the bottom scrolled the
    // window, the second keeping the column.
    EXPECT_EQ(rows(s, {1, 1, 8, 5}), (std::vector<std::string>{
                                         "........",
                                         "..ij....",
                                         "..kl  ..",
                                         "..  m ..",
                                         "........",
                                     }));
    EXPECT_EQ(s.cursor_x(), 6);
    EXPECT_EQ(s.cursor_y(), 4);
    s.write("\b\b\b\b\b\bn");
    EXPECT_EQ(s.cursor_x(), 4) << "backspace stops at the window's edge";
    EXPECT_EQ(rows(s, {3, 4, 6, 4})[0], "n m ");
}

TEST(TextScreen, KeepsTheBottomRowWhenScrollingIsOff) {
    TextScreen s;
    s.set_window(1, 1, 3, 2);
    s.set_scrolling(false);
    s.write("abc\r\ndefgh");
    EXPECT_EQ(rows(s, {1, 1, 3, 2}), (std::vector<std::string>{"abc", "ghf"}));
}

TEST(TextScreen, InsertsAndDeletesLinesInTheWindow) {
    TextScreen s;
    for (const char *line : {"11111", "22222", "33333", "44444"})
        s.write(std::string(line) + "\r\n");
    s.set_window(2, 1, 4, 4);
    s.set_attribute(0x1E);
    s.go_to(1, 2);
    s.insert_line();
    EXPECT_EQ(rows(s, {1, 1, 5, 4}),
              (std::vector<std::string>{"11111", "2   2", "32223", "43334"}));
    EXPECT_EQ(s.cell(2, 2).attribute, 0x1E) << "the blank line takes the current attribute";
    s.go_to(1, 1);
    s.delete_line();
    s.delete_line();
    EXPECT_EQ(rows(s, {1, 1, 5, 4}),
              (std::vector<std::string>{"12221", "23332", "3   3", "4   4"}));
    s.go_to(2, 1);
    s.clear_to_end_of_line();
    EXPECT_EQ(rows(s, {1, 1, 5, 1})[0], "12  1");
}

TEST(TextScreen, GetsPutsAndMovesAreasAsCharacterAndAttributeBytes) {
    TextScreen s;
    s.set_attribute(0x4F);
    // The bottom right corner: writing there scrolls the screen, as it did.
    s.go_to(79, 25);
    s.write("\xC9\xBB");
    unsigned char corner[4];
    ASSERT_TRUE(s.get({79, 24, 80, 24}, corner));
    EXPECT_EQ(std::vector<unsigned char>(corner, corner + 4),
              (std::vector<unsigned char>{0xC9, 0x4F, 0xBB, 0x4F}));
    EXPECT_EQ(s.cell(80, 25).code, ' ');
    EXPECT_EQ(s.cell(80, 25).attribute, 0x4F);

    const unsigned char block[] = {'a', 0x07, 'b', 0x17, 0xB0, 0x27, 'd', 0x37};
    ASSERT_TRUE(s.put({10, 5, 11, 6}, block));
    unsigned char back[sizeof block];
    ASSERT_TRUE(s.get({10, 5, 11, 6}, back));
    EXPECT_EQ(std::vector<unsigned char>(back, back + sizeof back),
              std::vector<unsigned char>(block, block + sizeof block));
    EXPECT_EQ(s.cell(10, 6).shown, U'\u2591');

    // Overlapping, one column right: the area moves whole.
    ASSERT_TRUE(s.move({10, 5, 11, 6}, 11, 5));
    EXPECT_EQ(rows(s, {10, 5, 12, 6}), (std::vector<std::string>{"aab", "##d"}));

    unsigned char untouched[4] = {1, 2, 3, 4};
    for (const Area off :
         {Area{80, 1, 81, 1}, Area{0, 1, 2, 1}, Area{5, 5, 4, 5}, Area{1, 25, 1, 26}}) {
        EXPECT_FALSE(s.get(off, untouched));
        EXPECT_FALSE(s.put(off, untouched));
    }
    EXPECT_EQ(untouched[0], 1);
    EXPECT_FALSE(s.move({1, 1, 2, 1}, 80, 1)) << "the destination must fit too";
}

TEST(TextScreen, ModesSizeTheScreenAndResetWindowAndAttribute) {
    TextScreen s;
    s.set_window(5, 5, 10, 10);
    s.set_attribute(0x1F);
    ASSERT_TRUE(s.set_mode(64));
    EXPECT_EQ(s.width(), 80);
    EXPECT_EQ(s.height(), 50);
    EXPECT_EQ(s.window().bottom, 50);
    EXPECT_EQ(s.attribute(), TextScreen::normal_attribute);
    ASSERT_TRUE(s.set_mode(1));
    EXPECT_EQ(s.width(), 40);
    ASSERT_TRUE(s.set_mode(-1)) << "the mode before";
    EXPECT_EQ(s.height(), 50);
    EXPECT_FALSE(s.set_mode(5));
    EXPECT_EQ(s.mode(), 64);
}

} // namespace
