// The global driver record before any mode set, and the frame drivers in
// force while no graphics mode is set: fatal while errors are fatal, inert
// otherwise.
#include "rirdriver.h"

#include <gtest/gtest.h>

using ::testing::ExitedWithCode;

// Before any mode set, the global record reports the 80x25 text layout as its actual mode, and the
// bank-switch slots are callable but leave current_bank at -1.
TEST(DriverInfo, StartsWithNoDriverAndTheUndefinedModeInForce) {
    const _GR_driverInfo &d = *GrDriverInfo;
    EXPECT_EQ(GrDriverInfo, &_GrDriverInfo);
    EXPECT_EQ(d.video_driver, nullptr);
    // current_mode points into the record itself, at actual_mode.
    EXPECT_EQ(d.current_mode, &d.actual_mode);

    const GrVideoMode &m = d.actual_mode;
    EXPECT_EQ(m.present, 0);
    EXPECT_EQ(m.bpp, 4);
    EXPECT_EQ(m.width, 80);
    EXPECT_EQ(m.height, 25);
    EXPECT_EQ(m.mode, 3);
    // 160 bytes per row is two bytes for each of the 80 columns.
    EXPECT_EQ(m.lineoffset, 160);
    EXPECT_EQ(m.extinfo, nullptr);

    EXPECT_EQ(d.mode_code, 1);
    EXPECT_EQ(d.default_text_width, 80);
    EXPECT_EQ(d.default_text_height, 25);
    EXPECT_EQ(d.default_graphics_width, 640);
    EXPECT_EQ(d.default_graphics_height, 480);
    EXPECT_EQ(d.default_text_colors, 16u);
    EXPECT_EQ(d.default_graphics_colors, 16u);
    EXPECT_EQ(d.viewport_x, 0);
    EXPECT_EQ(d.viewport_y, 0);
    EXPECT_EQ(d.errors_fatal, 1);
    EXPECT_EQ(d.restore_mode, 1);
    EXPECT_EQ(d.split_banks, 0);
    EXPECT_EQ(d.current_bank, -1);
    EXPECT_EQ(d.mode_set_hook, nullptr);
    // ASSERT rather than EXPECT, so the two calls below never go through a null slot.
    ASSERT_NE(d.set_bank, nullptr);
    ASSERT_NE(d.set_rw_banks, nullptr);
    d.set_bank(3);
    d.set_rw_banks(1, 2);
    EXPECT_EQ(d.current_bank, -1);
}

// The context and screen drivers share the undefined layout with no bits per pixel; the text
// driver is a video driver with 16 bits and alone fills the two scanline slots.
TEST(DriverInfo, UndefinedAndTextDriversHaveTheirLayoutsAndEveryDrawingSlot) {
    struct Case {
        const GrFrameDriver &drv;
        GrFrameMode mode;
        int is_video, bits;
        bool scanline_slots;
    } cases[] = {
        {GrDriverInfo->context_frame_driver, GR_frameUndef, 0, 0, false},
        {GrDriverInfo->screen_frame_driver, GR_frameUndef, 0, 0, false},
        {GrDriverInfo->text_frame_driver, GR_frameText, 1, 16, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const GrFrameDriver &f = c.drv;
        EXPECT_EQ(f.mode, c.mode);
        EXPECT_EQ(f.rmode, GR_frameUndef);
        EXPECT_EQ(f.is_video, c.is_video);
        EXPECT_EQ(f.row_align, 1);
        EXPECT_EQ(f.num_planes, 1);
        EXPECT_EQ(f.bits_per_pixel, c.bits);
        EXPECT_EQ(f.max_plane_size, 0);
        EXPECT_EQ(f.init, nullptr);
        // All eleven drawing slots must be set in every case; only the scanline slots differ.
        EXPECT_TRUE(f.readpixel && f.drawpixel && f.drawline && f.drawhline && f.drawvline &&
                    f.drawblock && f.drawbitmap && f.drawpattern && f.bitblt && f.bltv2r &&
                    f.bltr2v);
        EXPECT_EQ(f.getindexedscanline != nullptr, c.scanline_slots);
        EXPECT_EQ(f.putscanline != nullptr, c.scanline_slots);
    }
}

// Each call runs in a child process that must exit with status 1 and print exactly that one line,
// as the ^ and $ anchors require.
TEST(DummyFrameDriverDeathTest, DrawingBeforeAModeSetEndsTheProgram) {
    const GrFrameDriver &f = GrDriverInfo->context_frame_driver;
    const char *message = "^RIR Error: graphics operation attempted before mode set\n$";
    EXPECT_EXIT(f.drawpixel(1, 1, 15), ExitedWithCode(1), message);
    EXPECT_EXIT(f.readpixel(nullptr, 0, 0), ExitedWithCode(1), message);
    EXPECT_EXIT(f.drawblock(0, 0, 4, 4, 1), ExitedWithCode(1), message);
    EXPECT_EXIT(f.bitblt(nullptr, 0, 0, nullptr, 0, 0, 1, 1, 0), ExitedWithCode(1), message);
}

TEST(DummyFrameDriverDeathTest, DrawingInATextModeEndsTheProgram) {
    // The driver copy is made inside the death-test block, so only the child's context driver
    // changes and later tests still see the undefined driver.
    EXPECT_EXIT(
        {
            _GrDriverInfo.context_frame_driver = _GrDriverInfo.text_frame_driver;
            _GrDriverInfo.context_frame_driver.drawhline(0, 0, 5, 1);
        },
        ExitedWithCode(1), "^RIR Error: graphics operation attempted in text mode\n$");
}

// With errors_fatal cleared, the same slots return GrColorNone or null and drawing does nothing.
TEST(DummyFrameDriver, GivesNoColourWhenErrorsAreNotFatal) {
    _GrDriverInfo.errors_fatal = 0;
    const GrFrameDriver &undef = GrDriverInfo->context_frame_driver;
    const GrFrameDriver &text = GrDriverInfo->text_frame_driver;
    EXPECT_EQ(undef.readpixel(nullptr, 0, 0), GrColorNone);
    EXPECT_EQ(text.readpixel(nullptr, 0, 0), GrColorNone);
    undef.drawline(0, 0, 10, 10, 1);
    text.putscanline(0, 0, 1, nullptr, 0);
    EXPECT_EQ(text.getindexedscanline(nullptr, 0, 0, 1, nullptr), nullptr);
    // The record is global, so the flag goes back to 1, the value the first test checks.
    _GrDriverInfo.errors_fatal = 1;
}
