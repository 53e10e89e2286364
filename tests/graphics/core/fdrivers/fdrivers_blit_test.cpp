// Block transfers of every RAM layout: between frames of different row
// lengths at every pair of bit alignments, and within one frame overlapping
// in every direction, each against the per-pixel rule applied to a copy.
#include "fdrivers_fixture.h"
#include "fdrv.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The transparent colour of the image operation; the 1-bit layout has only
// 0 and 1.
GrColor transparent_for(const Layout &l) {
    return l.mode == GR_frameRAM1 ? 1 : 5;
}

// What a blit leaves in a destination pixel d from source pixel s (stored
// bits): XOR, OR and AND combine the stored bits, the image operation
// copies the colour unless it is the transparent one, the rest copy.
uint32_t blitted(const Layout &l, uint32_t d, uint32_t s, GrColor op) {
    const unsigned n = (op >> 24) & 15;
    if (n == 4) return decode(l, s) == (op & 0xFFFFFF) ? d : encode(l, decode(l, s));
    return n >= 1 && n <= 3 ? apply_op(n, d, s) : s;
}

std::vector<GrColor> blit_ops(const Layout &l) {
    return {0, GrXorOp, GrOrOp, GrAndOp, GrImageOp | transparent_for(l), 0x07000000};
}

class Blit : public testing::TestWithParam<Layout> {};

TEST_P(Blit, BetweenFramesAtEveryAlignment) {
    const Layout l = GetParam();
    for (GrColor op : blit_ops(l))
        for (int sx = 0; sx < 8; ++sx)
            for (int dx = 0; dx < 8; ++dx)
                for (int w : {1, 6, 9, 21}) {
                    TestFrame src(l, 40, 5), dst(l, 52, 6);
                    ASSERT_TRUE(src.ok() && dst.ok());
                    src.mem.scramble(sx * 8 + dx);
                    dst.mem.scramble(w);
                    PixelMemory want = dst.mem;
                    for (int r = 0; r < 3; ++r)
                        for (int i = 0; i < w; ++i)
                            want.set(dx + 8 + i, 2 + r,
                                     blitted(l, want.get(dx + 8 + i, 2 + r),
                                             src.mem.get(sx + 3 + i, 1 + r), op));
                    dst.driver().bitblt(dst.frame(), dx + 8, 2, src.frame(), sx + 3, 1, w, 3, op);
                    ASSERT_EQ(dst.mem.difference(want), "")
                        << std::hex << "op " << op << std::dec << " sx " << sx << " dx " << dx
                        << " w " << w;
                }
}

// A rectangle moved onto itself by (mx, my) reads every source pixel before
// it is overwritten, whichever way it moves.
TEST_P(Blit, OverlappingWithinOneFrameDoesNotSmear) {
    const Layout l = GetParam();
    const int moves[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {3, 2}, {-3, -2}, {-9, 1}, {11, -1}};
    for (GrColor op : blit_ops(l))
        for (const auto &move : moves) {
            TestFrame f(l, 40, 10);
            ASSERT_TRUE(f.ok());
            f.mem.scramble(move[0] * 10 + move[1]);
            const PixelMemory before = f.mem;
            PixelMemory want = f.mem;
            const int sx = 12, sy = 3, w = 15, h = 4;
            for (int r = 0; r < h; ++r)
                for (int i = 0; i < w; ++i) {
                    const int x = sx + move[0] + i, y = sy + move[1] + r;
                    want.set(x, y, blitted(l, want.get(x, y), before.get(sx + i, sy + r), op));
                }
            f.driver().bitblt(f.frame(), sx + move[0], sy + move[1], f.frame(), sx, sy, w, h, op);
            EXPECT_EQ(f.mem.difference(want), "")
                << std::hex << "op " << op << std::dec << " move " << move[0] << "," << move[1];
        }
}

// The pixel-by-pixel blit draws through the current frame and must hand it
// back unchanged, even when the source is the current frame itself.
TEST_P(Blit, PixelByPixelBlitRestoresTheCurrentFrame) {
    const Layout l = GetParam();
    TestFrame other(l, 20, 4), current(l, 20, 4);
    ASSERT_TRUE(other.ok() && current.ok());
    current.mem.scramble(1);
    other.mem.scramble(2);
    PixelMemory want = other.mem;
    const GrColor op = GrImageOp | transparent_for(l);
    for (int i = 0; i < 6; ++i)
        want.set(2 + i, 1, blitted(l, want.get(2 + i, 1), current.mem.get(4 + i, 2), op));
    const GrFrame saved = _GrContextInfo.current.gc_frame;
    _GrFrDrvGenericBitBlt(other.frame(), 2, 1, &_GrContextInfo.current.gc_frame, 4, 2, 6, 1, op);
    EXPECT_EQ(std::memcmp(&saved, &_GrContextInfo.current.gc_frame, sizeof saved), 0);
    EXPECT_EQ(other.mem.difference(want), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, Blit, testing::ValuesIn(kLayouts), layout_name);

TEST(ShiftScanline, EachByteIsTwoNeighboursShifted) {
    const unsigned char src[] = {0x12, 0x34, 0xF0};
    unsigned char out[2];
    _GR_shift_scanline(out, src, 2, 4);
    EXPECT_EQ(out[0], 0x23);
    EXPECT_EQ(out[1], 0x4F);
    _GR_shift_scanline(out, src, 2, 1);
    EXPECT_EQ(out[0], 0x1A);
    EXPECT_EQ(out[1], 0x78);
}

} // namespace
