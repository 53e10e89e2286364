/*
 * Clearing a whole context to one colour, regardless of its clip box. The
 * variants for another context and for the screen switch to it for the
 * duration of the clear and then put back the current context record and
 * its frame-driver copy exactly as they were.
 */
#include "mouseguard.h"
#include "rirdriver.h"

namespace {

class ContextSwitch {
  public:
    explicit ContextSwitch(const GrContext *target)
        : saved_(_GrContextInfo.current), saved_driver_(_GrDriverInfo.context_frame_driver) {
        GrSetContext(target);
    }
    ~ContextSwitch() {
        _GrContextInfo.current = saved_;
        _GrDriverInfo.context_frame_driver = saved_driver_;
    }
    ContextSwitch(const ContextSwitch &) = delete;
    ContextSwitch &operator=(const ContextSwitch &) = delete;

  private:
    GrContext saved_;
    GrFrameDriver saved_driver_;
};

} // namespace

extern "C" void GrClearContext(GrColor bg) {
    const GrContext &gc = _GrContextInfo.current;
    rir::MouseCursorGuard guard(gc, 0, 0, gc.gc_xmax, gc.gc_ymax);
    GrFilledBoxNC(0, 0, gc.gc_xmax, gc.gc_ymax, bg);
}

extern "C" void GrClearContextC(GrContext *ctx, GrColor bg) {
    ContextSwitch to(ctx);
    GrClearContext(bg);
}

extern "C" void GrClearScreen(GrColor bg) {
    ContextSwitch to(nullptr);
    GrClearContext(bg);
}
