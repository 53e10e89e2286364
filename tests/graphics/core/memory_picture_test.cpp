// The whole road of a picture without a display: the memory driver's
// 640 x 480 x 256 mode, drawing with lines, boxes, a fill pattern and a
// dashed line, and the PNG written from the screen, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "rirdriver.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

constexpr Rgb kBlack{0, 0, 0}, kRed{170, 0, 0}, kGreen{0, 170, 0}, kBlue{0, 0, 170},
    kGrey{170, 170, 170}, kWhite{255, 255, 255};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char *p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
        return {p[0], p[1], p[2]};
    }
};

Picture read_png(const fs::path &path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture pic;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
    image.format = PNG_FORMAT_RGB;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) pic.width = 0;
    png_image_free(&image);
    return pic;
}

TEST(MemoryPicture, DrawnInTheMemoryModeAndSavedAsPng) {
    ASSERT_EQ(GrSetDriver("memory"), 1);
    ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
    ASSERT_EQ(GrContextInfo->screen.gc_xmax, 639);
    ASSERT_EQ(GrContextInfo->screen.gc_ymax, 479);
    ASSERT_EQ(GrColorInfo->color_count, 256u);

    GrClearScreen(15);
    GrLine(0, 0, 639, 479, 0);
    GrBox(10, 10, 100, 50, 4);
    GrFilledBox(200, 200, 220, 210, 7);
    char checker[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};
    GrPatternSpec pattern{};
    pattern.bitmap = {0, 8, checker, 1, 15};
    GrPatternFilledBox(300, 100, 315, 107, &pattern);
    unsigned char dashes[] = {2, 2};
    const GrLineSpec dashed{2, 1, 2, dashes};
    GrCustomLine(0, 300, 9, 300, &dashed);

    char dir_template[] = "/tmp/pcaview-picture-XXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    const fs::path dir = dir_template;
    const fs::path file = dir / "picture.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, file.c_str()), 0);
    const Picture pic = read_png(file);
    fs::remove_all(dir);

    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 480);
    const struct {
        int x, y;
        Rgb want;
    } probes[] = {
        {0, 0, kBlack},     {639, 479, kBlack}, {320, 240, kBlack}, // the diagonal
        {10, 10, kRed},     {100, 50, kRed},    {55, 10, kRed},     {10, 30, kRed},
        {55, 30, kWhite},   {210, 205, kGrey},  {221, 205, kWhite}, {300, 100, kBlue},
        {301, 100, kWhite}, {300, 101, kWhite}, {301, 101, kBlue},  {0, 300, kGreen},
        {1, 300, kGreen},   {2, 300, kWhite},   {3, 300, kWhite},   {4, 300, kGreen},
        {8, 300, kGreen},   {9, 300, kGreen},   {10, 300, kWhite},  {600, 20, kWhite},
    };
    for (const auto &probe : probes)
        EXPECT_EQ(pic.at(probe.x, probe.y), probe.want) << "at " << probe.x << ", " << probe.y;
}

} // namespace
