// Frame-driver lookups over the table and the frame geometry derived from the
// driver records.
#include "rirdriver.h"

#include <gtest/gtest.h>

namespace {

// Expected lookup result and geometry for one RAM frame mode.
struct RamLayout {
    GrFrameMode mode;
    const GrFrameDriver *driver;
    int planes;
    int bits;
};

// `GR_frameRAM4` is the only mode listed with more than one plane; RAM32L and RAM32H share a size
// but must map to different drivers.
const RamLayout ram_layouts[] = {
    {GR_frameRAM1, &_GrFrameDriverRAM1, 1, 1},      {GR_frameRAM4, &_GrFrameDriverRAM4, 4, 4},
    {GR_frameRAM8, &_GrFrameDriverRAM8, 1, 8},      {GR_frameRAM16, &_GrFrameDriverRAM16, 1, 16},
    {GR_frameRAM24, &_GrFrameDriverRAM24, 1, 24},   {GR_frameRAM32L, &_GrFrameDriverRAM32L, 1, 32},
    {GR_frameRAM32H, &_GrFrameDriverRAM32H, 1, 32},
};

} // namespace

// `_GrFrameDriverTable` ends at a null pointer; counting matches up to it checks that each RAM
// driver appears exactly once, not merely that a lookup finds it.
TEST(FrameTable, EveryRamModeFindsItsOwnDriverOnceInTheTable) {
    for (const RamLayout &l : ram_layouts) {
        SCOPED_TRACE(l.mode);
        EXPECT_EQ(_GrFindFrameDriver(l.mode), l.driver);
        EXPECT_EQ(_GrFindRAMframeDriver(l.mode), l.driver);
        EXPECT_EQ(l.driver->mode, l.mode);
        EXPECT_EQ(l.driver->rmode, GR_frameUndef);
        EXPECT_EQ(l.driver->is_video, 0);
        EXPECT_EQ(l.driver->row_align, 4);
        EXPECT_EQ(l.driver->num_planes, l.planes);
        EXPECT_EQ(l.driver->bits_per_pixel, l.bits);
        EXPECT_EQ(GrFrameNumPlanes(l.mode), l.planes);
        int seen = 0;
        for (const GrFrameDriver *const *d = _GrFrameDriverTable; *d; ++d) seen += *d == l.driver;
        EXPECT_EQ(seen, 1);
    }
}

// Modes with no RAM driver give null lookups and every size 0, instead of failing.
TEST(FrameTable, ModesWithoutARamDriverHaveNoGeometry) {
    for (GrFrameMode mode : {GR_frameUndef, GR_frameText, GR_frameHERC1, GR_frameRAM3x8}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(_GrFindFrameDriver(mode), nullptr);
        EXPECT_EQ(_GrFindRAMframeDriver(mode), nullptr);
        EXPECT_EQ(GrFrameNumPlanes(mode), 0);
        EXPECT_EQ(GrFrameLineOffset(mode, 640), 0);
        EXPECT_EQ(GrFramePlaneSize(mode, 640, 480), 0);
        EXPECT_EQ(GrFrameContextSize(mode, 640, 480), 0);
    }
}

// Row bytes are width × bits per plane / 8, rounded up, then rounded up to a multiple of
// `row_align` 4: RAM1 at 641 gives 81 then 84, RAM24 at 641 gives 1923 then 1924, and RAM4 counts
// one bit per pixel per plane.
TEST(FrameGeometry, RowsAreWholeBytesRoundedUpToFour) {
    struct Case {
        GrFrameMode mode;
        int width;
        long bytes;
    } cases[] = {
        {GR_frameRAM8, 641, 644},   {GR_frameRAM8, 640, 640}, {GR_frameRAM8, 1, 4},
        {GR_frameRAM1, 640, 80},    {GR_frameRAM1, 641, 84},  {GR_frameRAM1, 8, 4},
        {GR_frameRAM4, 640, 80},    {GR_frameRAM4, 641, 84},  {GR_frameRAM16, 641, 1284},
        {GR_frameRAM24, 641, 1924}, {GR_frameRAM24, 4, 12},   {GR_frameRAM32L, 641, 2564},
        {GR_frameRAM32H, 3, 12},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GrFrameLineOffset(c.mode, c.width), c.bytes) << c.mode << " width " << c.width;
}

// Plane size is row bytes × height, and context size is plane size × planes: RAM8 641 × 10 gives
// 644 × 10 = 6440 for both, while RAM4 multiplies by its 4 planes.
TEST(FrameGeometry, PlaneAndFrameSizesMultiplyRowsByHeightAndPlanes) {
    EXPECT_EQ(GrFramePlaneSize(GR_frameRAM8, 641, 10), 6440);
    EXPECT_EQ(GrFrameContextSize(GR_frameRAM8, 641, 10), 6440);
    EXPECT_EQ(GrFramePlaneSize(GR_frameRAM4, 640, 480), 80 * 480);
    EXPECT_EQ(GrFrameContextSize(GR_frameRAM4, 640, 480), 4 * 80 * 480);
    EXPECT_EQ(GrFrameContextSize(GR_frameRAM24, 641, 3), 1924 * 3);
}
