// The SVG and PDF pictures of the screen: well-formed, at the screen's size,
// and rasterised by the usual renderers they give the PNG of the same
// screen, crisp at four times the size too (glyph shapes kept exactly;
// text as text in the glyphs' cells, found by text tools); they are placed
// like the PNG save, through links, and never left half-written.
#include "graphics/core/png_picture.h"
#include "rirdriver.h"
#include "rirfont.h"
#include "scratch_dir.h"
#include "vector_picture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Where the text of the scene lies, in screen pixels: a transparent string
// in the 8 x 16 font and an opaque one in the 8 x 8 font.
constexpr int kTextX1 = 10, kTextY1 = 5, kTextX2 = 10 + 8 * 12 - 1, kTextY2 = 5 + 15;
constexpr const char kText[] = "Wg 0.5 -1e3%";
constexpr ScreenBox kBoxed{100, 138, 100 + 8 * 9 - 1, 145};
constexpr const char kBoxedText[] = "a<b & \x82t\xE9"; // a<b & étΘ in the code page

class VectorPicture : public ::testing::TestWithParam<const char *> {
  protected:
    void SetUp() override {
        ASSERT_EQ(GrSetDriver("memory"), 1);
        ASSERT_EQ(GrSetMode(9, 200, 150, 256), 1);
    }
    void draw_scene(int text) {
        GrSetVectorText(text);
        GrVectorRecording(1);
        GrClearScreen(15);
        GrTextStyle style{};
        style.font = &GrFont_PC8x16;
        style.fgcolor.v = 0;
        style.bgcolor.v = GrColorNone;
        GrDrawString(kText, 12, kTextX1, kTextY1, &style);
        style.font = &GrFont_PC8x8;
        style.fgcolor.v = 1;
        style.bgcolor.v = 14;
        GrDrawString(kBoxedText, 9, kBoxed.x1, kBoxed.y1, &style);
        GrLine(5, 140, 190, 40, 1);
        GrLine(20, 30, 60, 140, 4);
        unsigned char dashes[] = {4, 2, 1, 2};
        const GrLineSpec dashed{2, 1, 4, dashes};
        GrCustomLine(10, 120, 195, 60, &dashed);
        GrCustomBox(100, 30, 180, 70, &dashed);
        char checker[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};
        GrPatternSpec pattern{};
        pattern.bitmap = {0, 8, checker, 1, 14};
        GrPatternFilledBox(120, 90, 151, 121, &pattern);
        GrFilledBox(160, 100, 170, 130, 7);
    }
    void TearDown() override {
        GrVectorRecording(0);
        GrSetVectorText(GR_VECTOR_TEXT_TEXT);
    }

    int format() const {
        return fs::path(GetParam()).extension() == ".svg" ? GR_VECTOR_SVG : GR_VECTOR_PDF;
    }
};

TEST_P(VectorPicture, WithGlyphShapesRasterisedItGivesTheScreen) {
    draw_scene(GR_VECTOR_TEXT_SHAPES);
    const ScratchDir dir("cairowriter_test_");
    const fs::path vector = dir / GetParam(), screen_png = dir / "screen.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, screen_png.c_str()), 0);
    ASSERT_EQ(GrSaveScreenToVector(vector.c_str(), format()), 0);
    if (format() == GR_VECTOR_SVG) {
        EXPECT_TRUE(well_formed_xml(vector));
        const std::vector<unsigned char> bytes = file_bytes(vector);
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("width=\"200px\" height=\"150px\""),
                  std::string::npos);
    }
    const Picture screen = read_png(screen_png);
    for (int zoom : {1, 4}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const fs::path raster = dir / ("raster" + std::to_string(zoom) + ".png");
        ASSERT_TRUE(rasterise(vector, raster, zoom));
        const Picture pic = read_png(raster);
        ASSERT_EQ(pic.width, screen.width * zoom);
        ASSERT_EQ(pic.height, screen.height * zoom);
        // Slanted lines follow their ideal course at higher zooms, not the
        // screen's pixel steps; text and patterns lie on the pixel grid and
        // stay sharp at every zoom, where a blurred picture would not.
        if (zoom == 1) {
            EXPECT_GE(agreement(screen, pic, zoom).near, 0.99);
        }
        EXPECT_GE(agreement(screen, pic, zoom, kTextX1, kTextY1, kTextX2, kTextY2).near, 0.999);
        EXPECT_GE(agreement(screen, pic, zoom, kBoxed.x1, kBoxed.y1, kBoxed.x2, kBoxed.y2).near,
                  0.999);
        EXPECT_GE(agreement(screen, pic, zoom, 120, 90, 151, 121).near, 0.999);
    }
}

std::string command_output(const std::string &command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
    return out;
}

size_t occurrences(const std::string &text, const std::string &what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

int distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Whether the raster has a pixel nearer `ink` than `paper` in the screen
// cell at (x, y); renderers smooth the edges of outline text.
bool inked(const Picture &raster, int zoom, int x, int y, int w, int h, Rgb ink, Rgb paper) {
    for (int ry = y * zoom; ry < (y + h) * zoom; ++ry)
        for (int rx = x * zoom; rx < (x + w) * zoom; ++rx)
            if (distance(raster.at(rx, ry), ink) < distance(raster.at(rx, ry), paper)) return true;
    return false;
}

TEST_P(VectorPicture, TextIsTextInTheGlyphsCells) {
    draw_scene(GR_VECTOR_TEXT_TEXT);
    const ScratchDir dir("cairowriter_test_");
    const fs::path vector = dir / GetParam(), screen_png = dir / "screen.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, screen_png.c_str()), 0);
    ASSERT_EQ(GrSaveScreenToVector(vector.c_str(), format()), 0);
    if (format() == GR_VECTOR_SVG) {
        EXPECT_TRUE(well_formed_xml(vector));
        const std::vector<unsigned char> bytes = file_bytes(vector);
        const std::string svg(bytes.begin(), bytes.end());
        EXPECT_EQ(occurrences(svg, "<text "), 2u);
        EXPECT_EQ(occurrences(svg, ">Wg 0.5 -1e3%</text>"), 1u);
        EXPECT_EQ(occurrences(svg, ">a&lt;b &amp; \u00e9t\u0398</text>"), 1u);
    } else {
        const std::string text = command_output("pdftotext '" + vector.string() + "' -");
        // Whole strings in both fonts, though the 8 x 8 font's glyphs are
        // stretched to twice their height's width.
        for (const char *whole : {"Wg 0.5 -1e3%", "a<b & \u00e9t\u0398"})
            EXPECT_NE(text.find(whole), std::string::npos) << text;
    }
    const Picture screen = read_png(screen_png);
    const ScreenBox text_cells{kTextX1, kTextY1, kTextX2, kTextY2};
    for (int zoom : {1, 4}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const fs::path raster = dir / ("raster" + std::to_string(zoom) + ".png");
        ASSERT_TRUE(rasterise(vector, raster, zoom));
        const Picture pic = read_png(raster);
        // Nothing but the text cells differs from the screen ...
        const ScreenBox whole{0, 0, 1 << 30, 1 << 30};
        if (zoom == 1) {
            EXPECT_GE(agreement(screen, pic, zoom, whole, {text_cells, kBoxed}).near, 0.99);
        }
        EXPECT_GE(agreement(screen, pic, zoom, {0, 0, 199, 30}, {text_cells}).near, 0.999);
        EXPECT_GE(agreement(screen, pic, zoom, {90, 130, 199, 149}, {kBoxed}).near, 0.999);
        // ... and every character has ink in its own cell, over the opaque
        // string's background.
        Rgb ink{}, paper{};
        GrQueryColor(1, &ink.r, &ink.g, &ink.b);
        GrQueryColor(14, &paper.r, &paper.g, &paper.b);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(
                inked(pic, zoom, kTextX1 + 8 * i, kTextY1, 8, 16, Rgb{0, 0, 0}, Rgb{255, 255, 255}),
                kText[i] != ' ')
                << "cell " << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(inked(pic, zoom, kBoxed.x1 + 8 * i, kBoxed.y1, 8, 8, ink, paper),
                      kBoxedText[i] != ' ')
                << "boxed cell " << i;
        EXPECT_EQ(pic.at(kBoxed.x2 * zoom, kBoxed.y1 * zoom), screen.at(kBoxed.x2, kBoxed.y1));
    }
}

// An odd dash list repeats as if written twice. Its line starts 10 pixels
// off the screen, past the end of the list, so the picture's dash offset
// must keep the on/off phase: on 3, off 1, on 2, off 3, on 1, off 2.
TEST_P(VectorPicture, OddDashListKeepsItsPhase) {
    constexpr int kY = 146, kStart = -10, kEnd = 190;
    unsigned char dashes[] = {3, 1, 2};
    const GrLineSpec dashed{1, 1, 3, dashes};
    GrVectorRecording(1);
    GrClearScreen(15);
    GrCustomLine(kStart, kY, kEnd, kY, &dashed);
    const ScratchDir dir("cairowriter_test_");
    const fs::path vector = dir / GetParam(), raster = dir / "raster.png";
    ASSERT_EQ(GrSaveScreenToVector(vector.c_str(), format()), 0);
    ASSERT_TRUE(rasterise(vector, raster, 1));
    const Picture pic = read_png(raster);
    const std::string period = "###.##...#..";
    std::string expected, seen;
    for (int x = 0; x <= kEnd; ++x) {
        expected += period[(x - kStart) % period.size()];
        seen += pic.at(x, kY).r < 128 ? '#' : '.';
    }
    EXPECT_EQ(seen, expected);
}

TEST_P(VectorPicture, IsPlacedLikeThePngSave) {
    const ScratchDir dir("cairowriter_test_");
    const fs::path target = dir / "real" / GetParam(), link = dir / GetParam();
    fs::create_directory(dir / "real");
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink(fs::path("real") / GetParam(), link);
    ASSERT_EQ(GrSaveScreenToVector(link.c_str(), format()), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_GT(fs::file_size(target), 100u);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));

    const fs::path nowhere = dir / "missing" / GetParam();
    errno = 0;
    EXPECT_EQ(GrSaveScreenToVector(nowhere.c_str(), format()), -1);
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_EQ(GrSaveScreenToVector((dir / "x").c_str(), 7), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_FALSE(fs::exists(dir / "x"));
    // Nothing but the link and its folder: no half-written file beside them.
    int entries = 0;
    for ([[maybe_unused]] const auto &e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, VectorPicture, ::testing::Values("picture.svg", "picture.pdf"),
                         [](const auto &test) {
                             return fs::path(test.param).extension().string().substr(1);
                         });

} // namespace
