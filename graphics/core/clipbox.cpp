/*
 * The clip box of a context: an inclusive rectangle in context coordinates,
 * always inside the context. A box wholly outside the context leaves the old
 * one in place.
 */
#include "clipbox.h"
#include "rir.h"

extern "C" void GrSetClipBoxC(GrContext *context, int x1, int y1, int x2, int y2) {
    rir::Span xs, ys;
    if (!rir::clamp_span(x1, x2, context->gc_xmax, xs) ||
        !rir::clamp_span(y1, y2, context->gc_ymax, ys))
        return;
    context->gc_xcliplo = xs.lo;
    context->gc_ycliplo = ys.lo;
    context->gc_xcliphi = xs.hi;
    context->gc_ycliphi = ys.hi;
}

extern "C" void GrSetClipBox(int x1, int y1, int x2, int y2) {
    GrSetClipBoxC(&_GrContextInfo.current, x1, y1, x2, y2);
}

extern "C" void GrResetClipBoxC(GrContext *context) {
    context->gc_xcliplo = context->gc_ycliplo = 0;
    context->gc_xcliphi = context->gc_xmax;
    context->gc_ycliphi = context->gc_ymax;
}

extern "C" void GrResetClipBox(void) {
    GrResetClipBoxC(&_GrContextInfo.current);
}
