// Far pointers and the register-passing calls of dos.h: segments and
// offsets of the program's own memory and of the classic first megabyte,
// the BIOS data area, the pseudo-registers and struct REGPACK.
#include "bios.h"
#include "dos.h"
#include "mem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

TEST(FarPointers, TheProgramsOwnPointersComeBackFromSegmentAndOffset) {
    std::vector<char> heap(200000);
    int on_stack = 0;
    for (const void *p :
         {static_cast<const void *>(heap.data()), static_cast<const void *>(heap.data() + 150000),
          static_cast<const void *>(&on_stack)}) {
        EXPECT_EQ(MK_FP(FP_SEG(p), FP_OFF(p)), p);
        EXPECT_LT(FP_OFF(p), 0x10000u);
    }
    // Two pointers in one 64 KiB window share its segment.
    EXPECT_EQ(FP_SEG(&heap[0]), FP_SEG(&heap[0] + (0xFFFF - FP_OFF(&heap[0]))));
}

TEST(FarPointers, MovedataCopiesBetweenTheProgramsBuffers) {
    char from[] = "copied by segment", to[sizeof from] = {};
    movedata(FP_SEG(from), FP_OFF(from), FP_SEG(to), FP_OFF(to), sizeof from);
    EXPECT_STREQ(to, "copied by segment");
}

TEST(FarPointers, FixedAddressesAreOneMegabyteOfTheirOwn) {
    poke(0xB800, 0, 0x1F41);
    EXPECT_EQ(peekb(0xB800, 0), 0x41);
    EXPECT_EQ(peek(0xB000, 0x8000), 0x1F41);
    EXPECT_EQ(MK_FP(0xB800, 0x10), MK_FP(0xB801, 0));
    const void *screen = MK_FP(0xB800, 0x0123);
    EXPECT_EQ(FP_SEG(screen), 0xB812u);
    EXPECT_EQ(FP_OFF(screen), 0x3u);
    pokeb(0xFFFF, 0xFFFF, 7);
    EXPECT_EQ(peekb(0xFFFF, 0xFFFF), 7);
}

TEST(FarPointers, TheBiosDataAreaIsUpToDateWhenRead) {
    EXPECT_EQ(peek(0x40, 0x10), biosequip());
    EXPECT_EQ(peek(0x40, 0x13), 640);
    EXPECT_EQ(peekb(0x40, 0x49), 3);
    EXPECT_EQ(peek(0x40, 0x4A), 80);
    const long before = biostime(0, 0);
    // The count is a 32-bit word at 0040:006C, not aligned for a long here.
    std::uint32_t count;
    std::memcpy(&count, MK_FP(0x40, 0x6C), sizeof count);
    const long read = static_cast<long>(count);
    const long after = biostime(0, 0);
    // Unless midnight passed between the reads.
    if (after >= before) {
        EXPECT_GE(read, before);
        EXPECT_LE(read, after);
    }
    std::tm local{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    const double seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    EXPECT_NEAR(static_cast<double>(after), seconds * 18.2065, 40.0);
}

TEST(FarPointers, PseudoRegistersAndRegpackReachTheServices) {
    _AH = 0x2A;
    geninterrupt(0x21);
    std::tm local{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    EXPECT_EQ(_CX, local.tm_year + 1900);
    EXPECT_EQ(_FLAGS & 1, 0);

    REGPACK r{};
    r.r_ax = 0x9900;
    r.r_bx = 7;
    r.r_ds = 0x1234;
    intr(0x99, &r);
    EXPECT_EQ(r.r_ax, 0x9900u);
    EXPECT_EQ(r.r_bx, 7u);
    EXPECT_EQ(r.r_ds, 0x1234u);
    EXPECT_EQ(r.r_flags & 1, 1u);

    SREGS s{1, 2, 3, 4};
    segread(&s);
    EXPECT_EQ(s.ds, 0);
    EXPECT_EQ(s.cs, 0);
}

} // namespace
