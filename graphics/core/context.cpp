/*
 * Contexts: memory frames, sub-contexts (windows onto another context's
 * frame), the current and the screen context, and the virtual viewport.
 *
 * The current context is a copy: switching copies a whole record into
 * _GrContextInfo.current and the frame driver into the driver record, which
 * is what drawing dispatches through. A context records in gf_memflags what
 * the library allocated for it, and destroying it frees exactly that. All
 * refusals are silent: creators give null, the others leave things as they
 * were.
 */
#include "clipbox.h"
#include "driverinfo.h"
#include "rirdriver.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

struct _GR_contextInfo _GrContextInfo;
const struct _GR_contextInfo *const GrContextInfo = &_GrContextInfo;

namespace {

GrContext *record_or_allocate(GrContext *where, char &ownership) {
    ownership = where ? 0 : GR_OWNS_RECORD;
    return where ? where : static_cast<GrContext *>(std::malloc(sizeof(GrContext)));
}

} // namespace

extern "C" GrContext *GrCreateFrameContext(GrFrameMode md, int w, int h, char *memory[4],
                                           GrContext *where) {
    const GrFrameDriver *drv = _GrFindRAMframeDriver(md);
    if (!drv || w < 1 || h < 1) return nullptr;
    const long offset = GrFrameLineOffset(md, w);
    // Tested as offset first so that offset * h cannot overflow.
    if (offset < 1 || offset > drv->max_plane_size || h > drv->max_plane_size / offset)
        return nullptr;
    const size_t psize = static_cast<size_t>(offset) * static_cast<size_t>(h);

    char ownership;
    GrContext *ctx = record_or_allocate(where, ownership);
    if (!ctx) return nullptr;
    std::memset(ctx, 0, sizeof *ctx);

    if (memory) {
        std::copy_n(memory, 4, ctx->gc_baseaddr);
    } else {
        for (int plane = 0; plane < drv->num_planes; ++plane) {
            ctx->gc_baseaddr[plane] = static_cast<char *>(std::malloc(psize));
            if (ctx->gc_baseaddr[plane]) continue;
            while (plane-- > 0) std::free(ctx->gc_baseaddr[plane]);
            if (ownership & GR_OWNS_RECORD) std::free(ctx);
            return nullptr;
        }
        ownership |= GR_OWNS_MEMORY;
    }
    ctx->gc_driver = drv;
    ctx->gc_lineoffset = static_cast<int>(offset);
    ctx->gc_memflags = ownership;
    ctx->gc_xmax = ctx->gc_xcliphi = w - 1;
    ctx->gc_ymax = ctx->gc_ycliphi = h - 1;
    return ctx;
}

extern "C" GrContext *GrCreateSubContext(int x1, int y1, int x2, int y2, const GrContext *parent,
                                         GrContext *where) {
    const GrContext *root = parent ? parent : &_GrContextInfo.screen;
    int64_t xoff = 0, yoff = 0;
    if (root->gc_root) {
        xoff = root->gc_xoffset;
        yoff = root->gc_yoffset;
        root = root->gc_root;
    }
    rir::Span xs, ys;
    if (!rir::clamp_span(x1 + xoff, x2 + xoff, root->gc_xmax, xs) ||
        !rir::clamp_span(y1 + yoff, y2 + yoff, root->gc_ymax, ys))
        return nullptr;

    // Taken before clearing: the caller may hand the root itself as `where`.
    const GrFrame frame = root->gc_frame;
    GrContext *const root_ptr = const_cast<GrContext *>(root);
    char ownership;
    GrContext *ctx = record_or_allocate(where, ownership);
    if (!ctx) return nullptr;
    std::memset(ctx, 0, sizeof *ctx);
    ctx->gc_frame = frame;
    ctx->gc_memflags = ownership; // a sub-context never owns plane memory
    ctx->gc_root = root_ptr;
    ctx->gc_xoffset = xs.lo;
    ctx->gc_yoffset = ys.lo;
    ctx->gc_xmax = ctx->gc_xcliphi = xs.hi - xs.lo;
    ctx->gc_ymax = ctx->gc_ycliphi = ys.hi - ys.lo;
    return ctx;
}

extern "C" void GrResizeSubContext(GrContext *context, int x1, int y1, int x2, int y2) {
    if (!context || !context->gc_root) return;
    const GrContext *root = context->gc_root;
    rir::Span xs, ys;
    if (!rir::clamp_span(x1, x2, root->gc_xmax, xs) || !rir::clamp_span(y1, y2, root->gc_ymax, ys))
        return;
    context->gc_xcliplo = context->gc_ycliplo = 0;
    context->gc_xoffset = xs.lo;
    context->gc_yoffset = ys.lo;
    context->gc_xmax = context->gc_xcliphi = xs.hi - xs.lo;
    context->gc_ymax = context->gc_ycliphi = ys.hi - ys.lo;
}

extern "C" void GrDestroyContext(GrContext *context) {
    if (!context || context == &_GrContextInfo.current || context == &_GrContextInfo.screen) return;
    if (context->gc_memflags & GR_OWNS_MEMORY)
        for (int plane = context->gc_driver->num_planes - 1; plane >= 0; --plane)
            std::free(context->gc_baseaddr[plane]);
    if (context->gc_memflags & GR_OWNS_RECORD) std::free(context);
}

bool rir::stale_screen_subcontext(const GrContext &c) {
    const GrContext &s = _GrContextInfo.screen;
    if (c.gc_root != &s) return false;
    return !std::equal(c.gc_baseaddr, c.gc_baseaddr + 4, s.gc_baseaddr) ||
           c.gc_lineoffset != s.gc_lineoffset || c.gc_driver != s.gc_driver ||
           int64_t{c.gc_xoffset} + c.gc_xmax > s.gc_xmax ||
           int64_t{c.gc_yoffset} + c.gc_ymax > s.gc_ymax;
}

extern "C" void GrSetContext(const GrContext *context) {
    if (!context) context = &_GrContextInfo.screen;
    _GrContextInfo.current = *context;
    // A sub-context of an earlier screen would draw into a frame that may be
    // freed: it is made current without any frame.
    if (rir::stale_screen_subcontext(*context)) {
        _GrContextInfo.current.gc_frame = GrFrame{};
        _GrDriverInfo.context_frame_driver = rir::undefined_frame_driver;
        return;
    }
    // The screen before the first mode set has no frame driver: drawing on it
    // must reach the undefined-mode driver, not a null record.
    const GrFrameDriver *drv = _GrContextInfo.current.gc_driver;
    _GrDriverInfo.context_frame_driver = drv ? *drv : rir::undefined_frame_driver;
}

extern "C" GrContext *GrSaveContext(GrContext *where) {
    char ownership;
    GrContext *ctx = record_or_allocate(where, ownership);
    if (!ctx) return nullptr;
    *ctx = _GrContextInfo.current;
    ctx->gc_memflags = ownership; // a saved copy never frees the frame's memory
    return ctx;
}

extern "C" int GrSetViewport(int xpos, int ypos) {
    const GrVideoMode &physical = *_GrDriverInfo.current_mode;
    GrVideoMode &actual = _GrDriverInfo.actual_mode;
    if (physical.width + physical.height >= actual.width + actual.height) return 0;
    if (!actual.extinfo || !actual.extinfo->scroll) return 0;
    xpos = std::max(std::min(xpos, actual.width - physical.width), 0);
    ypos = std::max(std::min(ypos, actual.height - physical.height), 0);
    if (xpos == _GrDriverInfo.viewport_x && ypos == _GrDriverInfo.viewport_y) return 1;
    int result[2];
    if (!actual.extinfo->scroll(&actual, xpos, ypos, result)) return 0;
    _GrDriverInfo.viewport_x = result[0];
    _GrDriverInfo.viewport_y = result[1];
    return 1;
}
