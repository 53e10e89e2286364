/*
 * Reading a row of pixels back from a context. The span must lie wholly
 * inside the context's clip box; a span that does not gives null rather
 * than a partial row. The colours live in the frame drivers' shared
 * temporary buffer and stay valid only until its next use.
 */
#include "driverinfo.h"
#include "mouseguard.h"
#include "rirdriver.h"

#include <utility>

extern "C" const GrColor *GrGetScanlineC(const GrContext *ctx, int x1, int x2, int y) {
    if (!ctx) ctx = &_GrContextInfo.current;
    if (x1 > x2) std::swap(x1, x2);
    if (y < ctx->gc_ycliplo || y > ctx->gc_ycliphi || x1 < ctx->gc_xcliplo || x2 > ctx->gc_xcliphi)
        return nullptr;
    rir::MouseCursorGuard guard(*ctx, x1, y, x2, y);
    // The current context reads through the driver copy that all drawing
    // uses; any other context through the driver of its own frame, which
    // may have a different layout.
    const GrFrameDriver *drv = ctx == &_GrContextInfo.current ? &_GrDriverInfo.context_frame_driver
                                                              : ctx->gc_frame.gf_driver;
    // A record that was never given a frame, and the screen before the first
    // mode set (whose driver has no reader), have no pixels to give.
    if (!drv || !drv->getindexedscanline || rir::stale_screen_subcontext(*ctx)) return nullptr;
    GrFrame frame = ctx->gc_frame;
    return drv->getindexedscanline(&frame, x1 + ctx->gc_xoffset, y + ctx->gc_yoffset, x2 - x1 + 1,
                                   nullptr);
}

extern "C" const GrColor *GrGetScanline(int x1, int x2, int y) {
    return GrGetScanlineC(nullptr, x1, x2, y);
}
