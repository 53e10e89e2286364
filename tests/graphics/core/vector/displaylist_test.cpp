// The record of the screen's drawing: painted back pixel by pixel it gives
// the screen; it keeps the visible pieces in frame coordinates, dashes with
// their phase, glyphs as merged runs and fill patterns as patterns; a fill
// of the whole screen starts it afresh; other frames are not recorded.
#include "vector/displaylist.h"

#include "graphics/core/draw_fixture.h"
#include "rirdriver.h"
#include "rirfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using rir::vector::Item;

// Every test starts on a 160 x 120 screen of 256 colours in the memory driver, with recording on
// and glyphs recorded as shapes. The clear to colour 15 is therefore always item 0 of the record,
// which is why the tests count their own items from index 1. TearDown turns recording off and
// restores the text setting, so later tests see the defaults.
class Recording : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(GrSetDriver("memory"), 1);
        ASSERT_EQ(GrSetMode(9, 160, 120, 256), 1);
        GrSetVectorText(GR_VECTOR_TEXT_SHAPES);
        GrVectorRecording(1);
        GrClearScreen(15);
    }
    void TearDown() override {
        GrVectorRecording(0);
        GrSetVectorText(GR_VECTOR_TEXT_TEXT);
    }

    // Returned by reference, so each call sees every item added since the last one.
    static const std::vector<Item> &items() { return rir::vector::recorded().items; }

    // The 8 x 16 font in the given colours; GrColorNone as the background draws a transparent
    // string.
    static GrTextStyle text_style(GrColor fg, GrColor bg) {
        GrTextStyle s{};
        s.font = &GrFont_PC8x16;
        s.fgcolor.v = fg;
        s.bgcolor.v = bg;
        return s;
    }
};

// Whether pixel `i` of a line (counted from its first pixel) lies in a dash,
// walking the lengths as the line engine does.
bool dash_on(const rir::vector::DisplayList &list, const Item &it, int64_t i) {
    // A line with no dash list is drawn solid along its whole length.
    if (it.dash_count == 0) return true;
    const uint8_t *d = &list.dashes[it.dash_first];
    // `position` is where the line's first pixel falls in the dash list, so adding i gives pixel
    // i's distance along the list. Each loop step uses up one length, moves on cyclically and
    // flips on/off. Example: dashes {3, 1, 0, 2}, position 0, i = 4: p = 4 leaves 1 (off), 1
    // leaves 0 (on), and the zero entry flips it off again without using a pixel. Pixel 4 is off,
    // as are pixels 3 and 5.
    int64_t p = it.position + i;
    uint32_t k = 0;
    bool on = true;
    while (p >= d[k]) {
        p -= d[k];
        k = (k + 1) % it.dash_count;
        on = !on;
    }
    return on;
}

// The record painted into a frame-sized raster, for items that lie on the
// pixel grid: rectangles with solid colours and patterns, and horizontal
// and vertical lines with their dashes.
std::vector<unsigned> paint(const rir::vector::DisplayList &list) {
    // Pixels that no item reaches keep 255. The scenes' colours are below 16, so any gap in the
    // record shows up as a mismatch against the screen.
    std::vector<unsigned> px(static_cast<size_t>(list.width) * list.height, 255);
    // A paint of height 0 is a solid colour. Otherwise it is a bitmap 8 pixels wide and `height`
    // rows tall, with bit 7 as the leftmost column, indexed by frame coordinates. Example: the
    // checker at (3, 70) uses row 70 % 8 = 6, byte 0xAA, mask 0x80 >> 3 = 0x10; the bit is clear,
    // so that pixel gets bg.
    auto colour = [](const rir::vector::Paint &p, int x, int y) {
        if (p.height == 0) return p.fg;
        return (p.bits[y % p.height] & (0x80u >> (x % 8))) ? p.fg : p.bg;
    };
    for (const Item &it : list.items) {
        // Rectangles include both corner rows and columns.
        if (it.kind == Item::rect) {
            for (int y = it.y1; y <= it.y2; ++y)
                for (int x = it.x1; x <= it.x2; ++x)
                    px[size_t(y) * list.width + x] = colour(it.paint, x, y);
            continue;
        }
        // Only horizontal and vertical lines can be painted back exactly on the grid, so a slanted
        // one means the scene is wrong for this check.
        EXPECT_TRUE(it.x1 == it.x2 || it.y1 == it.y2) << "a slanted line in the scene";
        // sx and sy step one pixel toward the end point, and n is the longer extent, so both ends
        // are painted. For x from 30 to 60, sx is 1 and n is 30, which gives 31 pixels.
        const int sx = it.x2 > it.x1 ? 1 : it.x2 < it.x1 ? -1 : 0;
        const int sy = it.y2 > it.y1 ? 1 : it.y2 < it.y1 ? -1 : 0;
        const int n = std::max(std::abs(it.x2 - it.x1), std::abs(it.y2 - it.y1));
        for (int i = 0; i <= n; ++i) {
            const int x = it.x1 + i * sx, y = it.y1 + i * sy;
            // i counts from the recorded first pixel, so a line whose start was clipped relies on
            // `position` to resume its dash phase.
            if (dash_on(list, it, i)) px[size_t(y) * list.width + x] = colour(it.paint, x, y);
        }
    }
    return px;
}

// Shapes are drawn into a subcontext offset by (20, 10) and clipped at its edges. The record,
// painted back, must match every screen pixel, which holds only if items hold the visible pieces
// in frame coordinates.
TEST_F(Recording, PaintedBackItGivesTheScreen) {
    GrContext *inner = GrCreateSubContext(20, 10, 139, 109, nullptr, nullptr);
    ASSERT_NE(inner, nullptr);
    GrSetContext(inner);
    GrBox(-5, 5, 50, 30, 1); // left side clipped away
    GrHLine(-10, 200, 40, 2);
    GrVLine(60, -3, 90, 3);
    GrFilledBox(70, 50, 90, 60, 4);
    char checker[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};
    GrPatternSpec pattern{};
    pattern.bitmap = {0, 8, checker, 5, 6};
    GrPatternFilledBox(3, 70, 17, 83, &pattern);
    // The zero length flips the phase from off to on without drawing a pixel.
    unsigned char dashes[] = {3, 1, 0, 2};
    const GrLineSpec dashed{0, 1, 4, dashes};
    GrCustomBox(30, 60, 60, 95, &dashed);
    GrCustomLine(-7, 100, 100, 100, &dashed); // starts clipped: keeps its phase
    const GrTextStyle style = text_style(0, GrColorNone);
    GrDrawString("Ag%", 3, 95, 20, &style);
    const GrTextStyle boxed = text_style(1, 7);
    GrDrawString("x", 1, 112, -4, &boxed); // its top rows clipped away
    GrSetContext(nullptr);
    GrDestroyContext(inner);

    const rir::vector::DisplayList &list = rir::vector::recorded();
    ASSERT_EQ(list.width, 160);
    ASSERT_EQ(list.height, 120);
    const std::vector<unsigned> painted = paint(list);
    int wrong = 0;
    for (int y = 0; y < 120; ++y) {
        const GrColor *row = GrGetScanline(0, 159, y);
        ASSERT_NE(row, nullptr);
        for (int x = 0; x < 160; ++x) {
            // Only the low byte of the screen value is compared, because paint stores colour
            // indices. Every mismatch is counted, but only the first five are reported.
            if ((row[x] & 0xFF) != painted[size_t(y) * 160 + x] && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": screen " << (row[x] & 0xFF)
                              << ", record " << painted[size_t(y) * 160 + x];
        }
    }
    EXPECT_EQ(wrong, 0);
}

// In the context at (100, 50), the line from (-10, 0) to (10, 20) keeps only its visible piece
// from (0, 10), which is (100, 60) to (110, 70) in the frame. The dashed line loses its 3 clipped
// pixels, so its position is 3 and its first recorded pixel lies in an off dash.
TEST_F(Recording, KeepsTheVisiblePieceInFrameCoordinates) {
    GrContext *inner = GrCreateSubContext(100, 50, 150, 100, nullptr, nullptr);
    GrSetContext(inner);
    GrLine(-10, 0, 10, 20, 1);
    unsigned char dashes[] = {2, 2};
    const GrLineSpec dashed{1, 1, 2, dashes};
    GrCustomLine(-3, 5, 20, 5, &dashed);
    GrSetContext(nullptr);
    GrDestroyContext(inner);

    ASSERT_EQ(items().size(), 3u); // the clear, the line, the dashed line
    const Item &line = items()[1];
    EXPECT_EQ(line.kind, Item::line);
    EXPECT_EQ((std::vector<int>{line.x1, line.y1, line.x2, line.y2}),
              (std::vector<int>{100, 60, 110, 70}));
    const Item &dash = items()[2];
    EXPECT_EQ((std::vector<int>{dash.x1, dash.y1, dash.x2}), (std::vector<int>{100, 55, 120}));
    EXPECT_EQ(dash.position, 3);
    EXPECT_EQ(dash.dash_count, 2u);
}

// `set` counts the ink pixels (colour 0) in the 40 x 16 cells of "HELLO". Every item after the
// clear is a glyph rectangle, and more than four pixels per rectangle on average shows that
// neighbouring pixels were merged into runs.
TEST_F(Recording, TextIsKeptAsRunsNotPixels) {
    const GrTextStyle style = text_style(0, GrColorNone);
    GrDrawString("HELLO", 5, 10, 10, &style);
    int set = 0;
    for (int y = 10; y < 26; ++y) {
        const GrColor *row = GrGetScanline(10, 49, y);
        for (int x = 0; x < 40; ++x) set += (row[x] & 0xFF) == 0;
    }
    const size_t rects = items().size() - 1;
    EXPECT_GT(rects, 5u);
    EXPECT_LT(rects * 4, static_cast<size_t>(set))
        << set << " pixels in " << rects << " rectangles";
}

// The two-row stripe keeps its bits and both colours. A one-row pattern with every bit set is
// recorded as the plain fill solid(5), and its background 6 is dropped.
TEST_F(Recording, PatternsArePatternsAndOneColourPatternsColours) {
    char stripes[2] = {'\xF0', '\x0F'};
    char full[1] = {'\xFF'};
    GrPatternSpec striped{}, solid{};
    striped.bitmap = {0, 2, stripes, 3, 4};
    solid.bitmap = {0, 1, full, 5, 6};
    GrPatternFilledBox(0, 0, 9, 9, &striped);
    GrPatternFilledBox(20, 0, 29, 9, &solid);
    ASSERT_EQ(items().size(), 3u);
    const rir::vector::Paint &p = items()[1].paint;
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ((std::vector<int>{p.bits[0], p.bits[1], int(p.fg), int(p.bg)}),
              (std::vector<int>{0xF0, 0x0F, 3, 4}));
    EXPECT_EQ(items()[2].paint, rir::vector::solid(5));
}

// A box reaching past every edge replaces the whole record with its own fill, so the earlier line
// is gone. Drawing while `other` exists, and drawing after recording is off, adds nothing.
TEST_F(Recording, AWholeScreenFillStartsAfreshAndOtherFramesAreLeftOut) {
    GrLine(0, 0, 50, 50, 1);
    GrFilledBox(-5, -5, 500, 500, 2);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].paint, rir::vector::solid(2));
    {
        Ram8Frame other(40, 40);
        GrLine(0, 0, 30, 30, 1);
        GrFilledBox(0, 0, 39, 39, 3);
    }
    EXPECT_EQ(items().size(), 1u);
    GrVectorRecording(0);
    GrLine(0, 0, 50, 50, 1);
    EXPECT_EQ(items().size(), 1u);
}

} // namespace

// Which strings are kept as one text item: a whole fixed-width string drawn
// left to right; anything cut by the clip box, turned, underlined or drawn
// with the shapes setting keeps its glyph rectangles.
struct TextCase {
    // `label` names the instance. `fg` may carry GR_UNDERLINE_TEXT. `how` is the vector text
    // setting, and `as_text` says whether one text item is expected.
    const char *label;
    int x, y, direction;
    GrColor fg;
    int how;
    bool as_text;
};

class TextRecording : public Recording, public ::testing::WithParamInterface<TextCase> {};

// Four characters in 8 x 16 cells span 32 x 16 pixels, hence x + 31 and y + 15, with the baseline
// 11 rows down. The code-page bytes must be recorded as the characters the test expects.
TEST_P(TextRecording, WholeStringsAreText) {
    const TextCase &c = GetParam();
    GrSetVectorText(c.how);
    GrTextStyle style = text_style(c.fg, 7);
    style.direction = c.direction;
    GrDrawString("A\x82 \x01", 4, c.x, c.y, &style);
    const size_t texts = std::count_if(items().begin(), items().end(),
                                       [](const Item &it) { return it.kind == Item::text; });
    EXPECT_EQ(texts, c.as_text ? 1u : 0u);
    if (!c.as_text) {
        // Kept as glyph rectangles, the record holds the clear and more than one other item.
        EXPECT_GT(items().size(), 2u);
        return;
    }
    // The background first, then the text over the same four cells.
    ASSERT_EQ(items().size(), 3u);
    const Item &bg = items()[1], &text = items()[2];
    EXPECT_EQ(bg.kind, Item::rect);
    EXPECT_EQ(bg.paint.fg, 7u);
    EXPECT_EQ(text.paint.fg, c.fg);
    EXPECT_EQ((std::vector<int>{bg.x1, bg.y1, bg.x2, bg.y2}),
              (std::vector<int>{c.x, c.y, c.x + 31, c.y + 15}));
    EXPECT_EQ((std::vector<int>{text.x1, text.y1, text.x2, text.y2}),
              (std::vector<int>{c.x, c.y, c.x + 31, c.y + 15}));
    EXPECT_EQ(text.baseline, 11);
    const auto &chars = rir::vector::recorded().text;
    EXPECT_EQ(std::u32string(chars.begin() + text.text_first,
                             chars.begin() + text.text_first + text.text_count),
              U"A\u00e9 \u263a");
}

// "at_the_edges" ends exactly at row 119, the frame's last, so it is not cut. "cut_right" would
// reach x = 171, past 159, and "cut_top" starts above row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRecording,
    ::testing::Values(TextCase{"whole", 10, 10, GR_TEXT_RIGHT, 1, GR_VECTOR_TEXT_TEXT, true},
                      TextCase{"at_the_edges", 0, 104, GR_TEXT_RIGHT, 1, GR_VECTOR_TEXT_TEXT, true},
                      TextCase{"cut_right", 140, 10, GR_TEXT_RIGHT, 1, GR_VECTOR_TEXT_TEXT, false},
                      TextCase{"cut_top", 10, -2, GR_TEXT_RIGHT, 1, GR_VECTOR_TEXT_TEXT, false},
                      TextCase{"downwards", 10, 10, GR_TEXT_DOWN, 1, GR_VECTOR_TEXT_TEXT, false},
                      TextCase{"underlined", 10, 10, GR_TEXT_RIGHT, 1 | GR_UNDERLINE_TEXT,
                               GR_VECTOR_TEXT_TEXT, false},
                      TextCase{"shapes", 10, 10, GR_TEXT_RIGHT, 1, GR_VECTOR_TEXT_SHAPES, false}),
    [](const auto &test) { return std::string(test.param.label); });
