// The drawing operations of every RAM layout against the write rule applied
// pixel by pixel to a copy of the frame's memory.
#include "fdrivers_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every operation number, on values whose bits differ from layout to layout,
// and the colours that change nothing (XOR 0, OR 0, AND all ones).
const GrColor kColours[] = {
    0x00A5C3E7,
    0x005A3C18,
    GrXorOp | 0xA5C3E7,
    GrXorOp | 0x5A3C18,
    GrOrOp | 0xA5C3E7,
    GrAndOp | 0x5A3C18,
    GrAndOp | 0xA5C3E7,
    GrImageOp | 0xA5C3E7,
    0x05000000 | 0x5A3C18,
    0x0F000000 | 0xA5C3E7,
    GrXorOp,
    GrOrOp,
    GrAndOp | 0xFFFFFF,
};

class Draw : public testing::TestWithParam<Layout> {};

// Runs `draw` on a scrambled frame and `expect` on a copy of its memory; the
// two must agree in every byte.
::testing::AssertionResult same_as_rule(const Layout &l, int w, int h, unsigned seed,
                                        const std::function<void(const GrFrameDriver &)> &draw,
                                        const std::function<void(PixelMemory &)> &expect) {
    TestFrame f(l, w, h);
    if (!f.ok()) return testing::AssertionFailure() << "no frame context";
    f.mem.scramble(seed);
    PixelMemory want = f.mem;
    expect(want);
    draw(f.driver());
    const std::string diff = f.mem.difference(want);
    if (diff.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << diff;
}

TEST_P(Draw, RowFillsChangeExactlyTheirPixelsForEveryAlignmentAndWidth) {
    const Layout l = GetParam();
    for (GrColor c : kColours)
        for (int x = 0; x < 8; ++x)
            for (int w = 1; w <= 40; ++w) {
                const unsigned seed = x * 41 + w;
                auto hline = [&](const GrFrameDriver &d) { d.drawhline(x, 1, w, c); };
                auto block = [&](const GrFrameDriver &d) { d.drawblock(x, 1, w, 2, c); };
                auto row = [&](PixelMemory &m, int y) {
                    for (int i = 0; i < w; ++i) m.draw(x + i, y, c);
                };
                ASSERT_TRUE(same_as_rule(l, 50, 4, seed, hline, [&](PixelMemory &m) { row(m, 1); }))
                    << "drawhline x " << x << " w " << w << " colour " << std::hex << c;
                ASSERT_TRUE(same_as_rule(l, 50, 4, seed, block,
                                         [&](PixelMemory &m) {
                                             row(m, 1);
                                             row(m, 2);
                                         }))
                    << "drawblock x " << x << " w " << w << " colour " << std::hex << c;
            }
}

// 32 pixels fill a row of every layout without padding, so a full-width
// block is one run of memory: it must still stop at its last row.
TEST_P(Draw, FullWidthBlocksOverUnpaddedRows) {
    const Layout l = GetParam();
    for (GrColor c : kColours)
        for (auto [y, h] : {std::pair{1, 2}, std::pair{0, 4}, std::pair{3, 1}}) {
            auto draw = [&](const GrFrameDriver &d) { d.drawblock(0, y, 32, h, c); };
            auto expect = [&](PixelMemory &m) {
                for (int r = y; r < y + h; ++r)
                    for (int x = 0; x < 32; ++x) m.draw(x, r, c);
            };
            EXPECT_TRUE(same_as_rule(l, 32, 4, c, draw, expect))
                << "rows " << y << "+" << h << " colour " << std::hex << c;
        }
}

TEST_P(Draw, PixelsAndVerticalLinesFollowTheRule) {
    const Layout l = GetParam();
    for (GrColor c : kColours) {
        EXPECT_TRUE(same_as_rule(
            l, 13, 6, c, [&](const GrFrameDriver &d) { d.drawpixel(9, 4, c); },
            [&](PixelMemory &m) { m.draw(9, 4, c); }))
            << "drawpixel colour " << std::hex << c;
        EXPECT_TRUE(same_as_rule(
            l, 13, 6, c, [&](const GrFrameDriver &d) { d.drawvline(11, 1, 5, c); },
            [&](PixelMemory &m) {
                for (int y = 1; y < 6; ++y) m.draw(11, y, c);
            }))
            << "drawvline colour " << std::hex << c;
    }
}

TEST_P(Draw, ReadpixelGivesTheStoredColour) {
    TestFrame f(GetParam(), 12, 3);
    ASSERT_TRUE(f.ok());
    f.mem.scramble(7);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(f.driver().readpixel(f.frame(), x, y), f.mem.value(x, y)) << x << "," << y;
}

// A bitmap drawn from bit 13 on: byte 1 from its bit 2 (mask 0x80 >> 5),
// then on into byte 2 from its bit 7.
const unsigned char kBitmap[] = {0xFF, 0x2D, 0xC0, 0x00, 0xD2, 0x3F};
const char *const kBitmapPicture[] = {"#.###.....", ".#...#####"};

struct TwoColours {
    GrColor fg, bg;
};
const TwoColours kBitmapColours[] = {
    {0x03, GrXorOp},                     // transparent background
    {0x03, 0x06},                        // both written, same operation
    {GrXorOp | 0x05, GrAndOp | 0x02},    // different operations
    {GrXorOp, GrOrOp},                   // nothing to do
    {GrAndOp | 0xFFFFFF, GrXorOp | 0x9}, // transparent foreground
};

TEST_P(Draw, BitmapFromAnUnalignedStartBit) {
    const Layout l = GetParam();
    for (const TwoColours &c : kBitmapColours) {
        auto draw = [&](const GrFrameDriver &d) {
            d.drawbitmap(3, 1, 10, 2,
                         reinterpret_cast<char *>(const_cast<unsigned char *>(kBitmap)), 3, 13,
                         c.fg, c.bg);
        };
        auto expect = [&](PixelMemory &m) {
            for (int r = 0; r < 2; ++r)
                for (int i = 0; i < 10; ++i)
                    m.draw(3 + i, 1 + r, kBitmapPicture[r][i] == '#' ? c.fg : c.bg);
        };
        EXPECT_TRUE(same_as_rule(l, 16, 4, 3, draw, expect))
            << std::hex << "fg " << c.fg << " bg " << c.bg;
    }
}

// Whole image bytes, byte-aligned or not, partial last bytes, and each of
// the colours transparent: the cases where a layout may write several
// pixels of a row at once.
TEST_P(Draw, BitmapRowsOfEveryWidthAndStart) {
    const Layout l = GetParam();
    struct Shape {
        int start, w;
    };
    const TwoColours colours[] = {{0x03, 0x06}, {0x03, GrXorOp}, {GrXorOp, 0x06}};
    for (const Shape s :
         {Shape{0, 8}, Shape{5, 8}, Shape{16, 8}, Shape{0, 24}, Shape{1, 17}, Shape{7, 3}})
        for (const TwoColours &c : colours) {
            auto draw = [&](const GrFrameDriver &d) {
                d.drawbitmap(3, 1, s.w, 2,
                             reinterpret_cast<char *>(const_cast<unsigned char *>(kBitmap)), 3,
                             s.start, c.fg, c.bg);
            };
            auto expect = [&](PixelMemory &m) {
                for (int r = 0; r < 2; ++r)
                    for (int i = 0; i < s.w; ++i) {
                        const int bit = s.start + i;
                        const bool set = (kBitmap[r * 3 + bit / 8] >> (7 - bit % 8)) & 1;
                        m.draw(3 + i, 1 + r, set ? c.fg : c.bg);
                    }
            };
            EXPECT_TRUE(same_as_rule(l, 32, 4, 5, draw, expect))
                << "start " << s.start << " width " << s.w << std::hex << " fg " << c.fg << " bg "
                << c.bg;
        }
}

TEST(DrawRAM8, BitmapWithTransparentBackgroundWritesOnlyTheSetBits) {
    TestFrame f(kLayouts[2], 12, 2);
    ASSERT_TRUE(f.ok());
    f.mem.clear();
    f.driver().drawbitmap(1, 0, 10, 2,
                          reinterpret_cast<char *>(const_cast<unsigned char *>(kBitmap)), 3, 13, 1,
                          GrXorOp | 0x100);
    std::string picture;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 12; ++x) picture += f.mem.get(x, y) ? '#' : '.';
        picture += '\n';
    }
    EXPECT_EQ(picture, ".#.###......\n..#...#####.\n");
}

TEST_P(Draw, PatternRowRepeatsAfterEightPixels) {
    const Layout l = GetParam();
    const char *const picture = "#.##..#.#.##"; // 0xB2, then its bits 7 to 4 again
    for (const TwoColours &c : kBitmapColours) {
        auto draw = [&](const GrFrameDriver &d) {
            d.drawpattern(5, 2, 12, static_cast<char>(0xB2), c.fg, c.bg);
        };
        auto expect = [&](PixelMemory &m) {
            for (int i = 0; i < 12; ++i) m.draw(5 + i, 2, picture[i] == '#' ? c.fg : c.bg);
        };
        EXPECT_TRUE(same_as_rule(l, 20, 3, 11, draw, expect))
            << std::hex << "fg " << c.fg << " bg " << c.bg;
    }
}

// With the image operation the value in op's low bits is transparent; with
// any other op every value is written, in its own operation or op's.
TEST_P(Draw, PutscanlineSkipsTheTransparentValue) {
    const Layout l = GetParam();
    const GrColor line[] = {5, 1, 5, 7, 0, GrXorOp | 2, 12};
    for (GrColor op : {GrImageOp | 5, GrColor{0}, GrXorOp, GrOrOp}) {
        auto draw = [&](const GrFrameDriver &d) { d.putscanline(2, 1, 7, line, op); };
        auto expect = [&](PixelMemory &m) {
            for (int i = 0; i < 7; ++i)
                if (line[i] != (op ^ GrImageOp)) m.draw(2 + i, 1, line[i] | (op & GrColorOpMask));
        };
        EXPECT_TRUE(same_as_rule(l, 12, 3, 5, draw, expect)) << std::hex << "op " << op;
    }
    TestFrame f(l, 12, 3);
    ASSERT_TRUE(f.ok());
    f.mem.scramble(9);
    const PixelMemory before = f.mem;
    f.driver().putscanline(2, 1, 7, line, GrImageOp | 5);
    EXPECT_EQ(f.mem.get(2, 1), before.get(2, 1));
    EXPECT_EQ(f.mem.get(4, 1), before.get(4, 1));
}

INSTANTIATE_TEST_SUITE_P(Layouts, Draw, testing::ValuesIn(kLayouts), layout_name);

TEST(DrawRAM8, ColoursThatChangeNothingAreThoseOfTheNoChangeTable) {
    for (unsigned op = 0; op < 4; ++op)
        for (unsigned v = 0; v < 256; ++v) {
            const bool no_change =
                op != 0 && apply_op(op, 0x5A, v) == 0x5A && apply_op(op, 0xA5, v) == 0xA5;
            EXPECT_EQ(_GrFDdotable8[op] == static_cast<int>(v), no_change) << op << " " << v;
        }
}

} // namespace
