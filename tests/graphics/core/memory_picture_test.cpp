// The whole road of a picture without a display: the memory driver's
// 640 x 480 x 256 mode, drawing with lines, boxes, a fill pattern and a
// dashed line, and the PNG written from the screen, read back with libpng.
#include "png_picture.h"
#include "rirdriver.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgb kBlack{0, 0, 0}, kRed{170, 0, 0}, kGreen{0, 170, 0}, kBlue{0, 0, 170},
    kGrey{170, 170, 170}, kWhite{255, 255, 255};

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

    const ScratchDir dir("memory_picture_test_");
    const std::filesystem::path file = dir / "picture.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, file.c_str()), 0);
    const Picture pic = read_png(file);

    ASSERT_EQ(pic.width, 640u);
    ASSERT_EQ(pic.height, 480u);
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
