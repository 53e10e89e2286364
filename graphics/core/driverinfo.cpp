/*
 * The global driver record with its values before the first mode set, and
 * the two frame drivers that stand in while no graphics mode is set: the
 * undefined-mode driver (before any mode set) and the text frame driver (in a
 * text mode). Drawing through either is a programming error: it ends the
 * program with a message while errors are fatal, and is a no-op giving
 * GrColorNone otherwise.
 */
#include "driverinfo.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

extern "C" void _GrDummyFunction(void) {}

namespace {

GrColor dummyframefn() {
    if (_GrDriverInfo.errors_fatal) {
        // Closing the video driver installs the text frame driver, so the
        // message has to be chosen from the driver that was in force before.
        const char *when = _GrDriverInfo.context_frame_driver.mode == GR_frameText
                               ? "in text mode"
                               : "before mode set";
        _GrCloseVideoDriver();
        std::fprintf(stderr, "RIR Error: graphics operation attempted %s\n", when);
        std::exit(1);
    }
    return GrColorNone;
}

// dummyframefn shaped to fit one slot of the frame-driver record.
template <typename Slot> struct Dummy;
template <typename R, typename... Args> struct Dummy<R (*)(Args...)> {
    static R op(Args...) {
        if constexpr (std::is_void_v<R>)
            dummyframefn();
        else if constexpr (std::is_pointer_v<R>)
            // A scan line that cannot be read is a null pointer to callers.
            return dummyframefn(), nullptr;
        else
            return dummyframefn();
    }
};

constexpr GrFrameDriver text_frame_driver = {
    .mode = GR_frameText,
    .rmode = GR_frameUndef,
    .is_video = 1,
    .row_align = 1,
    .num_planes = 1,
    .bits_per_pixel = 16,
    .max_plane_size = 0,
    .init = nullptr,
    .readpixel = Dummy<decltype(GrFrameDriver::readpixel)>::op,
    .drawpixel = Dummy<decltype(GrFrameDriver::drawpixel)>::op,
    .drawline = Dummy<decltype(GrFrameDriver::drawline)>::op,
    .drawhline = Dummy<decltype(GrFrameDriver::drawhline)>::op,
    .drawvline = Dummy<decltype(GrFrameDriver::drawvline)>::op,
    .drawblock = Dummy<decltype(GrFrameDriver::drawblock)>::op,
    .drawbitmap = Dummy<decltype(GrFrameDriver::drawbitmap)>::op,
    .drawpattern = Dummy<decltype(GrFrameDriver::drawpattern)>::op,
    .bitblt = Dummy<decltype(GrFrameDriver::bitblt)>::op,
    .bltv2r = Dummy<decltype(GrFrameDriver::bltv2r)>::op,
    .bltr2v = Dummy<decltype(GrFrameDriver::bltr2v)>::op,
    .getindexedscanline = Dummy<decltype(GrFrameDriver::getindexedscanline)>::op,
    .putscanline = Dummy<decltype(GrFrameDriver::putscanline)>::op,
};

} // namespace

namespace rir {

void no_bank(int) {
    _GrDummyFunction();
}

void no_rw_banks(int, int) {
    _GrDummyFunction();
}

extern constexpr GrFrameDriver undefined_frame_driver = {
    .mode = GR_frameUndef,
    .rmode = GR_frameUndef,
    .is_video = 0,
    .row_align = 1,
    .num_planes = 1,
    .bits_per_pixel = 0,
    .max_plane_size = 0,
    .init = nullptr,
    .readpixel = text_frame_driver.readpixel,
    .drawpixel = text_frame_driver.drawpixel,
    .drawline = text_frame_driver.drawline,
    .drawhline = text_frame_driver.drawhline,
    .drawvline = text_frame_driver.drawvline,
    .drawblock = text_frame_driver.drawblock,
    .drawbitmap = text_frame_driver.drawbitmap,
    .drawpattern = text_frame_driver.drawpattern,
    .bitblt = text_frame_driver.bitblt,
    .bltv2r = text_frame_driver.bltv2r,
    .bltr2v = text_frame_driver.bltr2v,
    .getindexedscanline = nullptr,
    .putscanline = nullptr,
};

} // namespace rir

constinit struct _GR_driverInfo _GrDriverInfo = {
    .video_driver = nullptr,
    .current_mode = &_GrDriverInfo.actual_mode,
    .actual_mode =
        {
            .present = 0,
            .bpp = 4,
            .width = 80,
            .height = 25,
            .mode = 3,
            .lineoffset = 160,
            .privdata = 0,
            .extinfo = nullptr,
        },
    .context_frame_driver = rir::undefined_frame_driver,
    .screen_frame_driver = rir::undefined_frame_driver,
    .text_frame_driver = text_frame_driver,
    .mode_code = 1,
    .default_text_width = 80,
    .default_text_height = 25,
    .default_graphics_width = 640,
    .default_graphics_height = 480,
    .default_text_colors = 16,
    .default_graphics_colors = 16,
    .viewport_x = 0,
    .viewport_y = 0,
    .errors_fatal = 1,
    .restore_mode = 1,
    .split_banks = 0,
    .current_bank = -1,
    .mode_set_hook = nullptr,
    .set_bank = rir::no_bank,
    .set_rw_banks = rir::no_rw_banks,
};

const struct _GR_driverInfo *const GrDriverInfo = &_GrDriverInfo;
