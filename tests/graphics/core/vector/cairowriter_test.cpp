// The SVG and PDF pictures of the screen: well-formed, at the screen's size,
// and rasterised by the usual renderers they give the PNG of the same
// screen, crisp at four times the size too; they are placed like the PNG
// save, through links, and never left half-written.
#include "graphics/core/png_picture.h"
#include "rirdriver.h"
#include "rirfont.h"
#include "scratch_dir.h"
#include "vector_picture.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

namespace fs = std::filesystem;

// Where the text of the scene lies, in screen pixels.
constexpr int kTextX1 = 10, kTextY1 = 5, kTextX2 = 10 + 8 * 12 - 1, kTextY2 = 5 + 15;

class VectorPicture : public ::testing::TestWithParam<const char *> {
  protected:
    void SetUp() override {
        ASSERT_EQ(GrSetDriver("memory"), 1);
        ASSERT_EQ(GrSetMode(9, 200, 150, 256), 1);
        GrVectorRecording(1);
        GrClearScreen(15);
        GrTextStyle style{};
        style.font = &GrFont_PC8x16;
        style.fgcolor.v = 0;
        style.bgcolor.v = GrColorNone;
        GrDrawString("Wg 0.5 -1e3%", 12, kTextX1, kTextY1, &style);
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
    void TearDown() override { GrVectorRecording(0); }

    int format() const {
        return fs::path(GetParam()).extension() == ".svg" ? GR_VECTOR_SVG : GR_VECTOR_PDF;
    }
};

TEST_P(VectorPicture, RasterisedItGivesTheScreen) {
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
        EXPECT_GE(agreement(screen, pic, zoom, 120, 90, 151, 121).near, 0.999);
    }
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
