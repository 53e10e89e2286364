/*
 * Clearing whole contexts: the clip box is ignored, nothing outside the
 * context changes, and clearing another context or the screen leaves the
 * current context record and its frame-driver copy as they were.
 */
#include "draw_fixture.h"

#include <gtest/gtest.h>

namespace {

void expect_same_context(const GrContext &a, const GrContext &b) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.gc_baseaddr[i], b.gc_baseaddr[i]);
    EXPECT_EQ(a.gc_selector, b.gc_selector);
    EXPECT_EQ(a.gc_onscreen, b.gc_onscreen);
    EXPECT_EQ(a.gc_memflags, b.gc_memflags);
    EXPECT_EQ(a.gc_lineoffset, b.gc_lineoffset);
    EXPECT_EQ(a.gc_driver, b.gc_driver);
    EXPECT_EQ(a.gc_root, b.gc_root);
    EXPECT_EQ(a.gc_xmax, b.gc_xmax);
    EXPECT_EQ(a.gc_ymax, b.gc_ymax);
    EXPECT_EQ(a.gc_xoffset, b.gc_xoffset);
    EXPECT_EQ(a.gc_yoffset, b.gc_yoffset);
    EXPECT_EQ(a.gc_xcliplo, b.gc_xcliplo);
    EXPECT_EQ(a.gc_ycliplo, b.gc_ycliplo);
    EXPECT_EQ(a.gc_xcliphi, b.gc_xcliphi);
    EXPECT_EQ(a.gc_ycliphi, b.gc_ycliphi);
}

TEST(ClearContext, FillsTheWholeSubContextDespiteItsClipBox) {
    Ram8Frame f(8, 5);
    SubContext sub(f, 2, 1, 5, 3);
    GrSetClipBox(1, 1, 1, 1);
    GrClearContext(3);
    EXPECT_EQ(f.picture(), rows({"........", "..3333..", "..3333..", "..3333..", "........"}));
}

// The current context is a sub-context with a clip box of its own, so a
// restore that rebuilt it from the frame would show.
class ClearOther : public ::testing::Test {
  protected:
    ClearOther() {
        GrSetClipBox(1, 1, 2, 2);
        before = _GrContextInfo.current;
        driver_before = _GrDriverInfo.context_frame_driver;
    }

    void expect_current_unchanged() {
        expect_same_context(_GrContextInfo.current, before);
        EXPECT_EQ(_GrDriverInfo.context_frame_driver.mode, driver_before.mode);
        EXPECT_EQ(_GrDriverInfo.context_frame_driver.drawblock, driver_before.drawblock);
        EXPECT_EQ(current.picture(), rows({"......", "......", "......", "......"}));
    }

    Ram8Frame target{5, 3};
    Ram8Frame current{6, 4};
    SubContext sub{current, 1, 1, 4, 3};
    GrContext before{};
    GrFrameDriver driver_before{};
};

TEST_F(ClearOther, ClearContextC) {
    GrSetClipBoxC(target.context(), 0, 0, 0, 0);
    GrClearContextC(target.context(), 4);
    EXPECT_EQ(target.picture(), rows({"44444", "44444", "44444"}));
    expect_current_unchanged();
    GrLine(0, 0, 9, 9, 1); // still draws into the sub-context, within its clip box
    EXPECT_EQ(current.picture(), rows({"......", "......", "..#...", "...#.."}));
}

TEST_F(ClearOther, ClearScreen) {
    const GrContext saved_screen = _GrContextInfo.screen;
    _GrContextInfo.screen = *target.context(); // what a mode set would have put there
    GrClearScreen(5);
    _GrContextInfo.screen = saved_screen;
    EXPECT_EQ(target.picture(), rows({"55555", "55555", "55555"}));
    expect_current_unchanged();
}

} // namespace
