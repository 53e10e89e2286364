// Stroked fonts as bitmaps: the cell measured from the strokes, strokes
// drawn as one-pixel lines at the natural size and scaled, and refusal of
// files that are not stroked fonts or are cut. The fixture tiny.chr has
// capitals 8 high and descenders 3 deep; "/" reaches 2 above the capitals
// and 1 left of the origin, "j" ends on the descender line.
#include <gtest/gtest.h>

#include "fontfile_fixture.h"
#include "scratch_dir.h"

#include <filesystem>
#include "fonts/fdv_bgi.h"

namespace {

using namespace fontfile_test;
using rir::fontfile::StrokeFont;
using Picture = std::vector<std::string>;

StrokeFont open_tiny() {
    StrokeFont font;
    EXPECT_TRUE(font.open(fixture_bytes("tiny.chr")));
    return font;
}

Picture draw(const StrokeFont &font, char c, int w, int h) {
    Bytes image((static_cast<std::size_t>(w) + 7) / 8 * h, 0xFF);
    EXPECT_TRUE(font.bitmap(static_cast<unsigned char>(c), w, h, image.data()));
    return picture(image, w, h);
}

// A stroked font cannot reach beyond 256 KiB, so a longer file is refused
// from its size alone: the 300 MB one here is sparse, and reading it would
// take seconds and as much memory.
TEST(StrokeFont, FileLongerThanItsOffsetsReachIsRefusedUnread) {
    const ScratchDir dir("fdv_bgi_test");
    const auto path = dir / "padded.chr";
    std::filesystem::copy_file(fixture_path("tiny.chr"), path);
    for (const std::uintmax_t size :
         {std::uintmax_t{4} * 65536, std::uintmax_t{4} * 65536 + 1, std::uintmax_t{300} << 20}) {
        std::filesystem::resize_file(path, size);
        StrokeFont font;
        EXPECT_EQ(font.open_file(path.c_str()), size <= 4 * 65536) << size << " bytes";
    }
}

TEST(StrokeFont, HeaderMeasuresTheStrokes) {
    const StrokeFont font = open_tiny();
    FontFacts facts;
    ASSERT_TRUE(font.header(facts));
    EXPECT_EQ(facts.name, "TINY");
    EXPECT_EQ(facts.family, "BGI");
    EXPECT_TRUE(facts.proportional);
    EXPECT_TRUE(facts.scalable);
    EXPECT_EQ(facts.minchar, unsigned('-'));
    EXPECT_EQ(facts.numchars, unsigned('j' - '-' + 1));
    EXPECT_EQ(facts.height, 14u) << "rows 10 above the base line down to 3 below it";
    EXPECT_EQ(facts.baseline, 10u);
    EXPECT_EQ(facts.ulheight, 1u);
    EXPECT_EQ(facts.ulpos, 13u);
    // Widths: "-" 5, "/" 4 + 1 for the stroke left of the origin, "A" 7,
    // "I" 3, "j" 4, and the 57 codes without strokes 1: 81 / 62 rounds to 1.
    EXPECT_EQ(facts.width, 1u);
    EXPECT_EQ(font.charwdt('/'), 5);
    EXPECT_EQ(font.charwdt('A'), 7);
    EXPECT_EQ(font.charwdt('B'), 1);
    EXPECT_EQ(font.charwdt(','), -1);
    EXPECT_EQ(font.charwdt('k'), -1);
}

TEST(StrokeFont, StrokesAtTheNaturalSize) {
    const StrokeFont font = open_tiny();
    EXPECT_EQ(draw(font, 'I', 3, 14), (Picture{"...", "...", ".#.", ".#.", ".#.", ".#.", ".#.",
                                               ".#.", ".#.", ".#.", ".#.", "...", "...", "..."}));
    EXPECT_EQ(draw(font, 'j', 4, 14),
              (Picture{"....", "....", "....", "....", "....", "..#.", "..#.", "..#.", "..#.",
                       "..#.", "..#.", "..#.", "..#.", "###."}));
    const Picture slash = draw(font, '/', 5, 14);
    EXPECT_EQ(slash[0], "....#") << "the top of the stroke above the capitals";
    EXPECT_EQ(slash[10], "#....") << "the start left of the origin, on the base line";
    for (const std::string &row : Picture(slash.begin(), slash.begin() + 11))
        EXPECT_EQ(std::count(row.begin(), row.end(), '#'), 1) << "a steep line: one pixel a row";
    EXPECT_EQ(draw(font, 'B', 1, 14), Picture(14, ".")) << "a code without strokes is blank";
}

TEST(StrokeFont, StrokesScaleToAnySize) {
    const StrokeFont font = open_tiny();
    // Column 1 of 0..2 lands on 2 of 0..4; row r of 0..13 on 2r of 0..26.
    const Picture big = draw(font, 'I', 5, 27);
    for (int r = 0; r < 27; ++r)
        EXPECT_EQ(big[r], r >= 4 && r <= 20 ? "..#.." : ".....") << "row " << r;
    EXPECT_EQ(draw(font, '-', 3, 7), (Picture{"...", "...", "...", "###", "...", "...", "..."}));
    EXPECT_EQ(draw(font, 'A', 1, 1), Picture{"#"});
    Bytes image(1);
    EXPECT_FALSE(font.bitmap('A', 0, 5, image.data()));
    EXPECT_FALSE(font.bitmap('A', 5, 0, image.data()));
    EXPECT_FALSE(font.bitmap('k', 5, 5, image.data()));
}

TEST(StrokeFont, FilesThatAreNotStrokedFontsAreRefused) {
    const Bytes tiny = fixture_bytes("tiny.chr");
    auto changed = [&](std::size_t at, std::uint8_t v) {
        Bytes f = tiny;
        f[at] = v;
        return f;
    };
    // The text before the 0x1A mark may be long, but the mark must come
    // within the first 116 bytes.
    auto mark_at = [&](std::size_t at) {
        Bytes f = tiny;
        const std::size_t old = std::find(f.begin(), f.end(), 0x1A) - f.begin();
        Bytes fields(f.begin() + old, f.begin() + old + 7);
        std::fill(f.begin() + 4, f.begin() + 128, 'x');
        std::copy(fields.begin(), fields.end(), f.begin() + at);
        return f;
    };
    struct Case {
        const char *what;
        Bytes file;
        bool accepted;
    };
    const Case cases[] = {
        {"mark at 115", mark_at(115), true},
        {"mark at 116", mark_at(116), false},
        {"29 bytes", Bytes(tiny.begin(), tiny.begin() + 29), false},
        {"signature", changed(2, 0x09), false},
        {"NUL before the mark", changed(10, 0), false},
        {"header without +", changed(128, '*'), false},
        {"no characters",
         [&] {
             Bytes f = changed(130, 0);
             f[131] = 0;
             return f;
         }(),
         false},
        {"header offset past the end",
         changed(std::find(tiny.begin(), tiny.end(), 0x1A) - tiny.begin() + 2, 0x7F), false},
    };
    for (const Case &c : cases) {
        StrokeFont font;
        EXPECT_EQ(font.open(c.file), c.accepted) << c.what;
        FontFacts facts;
        EXPECT_EQ(font.header(facts), c.accepted) << c.what;
    }
}

TEST(StrokeFont, EveryCutIsRefused) {
    const Bytes file = fixture_bytes("tiny.chr");
    expect_cuts_refused(file, 0, file.size(), 1, [](Bytes cut) {
        StrokeFont font;
        WholeFont got;
        return font.open(std::move(cut)) && read_whole_font(font, got);
    });
}

} // namespace
