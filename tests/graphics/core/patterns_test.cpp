/*
 * Fill patterns. Every expectation is computed from the anchoring rule: the
 * pattern pixel at frame position (X, Y) is bit 7 - X mod 8 of bitmap row
 * Y mod height (set: foreground, clear: background), or image pixel
 * (X mod width, Y mod height). Frames start filled with 9, a value no
 * pattern here uses, so untouched pixels show.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

const unsigned char untouched = 9;
// Rows all clear and all set take the solid-run path, the others drawpattern.
char bits[4] = {static_cast<char>(0xC1), 0x00, static_cast<char>(0xFF), 0x0E};
const GrColor fg = 1, bg = 2;

unsigned bitmap_at(int x, int y) {
    return (static_cast<unsigned char>(bits[y % 4]) >> (7 - x % 8)) & 1 ? fg : bg;
}

const unsigned char image[2][3] = {{1, 2, 3}, {11, 12, 13}};

unsigned image_at(int x, int y) {
    return image[y % 2][x % 3];
}

class Patterns : public ::testing::Test {
  protected:
    Patterns() {
        bitmap.bitmap = {0, 4, bits, fg, bg};
        img = GrCreateFrameContext(GR_frameRAM8, 3, 2, nullptr, nullptr);
        if (!img) throw std::runtime_error("cannot create the pattern image");
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                img->gc_baseaddr[0][y * img->gc_lineoffset + x] = static_cast<char>(image[y][x]);
        pixmap.pixmap = {1, 3, 2, GrWriteOp, img->gc_frame};
    }
    ~Patterns() override { GrDestroyContext(img); }

    // Checks every pixel of f: inside(X, Y) ones hold want(X, Y), the rest are untouched.
    static void expect_frame(const Ram8Frame &f, const std::function<bool(int, int)> &inside,
                             const std::function<unsigned(int, int)> &want) {
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                ASSERT_EQ(f.at(x, y), inside(x, y) ? want(x, y) : untouched)
                    << "at frame " << x << ',' << y << "\n"
                    << f.picture();
    }

    GrPatternSpec bitmap{};
    GrPatternSpec pixmap{};
    GrContext *img = nullptr;
};

TEST_F(Patterns, BitmapBoxesTouchWithoutSeamAnchoredToTheFrame) {
    Ram8Frame f(20, 10, untouched);
    // An offset of 3 columns: a pattern anchored to the context would shift.
    SubContext sub(f, 3, 1, 18, 9);
    GrSetClipBox(0, 0, 13, 7);
    GrPatternFilledBox(0, 0, 4, 7, &bitmap);
    GrPatternFilledBox(15, 8, 5, 0, &bitmap); // reversed corners, cut by the clip box
    expect_frame(
        f, [](int x, int y) { return x >= 3 && x <= 16 && y >= 1 && y <= 8; }, bitmap_at);
}

TEST_F(Patterns, PixmapBoxTilesTheImageFromTheFrameOrigin) {
    struct {
        GrColor mode;
        std::function<unsigned(int, int)> want;
    } const cases[] = {
        {GrWriteOp, image_at},
        {GrImageOp | 2,
         [](int x, int y) { return image_at(x, y) == 2 ? untouched : image_at(x, y); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        Ram8Frame f(14, 8, untouched);
        SubContext sub(f, 1, 1, 12, 7);
        pixmap.pixmap.ps_mode = c.mode;
        // Starts mid-image in both directions: pieces of 2, 3, 3, 2 columns,
        // bands of 1, 2 and 2 rows.
        GrPatternFilledBox(0, 0, 9, 4, &pixmap);
        expect_frame(
            f, [](int x, int y) { return x >= 1 && x <= 10 && y >= 1 && y <= 5; }, c.want);
    }
}

// The memory mode's screen is a displayed frame whose driver has no video
// blits: the image must still be tiled, through the ordinary blit.
TEST_F(Patterns, PixmapOnADisplayedFrameWithoutVideoBlits) {
    Ram8Frame f(8, 5, untouched);
    ASSERT_EQ(_GrDriverInfo.context_frame_driver.bltr2v, nullptr);
    _GrContextInfo.current.gc_onscreen = 1;
    GrPatternFilledBox(1, 1, 6, 3, &pixmap);
    expect_frame(
        f, [](int x, int y) { return x >= 1 && x <= 6 && y >= 1 && y <= 3; }, image_at);
}

TEST_F(Patterns, RunsFollowTheirAnchor) {
    Ram8Frame f(14, 8, untouched);
    _GrFillPatternExt(2, 3, 5, 1, 9, &pixmap); // anchor right of the run start
    _GrFillPattern(1, 4, 7, &pixmap);
    _GrFillPatternExt(3, 5, 5, 7, 10, &bitmap); // a bitmap ignores the anchor
    _GrFillPatternedScanLine(0, 6, 14, &bitmap);
    expect_frame(
        f,
        [](int x, int y) {
            return (y == 3 && x >= 2 && x <= 10) || (y == 4 && x >= 1 && x <= 7) ||
                   (y == 5 && x >= 3 && x <= 12) || y == 6;
        },
        [](int x, int y) -> unsigned {
            if (y == 3) return image[(y - 1) % 2][(x - 5 + 3) % 3];
            if (y == 4) return image_at(x, y);
            return bitmap_at(x, y);
        });
}

TEST_F(Patterns, PlotsInsideTheClipBoxOnly) {
    for (GrPatternSpec *p : {&bitmap, &pixmap}) {
        Ram8Frame f(12, 9, untouched);
        SubContext sub(f, 2, 1, 10, 8);
        GrSetClipBox(1, 2, 6, 5);
        for (int y = -1; y <= 9; ++y)
            for (int x = -1; x <= 10; ++x) GrPatternFilledPlot(x, y, p);
        expect_frame(
            f, [](int x, int y) { return x >= 3 && x <= 8 && y >= 3 && y <= 6; },
            p == &bitmap ? bitmap_at : image_at);
    }
}

struct LineCase {
    const char *name;
    int x1, y1, x2, y2;
};

void PrintTo(const LineCase &c, std::ostream *os) {
    *os << c.name;
}

const LineCase line_cases[] = {
    {"flat", 0, 1, 11, 5},    {"flat_reversed", 11, 5, 0, 1},       {"steep_up", 2, 9, 6, 0},
    {"diagonal", 0, 0, 7, 7}, {"horizontal", 12, 3, -4, 3},         {"vertical", 4, -2, 4, 12},
    {"single", 5, 5, 5, 5},   {"clipped_both_ends", -6, -3, 20, 9},
};

class PatternLine : public Patterns, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PatternLine, CoversTheSolidLinePixelsInPatternColours) {
    const LineCase &c = GetParam();
    for (GrPatternSpec *p : {&bitmap, &pixmap}) {
        Ram8Frame f(16, 12, untouched);
        SubContext sub(f, 3, 1, 14, 10);
        GrSetClipBox(0, 1, 10, 8);
        GrLine(c.x1, c.y1, c.x2, c.y2, 0);
        std::vector<bool> on_line(16 * 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) on_line[y * 16 + x] = f.at(x, y) != untouched;
        ASSERT_TRUE(std::count(on_line.begin(), on_line.end(), true) > 0);

        f.fill(untouched);
        GrPatternFilledLine(c.x1, c.y1, c.x2, c.y2, p);
        expect_frame(
            f, [&](int x, int y) { return on_line[y * 16 + x]; },
            p == &bitmap ? bitmap_at : image_at);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, PatternLine, ::testing::ValuesIn(line_cases),
                         [](const auto &c) { return std::string(c.param.name); });

} // namespace
