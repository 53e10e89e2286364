/*
 * Font files through the loader: a real font of every format found by its
 * name and its "A" drawn into a frame, compared pixel by pixel with the
 * glyph's bytes in the file; names without an extension found by each
 * driver's extension along the search path and RIRFONT; cut files refused
 * by every driver.
 */
#include "graphics/core/draw_fixture.h"
#include "font_fixture.h"
#include "fontfile_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;
using namespace fontfile_test;
using Picture = std::vector<std::string>;

/* The loader lower-cases names, so the tests load by names relative to a
 * working directory instead of by absolute paths. */
class InDirectory {
  public:
    explicit InDirectory(const fs::path &dir) : saved_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~InDirectory() { fs::current_path(saved_); }

  private:
    fs::path saved_;
};

Picture rows_of(const Bytes &file, std::size_t at, int width, int height) {
    return picture(Bytes(file.begin() + at, file.end()), width, height);
}

/* A Windows font's "A": its table entry (at `table`, `entry` bytes each)
 * gives the width and offset; one byte column per 8 pixels. */
Picture windows_a(const Bytes &file, std::size_t font, std::size_t table, std::size_t entry) {
    const std::size_t at = font + table + entry * ('A' - file[font + 95]);
    const int width = file[at] | file[at + 1] << 8;
    std::size_t offset = file[at + 2] | file[at + 3] << 8;
    if (entry == 6) offset |= static_cast<std::size_t>(file[at + 4] | file[at + 5] << 8) << 16;
    const int height = file[font + 88] | file[font + 89] << 8;
    Bytes image;
    for (int r = 0; r < height; ++r)
        for (int j = 0; j < (width + 7) / 8; ++j)
            image.push_back(file[font + offset + j * height + r]);
    return picture(image, width, height);
}

Picture text_font_a(const Bytes &file) {
    const std::string text(file.begin(), file.end());
    std::size_t at = text.find("\n; 65\n") + 6;
    Picture rows;
    for (int r = 0; r < 16; ++r) {
        const std::size_t end = text.find('\n', at);
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return rows;
}

struct RealFont {
    const char *load_as, *file, *name, *family;
    std::function<Picture(const Bytes &)> glyph_a;
};

void PrintTo(const RealFont &f, std::ostream *os) {
    *os << f.load_as;
}

const RealFont real_fonts[] = {
    {"lat15-vga16.psf", "lat15-vga16.psf", "lat15-vga16", "lat",
     [](const Bytes &f) { return rows_of(f, 4 + 65 * 16, 8, 16); }},
    {"uni1-vga8.psf", "uni1-vga8.psf", "uni1-vga8", "uni",
     [](const Bytes &f) { return rows_of(f, 4 + 65 * 8, 8, 8); }},
    {"lat2-terminus12x6.psf", "lat2-terminus12x6.psf", "lat2-terminus12x6", "lat",
     [](const Bytes &f) { return rows_of(f, 32 + 65 * 12, 6, 12); }},
    {"vga16.raw", "vga16.raw", "vga16", "vga",
     [](const Bytes &f) { return rows_of(f, 65 * 16, 8, 16); }},
    {"vga16.fna", "vga16.fna", "vga16", "vga", text_font_a},
    {"vgafix.fnt", "vgafix.fnt", "Fixedsys", "Modern",
     [](const Bytes &f) { return windows_a(f, 0, 148, 6); }},
    {"vgafix-v2.fnt", "vgafix-v2.fnt", "Fixedsys", "Modern",
     [](const Bytes &f) { return windows_a(f, 0, 118, 4); }},
    {"vgafix-v2.res", "vgafix-v2.res", "Fixedsys", "Modern",
     [](const Bytes &f) { return windows_a(f, 12, 118, 4); }},
    {"vgafix.fon#80", "vgafix.fon", "Fixedsys", "Modern",
     [](const Bytes &f) { return windows_a(f, 448, 148, 6); }},
    // Strokes (0,0)-(3,8)-(6,0) and (1,3)-(5,3) on a cell 10 rows above
    // the base line: Bresenham lines worked out by hand.
    {"tiny.chr", "tiny.chr", "TINY", "BGI",
     [](const Bytes &) {
         return Picture{".......", ".......", "...#...", "...#...", "..#.#..",
                        "..#.#..", "..#..#.", ".#####.", ".#...#.", "#.....#",
                        "#.....#", ".......", ".......", "......."};
     }},
};

class RealFontFile : public testing::TestWithParam<RealFont> {};

TEST_P(RealFontFile, LoadsAndDrawsTheGlyphAOfTheFile) {
    const RealFont &want = GetParam();
    const Picture expected = want.glyph_a(fixture_bytes(want.file));
    InDirectory here(fixture_path(""));
    FontPtr font(GrLoadFont(want.load_as));
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->h.name, want.name);
    EXPECT_STREQ(font->h.family, want.family);

    const int w = static_cast<int>(expected[0].size()), h = static_cast<int>(expected.size());
    ASSERT_EQ(font->chrinfo['A' - font->h.minchar].width, static_cast<unsigned>(w));
    ASSERT_EQ(font->h.height, static_cast<unsigned>(h));
    Ram8Frame frame(w, h, 9);
    GrTextStyle style{};
    style.font = font.get();
    style.fgcolor.v = 1;
    style.bgcolor.v = 0;
    GrDrawString("A", 1, 0, 0, &style);
    std::string want_picture;
    for (const std::string &row : expected) want_picture += row + "\n";
    EXPECT_EQ(frame.picture(), want_picture);
    EXPECT_NE(want_picture.find('#'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealFontFile, testing::ValuesIn(real_fonts));

TEST(StrokedFontFile, IsDrawnAtTheSizeAsked) {
    InDirectory here(fixture_path(""));
    // Twice the height; the width scales from the average width 1, so the
    // 3-pixel "I" becomes 6 wide and its column 1 of 0..2 lands on 3 of 0..5.
    FontPtr font(GrLoadConvertedFont("tiny.chr", GR_FONTCVT_RESIZE, 2, 27, 0, 0));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->h.height, 27u);
    const Picture glyph = glyph_picture(*font, 'I');
    ASSERT_EQ(glyph.size(), 27u);
    for (int r = 0; r < 27; ++r)
        EXPECT_EQ(glyph[r], r >= 4 && r <= 20 ? "...#.." : "......") << "row " << r;
}

struct Found {
    const char *load_as, *family;
    unsigned minchar, numchars;
};

/* Names without an extension, each found only by one driver's extension. */
const Found found_by_extension[] = {
    {"tiny", "BGI", '-', 'j' - '-' + 1},
    {"lat15-vga16", "lat", 0, 256},
    {"vga16", "vga", 32, 96}, // the text font: ".raw" is no driver's extension
    {"vgafix-v2", "Modern", 32, 224},
    {"Vgafix.FON#80", "Modern", 32, 224},
};

void expect_found_on_the_path() {
    for (const Found &f : found_by_extension) {
        FontPtr font(GrLoadFont(f.load_as));
        ASSERT_TRUE(font) << f.load_as;
        EXPECT_STREQ(font->h.family, f.family) << f.load_as;
        EXPECT_EQ(font->h.minchar, f.minchar) << f.load_as;
        EXPECT_EQ(font->h.numchars, f.numchars) << f.load_as;
    }
    EXPECT_FALSE(FontPtr(GrLoadFont("sserife"))) << "a .fon needs its extension";
    EXPECT_FALSE(FontPtr(GrLoadFont("vgafix.fon#81")));
}

TEST(FontSearch, NamesWithoutExtensionAreFoundByEachDriversExtension) {
    InDirectory parent(fs::path(fixture_path("")).parent_path().parent_path());
    GrSetFontPath("nowhere;fonts");
    expect_found_on_the_path();
}

TEST(FontSearch, RirfontGivesTheSearchPathOfTheFirstLoad) {
    // The path is read from the environment once, so this runs in a fresh
    // process of its own.
    EXPECT_EXIT(
        {
            InDirectory parent(fs::path(fixture_path("")).parent_path().parent_path());
            setenv("RIRFONT", "nowhere fonts", 1);
            expect_found_on_the_path();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FontSearch, CutFilesAreRefusedByEveryDriver) {
    ScratchDir dir("fontfiles_test");
    InDirectory here(dir.path());
    for (const RealFont &f : real_fonts) {
        const Bytes file = fixture_bytes(f.file);
        for (std::size_t cut : {std::size_t{16}, std::size_t{100}, file.size() / 2 + 1}) {
            write_file("cut", Bytes(file.begin(), file.begin() + cut));
            EXPECT_FALSE(FontPtr(GrLoadFont("cut"))) << f.file << " cut at " << cut;
        }
    }
    write_file("z.psf", Bytes(4000, 0));
    EXPECT_FALSE(FontPtr(GrLoadFont("z.psf"))) << "4000 bytes are no raw font";
}

} // namespace
