// Scan-line reads of every RAM layout and the temporary buffer they share.
#include "fdrivers_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test below runs once per layout in kLayouts and reads through the driver of a frame whose
// memory PixelMemory decodes on its own.
class Scanline : public testing::TestWithParam<Layout> {};

TEST_P(Scanline, ReadsARowWithAndWithoutAnIndexArray) {
    TestFrame f(GetParam(), 20, 3);
    ASSERT_TRUE(f.ok());
    f.mem.scramble(4);
    const GrFrameDriver &d = f.driver();

    // With a null index array the result is w consecutive colours from (x, y), here pixels 2 to 11
    // of row 1, each the same colour PixelMemory::value decodes from the bytes.
    const GrColor *row = d.getindexedscanline(f.frame(), 2, 1, 10, nullptr);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(row[i], f.mem.value(2 + i, 1)) << i;

    // Index entries are offsets from the start x, may repeat and need not increase: entry i of the
    // result is pixel x + index[i], so entry 4 is pixel 4 + 5 = 9 of row 2.
    int index[] = {0, 0, 1, 1, 5, 3, 3, 0};
    row = d.getindexedscanline(f.frame(), 4, 2, 8, index);
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row[i], f.mem.value(4 + index[i], 2)) << i;
}

TEST_P(Scanline, SuccessiveReadsShareOneBuffer) {
    TestFrame f(GetParam(), 20, 3);
    ASSERT_TRUE(f.ok());
    f.mem.scramble(6);
    const GrFrameDriver &d = f.driver();
    const GrColor *first = d.getindexedscanline(f.frame(), 0, 0, 12, nullptr);
    const GrColor *second = d.getindexedscanline(f.frame(), 3, 2, 12, nullptr);
    // Both calls return one pointer, so the second read overwrote the first; a caller must copy a
    // row before reading another.
    ASSERT_EQ(first, second);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(first[i], f.mem.value(3 + i, 2)) << i;
    // A zero-width read still returns a usable non-null pointer.
    EXPECT_NE(d.getindexedscanline(f.frame(), 0, 0, 0, nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Scanline, testing::ValuesIn(kLayouts), layout_name);

TEST(TempBuffer, GrowsToTheLargestRequestAndNeverShrinks) {
    // Freeing first gives a known empty state whatever the earlier scan-line reads left in the
    // shared buffer.
    _GrTempBufferFree();
    EXPECT_EQ(_GrTempBuffer, nullptr);
    EXPECT_EQ(_GrTempBufferBytes, 0u);

    void *small = _GrTempBufferAlloc_(64);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(_GrTempBufferBytes, 64u);
    // A smaller request returns the same block and keeps the recorded size at 64.
    EXPECT_EQ(_GrTempBufferAlloc_(16), small);
    EXPECT_EQ(_GrTempBufferBytes, 64u);

    // A larger request grows the record to exactly the bytes asked; the block may move, so the
    // earlier pointer is not used after this.
    void *large = _GrTempBufferAlloc_(1 << 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(_GrTempBufferBytes, size_t{1} << 16);
    EXPECT_EQ(_GrTempBufferAlloc_(64), large);

    _GrTempBufferFree();
    EXPECT_EQ(_GrTempBuffer, nullptr);
    EXPECT_EQ(_GrTempBufferBytes, 0u);
}

} // namespace
