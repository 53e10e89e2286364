// Contexts: memory frames and what they own, sub-contexts and their clamping,
// switching and saving the current context, clip boxes and the viewport.
#include "rirdriver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Puts the global records back after each test, and offers a 640x480 8-bit
// frame as the screen for the tests that need one.
class Contexts : public ::testing::Test {
  protected:
    // Both global records are copied by value, so anything a test does to the screen, the current
    // context or the driver record is undone in TearDown.
    void SetUp() override {
        saved_contexts_ = _GrContextInfo;
        saved_driver_ = _GrDriverInfo;
    }
    // Restores the records first and then frees the frame made by make_screen. When make_screen
    // was not called, screen_frame_ is still null.
    void TearDown() override {
        _GrContextInfo = saved_contexts_;
        _GrDriverInfo = saved_driver_;
        GrDestroyContext(screen_frame_);
    }
    // The global screen record is a copy of a fresh 640x480 frame, with its ownership flags
    // cleared. The memory stays owned by screen_frame_ and is freed in TearDown, not through the
    // screen record.
    GrContext &make_screen() {
        screen_frame_ = GrCreateFrameContext(GR_frameRAM8, 640, 480, nullptr, nullptr);
        EXPECT_NE(screen_frame_, nullptr);
        _GrContextInfo.screen = *screen_frame_;
        _GrContextInfo.screen.gc_memflags = 0;
        return _GrContextInfo.screen;
    }

  private:
    _GR_contextInfo saved_contexts_;
    _GR_driverInfo saved_driver_;
    GrContext *screen_frame_ = nullptr;
};

// Bytes in one plane, line offset times rows, for example 644 * 7 = 4508 for a 641x7 RAM8 frame.
// It is computed in long.
long plane_bytes(const GrContext *c) {
    return static_cast<long>(c->gc_lineoffset) * (c->gc_ymax + 1);
}

} // namespace

// Line offsets are rounded up to a multiple of 4. 641 bytes gives 644. For RAM4, 641 bits fill 81
// bytes, which becomes 84 per plane. For RAM24, 1923 bytes becomes 1924. gc_xmax and gc_ymax are
// the size minus one.
TEST_F(Contexts, FrameContextOwnsItsRecordAndEveryPlane) {
    struct Case {
        GrFrameMode mode;
        const GrFrameDriver *driver;
        int planes;
        int lineoffset;
    } cases[] = {
        {GR_frameRAM8, &_GrFrameDriverRAM8, 1, 644},
        {GR_frameRAM4, &_GrFrameDriverRAM4, 4, 84},
        {GR_frameRAM24, &_GrFrameDriverRAM24, 1, 1924},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        GrContext *ctx = GrCreateFrameContext(c.mode, 641, 7, nullptr, nullptr);
        ASSERT_NE(ctx, nullptr);
        EXPECT_EQ(ctx->gc_driver, c.driver);
        EXPECT_EQ(ctx->gc_lineoffset, c.lineoffset);
        EXPECT_EQ(ctx->gc_memflags, GR_OWNS_RECORD | GR_OWNS_MEMORY);
        EXPECT_EQ(ctx->gc_onscreen, 0);
        EXPECT_EQ(ctx->gc_root, nullptr);
        EXPECT_EQ(ctx->gc_xmax, 640);
        EXPECT_EQ(ctx->gc_ymax, 6);
        EXPECT_EQ(ctx->gc_xoffset | ctx->gc_yoffset | ctx->gc_xcliplo | ctx->gc_ycliplo, 0);
        EXPECT_EQ(ctx->gc_xcliphi, 640);
        EXPECT_EQ(ctx->gc_ycliphi, 6);
        // Every plane must hold a whole plane: the sanitizer build catches a short one.
        for (int p = 0; p < 4; ++p) {
            if (p < c.planes) {
                ASSERT_NE(ctx->gc_baseaddr[p], nullptr);
                std::memset(ctx->gc_baseaddr[p], 0xA5, plane_bytes(ctx));
            } else {
                EXPECT_EQ(ctx->gc_baseaddr[p], nullptr);
            }
        }
        GrDestroyContext(ctx);
    }
}

// The ownership flags record only what creation allocated: nothing when both the memory and the
// record are supplied, the record alone when only memory is supplied, and the memory alone when
// only a record is supplied, in which case the base address is new memory.
TEST_F(Contexts, OwnershipFollowsWhatTheCallerSupplied) {
    static char plane[4 * 10];
    char *memory[4] = {plane, nullptr, nullptr, nullptr};
    GrContext record;

    GrContext *both = GrCreateFrameContext(GR_frameRAM8, 10, 4, memory, &record);
    ASSERT_EQ(both, &record);
    EXPECT_EQ(record.gc_memflags, 0);
    EXPECT_EQ(record.gc_baseaddr[0], plane);
    GrDestroyContext(both); // frees nothing: both are ours

    GrContext *mem_only = GrCreateFrameContext(GR_frameRAM8, 10, 4, memory, nullptr);
    ASSERT_NE(mem_only, nullptr);
    EXPECT_EQ(mem_only->gc_memflags, GR_OWNS_RECORD);
    EXPECT_EQ(mem_only->gc_baseaddr[0], plane);
    GrDestroyContext(mem_only);

    GrContext *rec_only = GrCreateFrameContext(GR_frameRAM8, 10, 4, nullptr, &record);
    ASSERT_EQ(rec_only, &record);
    EXPECT_EQ(record.gc_memflags, GR_OWNS_MEMORY);
    EXPECT_NE(record.gc_baseaddr[0], plane);
    GrDestroyContext(rec_only);
}

// too_tall is the first height whose plane, row bytes times rows, goes over the driver's
// max_plane_size. The other cases are modes with no memory frame, zero or negative sizes, and a
// size too large to be valid. Each one is refused with or without a record supplied.
TEST_F(Contexts, RefusesUnknownModesAndEmptyOrOversizedPlanes) {
    const long row = GrFrameLineOffset(GR_frameRAM8, 1000);
    const int too_tall = static_cast<int>(_GrFrameDriverRAM8.max_plane_size / row + 1);
    struct Case {
        GrFrameMode mode;
        int w, h;
    } cases[] = {
        {GR_frameUndef, 10, 10},        {GR_frameText, 10, 10},
        {GR_frameRAM3x8, 10, 10},       {GR_frameRAM8, 0, 10},
        {GR_frameRAM8, 10, 0},          {GR_frameRAM8, -8, -8},
        {GR_frameRAM8, 1000, too_tall}, {GR_frameRAM32L, INT_MAX, INT_MAX},
    };
    for (const Case &c : cases) {
        GrContext record;
        std::memset(&record, 0x5A, sizeof record);
        EXPECT_EQ(GrCreateFrameContext(c.mode, c.w, c.h, nullptr, nullptr), nullptr)
            << c.mode << " " << c.w << "x" << c.h;
        EXPECT_EQ(GrCreateFrameContext(c.mode, c.w, c.h, nullptr, &record), nullptr);
    }
    // One row less is the largest plane allowed, and it is accepted. The
    // caller's memory is never touched by creation, so none is needed here.
    static char unused;
    char *memory[4] = {&unused, nullptr, nullptr, nullptr};
    GrContext record;
    EXPECT_EQ(GrCreateFrameContext(GR_frameRAM8, 1000, too_tall - 1, memory, &record), &record);
    // gc_ymax is the height minus one, so too_tall - 1 rows gives too_tall - 2.
    EXPECT_EQ(record.gc_ymax, too_tall - 2);
    EXPECT_EQ(GrCreateFrameContext(GR_frameRAM8, 1000, too_tall, memory, &record), nullptr);
}

TEST_F(Contexts, SubContextsAreClampedToTheRootAndAddTheirParentsOffset) {
    GrContext &screen = make_screen();
    // With no parent, the offsets come out in screen coordinates, as the cases below show.
    GrContext *parent = GrCreateSubContext(100, 50, 300, 250, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);

    struct Case {
        int x1, y1, x2, y2;
        const GrContext *parent;
        bool made;
        int xoff, yoff, xmax, ymax;
    } cases[] = {
        {-10, -10, 50, 50, nullptr, true, 0, 0, 50, 50},
        {700, 0, 800, 10, nullptr, false, 0, 0, 0, 0},
        {0, 500, 10, 600, nullptr, false, 0, 0, 0, 0},
        {50, 60, 10, 20, nullptr, true, 10, 20, 40, 40},
        {600, 400, 700, 500, nullptr, true, 600, 400, 39, 79},
        {10, 10, 20, 20, parent, true, 110, 60, 10, 10},
        // Clamped against the root, not against the parent.
        {0, 0, 1000, 1000, parent, true, 100, 50, 539, 429},
        {-200, 0, -101, 5, parent, false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2
                                        << (c.parent ? " in parent" : ""));
        GrContext *sub = GrCreateSubContext(c.x1, c.y1, c.x2, c.y2, c.parent, nullptr);
        if (!c.made) {
            EXPECT_EQ(sub, nullptr);
            continue;
        }
        ASSERT_NE(sub, nullptr);
        // Even for a child of a sub-context, gc_root is the screen record, and the frame fields
        // are copied from it.
        EXPECT_EQ(sub->gc_root, &screen);
        EXPECT_EQ(sub->gc_memflags, GR_OWNS_RECORD);
        EXPECT_EQ(sub->gc_baseaddr[0], screen.gc_baseaddr[0]);
        EXPECT_EQ(sub->gc_driver, screen.gc_driver);
        EXPECT_EQ(sub->gc_lineoffset, screen.gc_lineoffset);
        EXPECT_EQ(sub->gc_xoffset, c.xoff);
        EXPECT_EQ(sub->gc_yoffset, c.yoff);
        EXPECT_EQ(sub->gc_xmax, c.xmax);
        EXPECT_EQ(sub->gc_ymax, c.ymax);
        EXPECT_EQ(sub->gc_xcliplo | sub->gc_ycliplo, 0);
        EXPECT_EQ(sub->gc_xcliphi, c.xmax);
        EXPECT_EQ(sub->gc_ycliphi, c.ymax);
        GrDestroyContext(sub);
    }

    // A caller-supplied record is used as is and is marked as owning nothing.
    GrContext record;
    EXPECT_EQ(GrCreateSubContext(1, 2, 3, 4, &screen, &record), &record);
    EXPECT_EQ(record.gc_memflags, 0);
    GrDestroyContext(parent);
}

// Resizing takes root coordinates and puts the corners in order: x 30..700 is cut to 30..639,
// giving xmax 609, and y -5..300 becomes 0..300. The clip box is reset to the new size.
TEST_F(Contexts, ResizingUsesRootCoordinatesAndIgnoresRectanglesOutside) {
    make_screen();
    GrContext *sub = GrCreateSubContext(10, 10, 20, 20, nullptr, nullptr);
    ASSERT_NE(sub, nullptr);
    GrSetClipBoxC(sub, 2, 2, 5, 5);

    GrResizeSubContext(sub, 700, 300, 30, -5);
    EXPECT_EQ(sub->gc_xoffset, 30);
    EXPECT_EQ(sub->gc_yoffset, 0);
    EXPECT_EQ(sub->gc_xmax, 609);
    EXPECT_EQ(sub->gc_ymax, 300);
    EXPECT_EQ(sub->gc_xcliplo | sub->gc_ycliplo, 0);
    EXPECT_EQ(sub->gc_xcliphi, 609);
    EXPECT_EQ(sub->gc_ycliphi, 300);

    const GrContext before = *sub;
    // Both rectangles lie wholly outside the screen, one starting at x 640 and one ending above y
    // 0, so the record does not change at all.
    GrResizeSubContext(sub, 640, 0, 700, 10);
    GrResizeSubContext(sub, 0, -20, 10, -1);
    EXPECT_EQ(std::memcmp(&before, sub, sizeof before), 0);
    GrDestroyContext(sub);

    GrContext *frame = GrCreateFrameContext(GR_frameRAM8, 8, 8, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    // A frame context has no root, and resizing it leaves it as created.
    GrResizeSubContext(frame, 1, 1, 2, 2);
    EXPECT_EQ(frame->gc_xmax, 7);
    EXPECT_EQ(frame->gc_xoffset, 0);
    GrDestroyContext(frame);
}

TEST_F(Contexts, DestroyLeavesTheGlobalRecordsAlone) {
    // Both global records claim to own everything; destroying either must
    // free nothing, or the real owner's destroy below double-frees.
    GrContext *owner = GrCreateFrameContext(GR_frameRAM8, 16, 16, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    _GrContextInfo.screen = *owner;
    _GrContextInfo.current = *owner;
    GrDestroyContext(&_GrContextInfo.screen);
    GrDestroyContext(&_GrContextInfo.current);
    GrDestroyContext(nullptr);
    // Writing the whole plane after the two global records were destroyed shows that the memory
    // was not freed through them.
    std::memset(owner->gc_baseaddr[0], 1, plane_bytes(owner));
    GrDestroyContext(owner);
}

// The current record becomes a byte copy of the context, and the frame driver of the context's
// mode is copied into context_frame_driver, which is what drawing calls go through.
TEST_F(Contexts, SetContextCopiesTheRecordAndItsFrameDriver) {
    GrContext *ctx = GrCreateFrameContext(GR_frameRAM16, 5, 3, nullptr, nullptr);
    ASSERT_NE(ctx, nullptr);
    GrSetContext(ctx);
    EXPECT_EQ(std::memcmp(&_GrContextInfo.current, ctx, sizeof *ctx), 0);
    const GrFrameDriver &drv = _GrDriverInfo.context_frame_driver;
    EXPECT_EQ(drv.mode, GR_frameRAM16);
    EXPECT_EQ(drv.bits_per_pixel, 16);
    EXPECT_EQ(drv.drawpixel, _GrFrameDriverRAM16.drawpixel);
    EXPECT_EQ(drv.putscanline, _GrFrameDriverRAM16.putscanline);

    // With no context given, GrSetContext selects the screen. A pixel drawn at (3,2) then lands
    // two line offsets plus three bytes into the screen's memory.
    GrContext &screen = make_screen();
    GrSetContext(nullptr);
    EXPECT_EQ(std::memcmp(&_GrContextInfo.current, &screen, sizeof screen), 0);
    EXPECT_EQ(_GrDriverInfo.context_frame_driver.mode, GR_frameRAM8);
    // Drawing now reaches the screen's memory.
    _GrDriverInfo.context_frame_driver.drawpixel(3, 2, 7);
    EXPECT_EQ(screen.gc_baseaddr[0][2 * screen.gc_lineoffset + 3], 7);
    GrDestroyContext(ctx);
}

// A zeroed screen record has no driver, so selecting it falls back to the undefined-mode driver.
// With errors_fatal cleared, a read through that driver returns GrColorNone.
TEST_F(Contexts, ScreenWithoutADriverDrawsThroughTheUndefinedModeDriver) {
    std::memset(&_GrContextInfo.screen, 0, sizeof(GrContext));
    GrSetContext(nullptr);
    EXPECT_EQ(_GrDriverInfo.context_frame_driver.mode, GR_frameUndef);
    _GrDriverInfo.errors_fatal = 0;
    EXPECT_EQ(_GrDriverInfo.context_frame_driver.readpixel(nullptr, 0, 0), GrColorNone);
}

// The copy made by GrSaveContext(nullptr) owns only its record. It shares the frame memory and
// carries the clip box, so destroying it leaves the memory to ctx, as the memset after it shows.
TEST_F(Contexts, SavedCopyNeverOwnsTheFrame) {
    GrContext *ctx = GrCreateFrameContext(GR_frameRAM8, 16, 4, nullptr, nullptr);
    ASSERT_NE(ctx, nullptr);
    GrSetContext(ctx);
    GrSetClipBox(1, 1, 2, 2);

    GrContext *copy = GrSaveContext(nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gc_memflags, GR_OWNS_RECORD);
    EXPECT_EQ(copy->gc_baseaddr[0], ctx->gc_baseaddr[0]);
    EXPECT_EQ(copy->gc_xcliphi, 2);
    GrDestroyContext(copy);
    std::memset(ctx->gc_baseaddr[0], 0, plane_bytes(ctx)); // still ours

    GrContext record;
    // Saving into a supplied record marks it as owning nothing, so destroying it frees nothing.
    EXPECT_EQ(GrSaveContext(&record), &record);
    EXPECT_EQ(record.gc_memflags, 0);
    GrDestroyContext(&record);
    GrDestroyContext(ctx);
}

// Each case starts from a reset, full clip box. Reversed corners are put in order, a box that
// overlaps the screen is clamped to 0..639 and 0..479, and a box wholly outside leaves the full
// box in place.
TEST_F(Contexts, ClipBoxIsOrderedAndClampedOrLeftAlone) {
    make_screen();
    GrSetContext(nullptr);
    struct Case {
        int x1, y1, x2, y2;
        int lo_x, lo_y, hi_x, hi_y;
    } cases[] = {
        {100, 100, 10, 10, 10, 10, 100, 100},     {-5, 0, 2000, 2000, 0, 0, 639, 479},
        {700, 0, 800, 10, 0, 0, 639, 479}, // outside in x: unchanged
        {0, 480, 10, 600, 0, 0, 639, 479}, // outside in y: unchanged
        {-20, -20, -1, 5, 0, 0, 639, 479}, // left of the context: unchanged
        {639, 479, 639, 479, 639, 479, 639, 479},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        GrResetClipBox();
        GrSetClipBox(c.x1, c.y1, c.x2, c.y2);
        const GrContext &cur = _GrContextInfo.current;
        EXPECT_EQ(cur.gc_xcliplo, c.lo_x);
        EXPECT_EQ(cur.gc_ycliplo, c.lo_y);
        EXPECT_EQ(cur.gc_xcliphi, c.hi_x);
        EXPECT_EQ(cur.gc_ycliphi, c.hi_y);
    }
    // The C variants touch only the context they are given.
    GrContext *other = GrCreateFrameContext(GR_frameRAM8, 20, 10, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    // The box is clamped to this 20x10 frame, 19 and 9, and the current context's box stays at
    // 639.
    GrSetClipBoxC(other, 3, 4, 30, 30);
    EXPECT_EQ(other->gc_xcliphi, 19);
    EXPECT_EQ(other->gc_ycliphi, 9);
    EXPECT_EQ(_GrContextInfo.current.gc_xcliphi, 639);
    GrResetClipBoxC(other);
    EXPECT_EQ(other->gc_xcliplo + other->gc_ycliplo, 0);
    EXPECT_EQ(other->gc_xcliphi, 19);
    GrDestroyContext(other);
}

namespace {

// The scroll hook is a plain function pointer, so the fake's call count, last request and return
// value live here.
int scroll_calls;
int scroll_args[2];
int scroll_answer;

// Records what it was asked for and settles x on a multiple of 8, so 13 comes back as 8, and
// returns whatever scroll_answer is set to.
int fake_scroll(GrVideoMode *, int x, int y, int result[2]) {
    ++scroll_calls;
    scroll_args[0] = x;
    scroll_args[1] = y;
    // The display may settle on a nearby position; the record keeps its answer.
    result[0] = x & ~7;
    result[1] = y;
    return scroll_answer;
}

} // namespace

// The virtual screen is 1024x768 and the display 640x480. Requests are clamped before the display
// is asked: x 5000 becomes 1024 - 640 = 384, and y -3 becomes 0. The record then keeps the
// display's answer, for example 8 for 13. A refused scroll (answer 0) leaves the viewport where it
// was, and a display as large as the mode cannot scroll at all.
TEST_F(Contexts, ViewportScrollsOnlyAVirtualScreenAndKeepsTheDisplaysAnswer) {
    GrVideoModeExt ext{};
    GrVideoMode physical{};
    physical.width = 640;
    physical.height = 480;
    GrVideoMode &actual = _GrDriverInfo.actual_mode;
    actual.width = 1024;
    actual.height = 768;
    actual.extinfo = &ext;
    _GrDriverInfo.current_mode = &physical;
    _GrDriverInfo.viewport_x = _GrDriverInfo.viewport_y = 0;
    scroll_calls = 0;
    scroll_answer = 1;

    EXPECT_EQ(GrSetViewport(10, 10), 0) << "no scroll operation";
    ext.scroll = fake_scroll;

    EXPECT_EQ(GrSetViewport(5000, -3), 1);
    EXPECT_EQ(scroll_args[0], 384);
    EXPECT_EQ(scroll_args[1], 0);
    EXPECT_EQ(GrDriverInfo->viewport_x, 384);
    EXPECT_EQ(GrDriverInfo->viewport_y, 0);

    EXPECT_EQ(GrSetViewport(13, 200), 1);
    EXPECT_EQ(GrDriverInfo->viewport_x, 8);
    EXPECT_EQ(GrDriverInfo->viewport_y, 200);

    const int calls = scroll_calls;
    EXPECT_EQ(GrSetViewport(8, 200), 1);
    EXPECT_EQ(scroll_calls, calls) << "already there: the display is not asked";

    scroll_answer = 0;
    EXPECT_EQ(GrSetViewport(100, 100), 0);
    EXPECT_EQ(GrDriverInfo->viewport_x, 8);

    scroll_answer = 1;
    physical.width = 1024;
    physical.height = 768;
    EXPECT_EQ(GrSetViewport(0, 0), 0) << "no virtual screen";
}
