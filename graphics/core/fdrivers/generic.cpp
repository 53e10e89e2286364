/*
 * Operations that work on any layout by going pixel by pixel through a frame
 * driver's own readpixel and drawpixel: the fallback blit (image operation
 * of the wider layouts, and of the bit-plane layouts), and the scan-line
 * reader and writer of the layouts without their own. Slow but exact.
 */
#include "fdrv.h"

using namespace rir::fdrv;

extern "C" void _GrFrDrvGenericBitBlt(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy,
                                      int w, int h, GrColor op) {
    // Copies first: either frame may be the current one, which is swapped
    // for dst below so that dst's drawpixel lands in dst.
    GrFrame from = *src;
    const GrFrame to = *dst;
    const GrFrame saved = current_frame();
    current_frame() = to;
    const auto readpixel = from.gf_driver->readpixel;
    const auto drawpixel = to.gf_driver->drawpixel;
    const GrColor transparent = op ^ GrImageOp, opbits = op & GrColorOpMask;

    int step = 1;
    if (!(dy < sy || (dy == sy && dx <= sx))) {
        step = -1;
        dx += w - 1;
        dy += h - 1;
        sx += w - 1;
        sy += h - 1;
    }
    for (int r = 0; r < h; ++r) {
        for (int i = 0; i < w; ++i) {
            const GrColor p = readpixel(&from, sx + step * i, sy + step * r);
            if (p != transparent) drawpixel(dx + step * i, dy + step * r, p | opbits);
        }
    }
    current_frame() = saved;
}

extern "C" GrColor *_GrFrDrvGenericGetIndexedScanline(GrFrame *f, int x, int y, int w, int *index) {
    const auto readpixel = f->gf_driver->readpixel;
    return indexed_scanline(x, w, index, [=](int cx) { return readpixel(f, cx, y); });
}

extern "C" void _GrFrDrvGenericPutScanline(int x, int y, int w, const GrColor *scl, GrColor op) {
    const auto drawpixel = current_frame().gf_driver->drawpixel;
    put_scanline(w, scl, op, [=](int i, GrColor c) { drawpixel(x + i, y, c); });
}
