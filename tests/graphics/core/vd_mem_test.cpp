// The memory video driver: sizing its modes to the request, its one shared
// buffer, and the set-up and reset rules around that buffer.
#include "modes_fixture.h"

#include <algorithm>

namespace {

GrVideoMode *ask(int w, int h, int bpp, int txt = 0) {
    return _GrDriverMEM.select_mode(&_GrDriverMEM, w, h, bpp, txt, nullptr);
}

struct LineCase {
    int w, h, bpp;
    int lineoffset;
    GrFrameMode fmode;
};

// Rows are rounded up to a multiple of 8 bytes.
const LineCase line_cases[] = {
    {641, 10, 8, 648, GR_frameRAM8},    {640, 480, 8, 640, GR_frameRAM8},
    {1, 1, 8, 8, GR_frameRAM8},         {641, 10, 1, 88, GR_frameRAM1},
    {64, 2, 1, 8, GR_frameRAM1},        {65, 2, 4, 16, GR_frameRAM4},
    {641, 10, 24, 1928, GR_frameRAM24}, {3, 1, 24, 16, GR_frameRAM24},
};

void PrintTo(const LineCase &c, std::ostream *os) {
    *os << c.w << "x" << c.h << "x" << c.bpp;
}

// Leaves no buffer behind for the next test.
class MemoryDriver : public ModeState {
  protected:
    void TearDown() override {
        _GrDriverInfo.restore_mode = 1;
        _GrDriverMEM.reset();
        ModeState::TearDown();
    }
};

class MemoryDriverLines : public MemoryDriver, public ::testing::WithParamInterface<LineCase> {};

TEST_P(MemoryDriverLines, SizesTheModeOfTheAskedDepth) {
    const LineCase &c = GetParam();
    GrVideoMode *md = ask(c.w, c.h, c.bpp);
    ASSERT_NE(md, nullptr);
    EXPECT_EQ(md->bpp, c.bpp);
    EXPECT_EQ(md->width, c.w);
    EXPECT_EQ(md->height, c.h);
    EXPECT_EQ(md->lineoffset, c.lineoffset);
    ASSERT_NE(md->extinfo, nullptr);
    EXPECT_EQ(md->extinfo->mode, c.fmode);
    EXPECT_EQ(md->extinfo->flags, GR_VMODEF_MEMORY);
    ASSERT_NE(md->extinfo->frame, nullptr);
    // The whole mode is addressable (planes included) and starts cleared.
    size_t bytes = static_cast<size_t>(c.lineoffset) * c.h * (c.bpp == 4 ? 4 : 1);
    const char *frame = md->extinfo->frame;
    EXPECT_TRUE(std::all_of(frame, frame + bytes, [](char b) { return b == 0; }));
    EXPECT_EQ(md->extinfo->setup(md, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Depths, MemoryDriverLines, ::testing::ValuesIn(line_cases));

TEST_F(MemoryDriver, RefusesWhatItCannotShow) {
    EXPECT_EQ(ask(640, 480, 16), nullptr);
    EXPECT_EQ(ask(640, 480, 32), nullptr);
    EXPECT_EQ(ask(640, 480, 0), nullptr);
    EXPECT_EQ(ask(0, 480, 8), nullptr);
    EXPECT_EQ(ask(640, -1, 8), nullptr);
    EXPECT_EQ(ask(40000, 10, 8), nullptr); // wider than a mode record holds
}

TEST_F(MemoryDriver, DescribesItself) {
    EXPECT_STREQ(_GrDriverMEM.name, "memory");
    EXPECT_EQ(_GrDriverMEM.adapter_type, 9);
    EXPECT_EQ(_GrDriverMEM.mode_count, 5);
    EXPECT_EQ(_GrDriverMEM.detect, nullptr);
    EXPECT_EQ(_GrDriverMEM.init, nullptr);
    // Each mode's extension: format, colour precision and position, flags.
    struct Ext {
        GrFrameMode mode;
        unsigned char prec, pos[3];
        int flags;
    };
    const Ext expected[5] = {
        {GR_frameRAM1, 1, {0, 0, 0}, GR_VMODEF_MEMORY},
        {GR_frameRAM4, 8, {0, 0, 0}, GR_VMODEF_MEMORY},
        {GR_frameRAM8, 8, {0, 0, 0}, GR_VMODEF_MEMORY},
        {GR_frameRAM24, 8, {16, 8, 0}, GR_VMODEF_MEMORY},
        {GR_frameText, 0, {0, 0, 0}, 0},
    };
    for (int i = 0; i < 5; ++i) {
        const GrVideoModeExt *ext = _GrDriverMEM.modes[i].extinfo;
        EXPECT_EQ(ext->mode, expected[i].mode) << i;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(ext->cprec[k], expected[i].prec) << i;
            EXPECT_EQ(ext->cpos[k], expected[i].pos[k]) << i;
        }
        EXPECT_EQ(ext->flags, expected[i].flags) << i;
        EXPECT_NE(ext->setup, nullptr) << i;
        EXPECT_EQ(ext->setbank, nullptr) << i;
        EXPECT_EQ(ext->loadcolor, nullptr) << i;
    }
}

TEST_F(MemoryDriver, TextModeReleasesTheBuffer) {
    GrVideoMode *graphics = ask(64, 8, 8);
    ASSERT_NE(graphics, nullptr);
    GrVideoMode *text = ask(80, 25, 4, 1);
    ASSERT_EQ(text, &_GrDriverMEM.modes[4]);
    EXPECT_EQ(text->extinfo->mode, GR_frameText);
    EXPECT_EQ(text->extinfo->setup(text, 0), 1);
    EXPECT_EQ(graphics->extinfo->frame, nullptr);
    EXPECT_EQ(graphics->extinfo->setup(graphics, 0), 0);
}

TEST_F(MemoryDriver, GrowsTheSharedBufferAndClearsItAgain) {
    GrVideoMode *small = ask(16, 2, 8);
    ASSERT_NE(small, nullptr);
    small->extinfo->frame[0] = 7;
    GrVideoMode *again = ask(16, 2, 8);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->extinfo->frame[0], 0);

    GrVideoMode *large = ask(300, 200, 24);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->extinfo->setup(large, 0), 1);
    // Every graphics mode shares the one buffer.
    EXPECT_EQ(small->extinfo->frame, large->extinfo->frame);
}

// A grown buffer comes fresh from the system and a reused one is cleared:
// every byte of the asked size reads zero either way, the last one included,
// on both sides of the size from which frames are laid on huge pages.
TEST_F(MemoryDriver, EveryByteOfTheAskedSizeIsZero) {
    const struct {
        int w, h;
    } sizes[] = {{16, 2}, {1280, 1024}, {1000, 1000}, {1281, 1024}, {200, 100}};
    for (const auto &s : sizes) {
        GrVideoMode *md = ask(s.w, s.h, 8);
        ASSERT_NE(md, nullptr);
        char *frame = md->extinfo->frame;
        const size_t bytes = static_cast<size_t>(md->lineoffset) * s.h;
        EXPECT_EQ(std::count(frame, frame + bytes, 0), static_cast<long>(bytes))
            << s.w << "x" << s.h;
        std::fill(frame, frame + bytes, 9);
    }
}

TEST_F(MemoryDriver, SetupRefusesAnEntryLargerThanTheBuffer) {
    _GrDriverMEM.reset(); // restore_mode is set: no buffer from earlier tests
    ASSERT_NE(ask(8, 8, 8), nullptr);
    // The search may fall back on an entry still sized for another request.
    GrVideoMode &deep = _GrDriverMEM.modes[3];
    deep.width = deep.height = 100;
    deep.lineoffset = 304;
    EXPECT_EQ(deep.extinfo->setup(&deep, 0), 0);

    ASSERT_EQ(ask(100, 100, 24), &deep);
    EXPECT_EQ(deep.extinfo->setup(&deep, 0), 1);
}

TEST_F(MemoryDriver, ResetFreesTheBufferOnlyWhenRestoringTheMode) {
    GrVideoMode *md = ask(32, 4, 8);
    ASSERT_NE(md, nullptr);
    _GrDriverInfo.restore_mode = 0;
    _GrDriverMEM.reset();
    EXPECT_NE(md->extinfo->frame, nullptr);
    _GrDriverInfo.restore_mode = 1;
    _GrDriverMEM.reset();
    EXPECT_EQ(md->extinfo->frame, nullptr);
}

} // namespace
