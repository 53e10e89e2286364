/*
 * The window frame drivers: the RAM drivers' operations on the window's
 * bitmap, each followed by telling the window which rectangle of its client
 * area is out of date (frame coordinates are client coordinates). A single
 * pixel is sent to the window at once instead. Rectangles are reported also
 * when the colour made the operation write nothing; that costs one merge.
 */
#include "w32.h"

#include <algorithm>

using rir::win::invalidate;

namespace {

// Base is defined in another file, so its fields are read at the call: the
// records below stay constants.
template <const GrFrameDriver &Base> struct WindowOps {
    static GrColor readpixel(GrFrame *f, int x, int y) { return Base.readpixel(f, x, y); }
    static GrColor *getindexedscanline(GrFrame *f, int x, int y, int w, int *index) {
        return Base.getindexedscanline(f, x, y, w, index);
    }
    static void bltv2r(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                       GrColor op) {
        Base.bitblt(dst, dx, dy, src, sx, sy, w, h, op);
    }
    static void drawpixel(int x, int y, GrColor c) {
        Base.drawpixel(x, y, c);
        rir::win::show_pixel(x, y);
    }
    static void drawline(int x, int y, int dx, int dy, GrColor c) {
        Base.drawline(x, y, dx, dy, c);
        const int x2 = x + dx, y2 = y + dy;
        invalidate(std::min(x, x2), std::min(y, y2), std::max(x, x2) + 1, std::max(y, y2) + 1);
    }
    static void drawhline(int x, int y, int w, GrColor c) {
        Base.drawhline(x, y, w, c);
        invalidate(x, y, x + w, y + 1);
    }
    static void drawvline(int x, int y, int h, GrColor c) {
        Base.drawvline(x, y, h, c);
        invalidate(x, y, x + 1, y + h);
    }
    static void drawblock(int x, int y, int w, int h, GrColor c) {
        Base.drawblock(x, y, w, h, c);
        invalidate(x, y, x + w, y + h);
    }
    static void drawbitmap(int x, int y, int w, int h, char *bmp, int pitch, int start, GrColor fg,
                           GrColor bg) {
        Base.drawbitmap(x, y, w, h, bmp, pitch, start, fg, bg);
        invalidate(x, y, x + w, y + h);
    }
    static void drawpattern(int x, int y, int w, char patt, GrColor fg, GrColor bg) {
        Base.drawpattern(x, y, w, patt, fg, bg);
        invalidate(x, y, x + w, y + 1);
    }
    // The RAM driver's bitblt copies between frames of its layout, which the
    // window's bitmap is; only the window needs telling.
    static void bitblt(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                       GrColor op) {
        Base.bitblt(dst, dx, dy, src, sx, sy, w, h, op);
        invalidate(dx, dy, dx + w, dy + h);
    }
    static void putscanline(int x, int y, int w, const GrColor *scl, GrColor op) {
        Base.putscanline(x, y, w, scl, op);
        invalidate(x, y, x + w, y + 1);
    }

    static constexpr GrFrameDriver record(GrFrameMode mode, GrFrameMode rmode, int bpp,
                                          std::int32_t max_plane) {
        return {
            .mode = mode,
            .rmode = rmode,
            .is_video = 1,
            .row_align = 4,
            .num_planes = 1,
            .bits_per_pixel = bpp,
            .max_plane_size = max_plane,
            .init = nullptr,
            .readpixel = readpixel,
            .drawpixel = drawpixel,
            .drawline = drawline,
            .drawhline = drawhline,
            .drawvline = drawvline,
            .drawblock = drawblock,
            .drawbitmap = drawbitmap,
            .drawpattern = drawpattern,
            .bitblt = bitblt,
            .bltv2r = bltv2r,
            .bltr2v = bitblt,
            .getindexedscanline = getindexedscanline,
            .putscanline = putscanline,
        };
    }
};

} // namespace

extern "C" {

constinit const GrFrameDriver _GrFrameDriverWIN32_8 =
    WindowOps<_GrFrameDriverRAM8>::record(GR_frameWIN32_8, GR_frameRAM8, 8, 0x8000000);
constinit const GrFrameDriver _GrFrameDriverWIN32_24 =
    WindowOps<_GrFrameDriverRAM24>::record(GR_frameWIN32_24, GR_frameRAM24, 24, 0x18000000);
}
