/*
 * Reading scan lines back: the values of the span in order, through the
 * context offset, and null as soon as the span leaves the clip box by a
 * single pixel. Frames hold the value 16 * y + x at frame position (x, y).
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void number_pixels(const Ram8Frame &f) {
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) *f.pixel(x, y) = static_cast<unsigned char>(16 * y + x);
}

std::vector<GrColor> span(const GrColor *row, int n) {
    return {row, row + n};
}

// A 12x6 frame; the current context is its sub-context at (2,1)-(9,4) with
// the clip box (1,0)-(6,3).
class Scanline : public ::testing::Test {
  protected:
    Scanline() {
        number_pixels(frame);
        GrSetClipBox(1, 0, 6, 3);
    }

    Ram8Frame frame{12, 6};
    SubContext sub{frame, 2, 1, 9, 4};
};

TEST_F(Scanline, ReadsTheSpanThroughTheOffset) {
    const std::vector<GrColor> want = {51, 52, 53, 54, 55, 56}; // frame row 3, columns 3-8
    const GrColor *row = GrGetScanline(1, 6, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(span(row, 6), want);
    row = GrGetScanline(6, 1, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(span(row, 6), want);
    row = GrGetScanlineC(nullptr, 4, 4, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[0], 16u * 1 + 6);
}

TEST_F(Scanline, SpanOutOfTheClipBoxByOnePixelIsNull) {
    struct {
        int x1, x2, y;
    } const out[] = {{0, 6, 2}, {1, 7, 2}, {1, 6, -1}, {1, 6, 4}, {7, 0, 1}};
    for (const auto &c : out)
        EXPECT_EQ(GrGetScanline(c.x1, c.x2, c.y), nullptr) << c.x1 << ".." << c.x2 << " @" << c.y;
}

TEST_F(Scanline, OtherContextUsesItsOwnFrameAndClipBox) {
    Ram8Frame other(6, 3); // made current on creation; put the sub-context back
    for (int x = 0; x < 6; ++x) *other.pixel(x, 2) = static_cast<unsigned char>(200 + x);
    GrSetContext(sub.context());
    GrSetClipBoxC(other.context(), 0, 0, 4, 2);

    const GrColor *row = GrGetScanlineC(other.context(), 2, 4, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(span(row, 3), (std::vector<GrColor>{202, 203, 204}));
    EXPECT_EQ(GrGetScanlineC(other.context(), 2, 5, 2), nullptr);
}

TEST_F(Scanline, RecordWithoutAFrameGivesNull) {
    const GrContext no_frame{};
    EXPECT_EQ(GrGetScanlineC(&no_frame, 0, 0, 0), nullptr);
}

TEST(ScanlineBeforeModeSet, ScreenWithoutAModeGivesNull) {
    GrSetContext(nullptr);
    EXPECT_EQ(GrGetScanline(0, 0, 0), nullptr);
}

} // namespace
