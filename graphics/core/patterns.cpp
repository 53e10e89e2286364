/*
 * Fill patterns: 8-pixel-wide bitmaps in two colours, and images (pixmaps)
 * tiled by blits. A pattern is anchored to the frame, not to the shape: the
 * pattern pixel used at frame position (X, Y) depends only on X and Y, so
 * shapes filled one after the other with the same pattern meet without a
 * seam. The underscore entry points take frame coordinates and do no
 * clipping; the public ones clip and translate first. Bitmap rows that are
 * all clear or all set go to the driver as solid runs.
 */
#include "clip.h"
#include "fdrv.h"
#include "mouseguard.h"
#include "rectclip.h"
#include "rirdriver.h"
#include "vector/displaylist.h"

#include <algorithm>

namespace {

/* v mod n in 0 .. n-1, also for negative v. */
int wrap(int v, int n) {
    const int r = v % n;
    return r < 0 ? r + n : r;
}

unsigned bitmap_row(const GrBitmapPattern &bp, int y) {
    return static_cast<unsigned char>(bp.ps_bits[wrap(y, bp.ps_height)]);
}

GrColor pattern_color(GrPatternSpec *p, int x, int y) {
    if (p->ps_ispixmap) {
        GrPixmapPattern &pm = p->pixmap;
        return pm.ps_frame.gf_driver->readpixel(&pm.ps_frame, wrap(x, pm.ps_width),
                                                wrap(y, pm.ps_height));
    }
    const GrBitmapPattern &bp = p->bitmap;
    return bitmap_row(bp, y) & (0x80u >> wrap(x, 8)) ? bp.ps_fgcolor : bp.ps_bgcolor;
}

void plot(int x, int y, GrPatternSpec *p) {
    _GrDriverInfo.context_frame_driver.drawpixel(x, y, pattern_color(p, x, y));
}

/* Copies a band of h rows (h <= ps_height - py) and w pixels from the image,
 * starting at image pixel (px, py), to frame position (x, y), one blit per
 * piece between wrap-arounds of the image. */
void blit_band(GrPixmapPattern &pm, int x, int y, int px, int py, int w, int h) {
    GrContext &gc = _GrContextInfo.current;
    const GrFrameDriver &drv = _GrDriverInfo.context_frame_driver;
    // A displayed frame is written through bltr2v where its driver has one;
    // a driver without it draws into ordinary memory, where bitblt is right.
    const auto blit = gc.gc_onscreen && drv.bltr2v ? drv.bltr2v : drv.bitblt;
    int piece = std::min(pm.ps_width - px, w);
    while (w > 0) {
        blit(&gc.gc_frame, x, y, &pm.ps_frame, px, py, piece, h, pm.ps_mode);
        x += piece;
        w -= piece;
        px = 0;
        piece = std::min(pm.ps_width, w);
    }
}

} // namespace

extern "C" void _GrFillPatternExt(int x, int y, int sx, int sy, int w, GrPatternSpec *p) {
    if (p->ps_ispixmap) {
        GrPixmapPattern &pm = p->pixmap;
        blit_band(pm, x, y, wrap(x - sx, pm.ps_width), wrap(y - sy, pm.ps_height), w, 1);
        return;
    }
    const GrBitmapPattern &bp = p->bitmap;
    const GrFrameDriver &drv = _GrDriverInfo.context_frame_driver;
    const unsigned row = bitmap_row(bp, y);
    if (row == 0) {
        drv.drawhline(x, y, w, bp.ps_bgcolor);
    } else if (row == 0xFF) {
        drv.drawhline(x, y, w, bp.ps_fgcolor);
    } else {
        // drawpattern gives its first pixel bit 7; rotating the row left by
        // x mod 8 makes that the bit of frame column x.
        const unsigned rotated = (((row << 8) | row) >> (8 - wrap(x, 8))) & 0xFF;
        drv.drawpattern(x, y, w, static_cast<char>(rotated), bp.ps_fgcolor, bp.ps_bgcolor);
    }
}

extern "C" void _GrFillPattern(int x, int y, int w, GrPatternSpec *p) {
    _GrFillPatternExt(x, y, 0, 0, w, p);
}

extern "C" void _GrFillPatternedScanLine(int x, int y, int w, GrPatternSpec *p) {
    _GrFillPatternExt(x, y, 0, 0, w, p);
}

extern "C" void _GrPatternFilledPlot(int x, int y, GrPatternSpec *p) {
    plot(x, y, p);
}

/* Visits the same pixels as the frame drivers' drawline, by the same walk. */
extern "C" void _GrPatternFilledLine(int x, int y, int dx, int dy, GrPatternSpec *p) {
    if (dy == 0) {
        if (dx < 0) {
            x += dx;
            dx = -dx;
        }
        _GrFillPattern(x, y, dx + 1, p);
        return;
    }
    struct Point {
        int x, y;
        void right() { ++x; }
        void down(int step) { y += step; }
    };
    const auto start = [](int px, int py) { return Point{px, py}; };
    rir::fdrv::walk_line(x, y, dx, dy, start, [p](const Point &at) { plot(at.x, at.y, p); });
}

extern "C" void GrPatternFilledPlot(int x, int y, GrPatternSpec *p) {
    const GrContext &gc = _GrContextInfo.current;
    if (x < gc.gc_xcliplo || x > gc.gc_xcliphi || y < gc.gc_ycliplo || y > gc.gc_ycliphi) return;
    rir::MouseCursorGuard guard(gc, x, y, x, y);
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(p, paint))
        rir::vector::add_rect(x + gc.gc_xoffset, y + gc.gc_yoffset, x + gc.gc_xoffset,
                              y + gc.gc_yoffset, paint);
    plot(x + gc.gc_xoffset, y + gc.gc_yoffset, p);
}

extern "C" void GrPatternFilledLine(int x1, int y1, int x2, int y2, GrPatternSpec *p) {
    const GrContext &gc = _GrContextInfo.current;
    if (!rir::clip_line(x1, y1, x2, y2, gc.gc_xcliplo, gc.gc_ycliplo, gc.gc_xcliphi, gc.gc_ycliphi))
        return;
    rir::MouseCursorGuard guard(gc, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                std::max(y1, y2));
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(p, paint))
        rir::vector::add_line(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 + gc.gc_xoffset,
                              y2 + gc.gc_yoffset, paint, nullptr, 0, 0);
    _GrPatternFilledLine(x1 + gc.gc_xoffset, y1 + gc.gc_yoffset, x2 - x1, y2 - y1, p);
}

extern "C" void GrPatternFilledBox(int x1, int y1, int x2, int y2, GrPatternSpec *p) {
    const GrContext &gc = _GrContextInfo.current;
    if (!rir::clip_rect(gc, x1, y1, x2, y2)) return;
    rir::MouseCursorGuard guard(gc, x1, y1, x2, y2);
    const int x = x1 + gc.gc_xoffset, w = x2 - x1 + 1;
    int y = y1 + gc.gc_yoffset, rows = y2 - y1 + 1;
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(p, paint))
        rir::vector::add_rect(x, y, x + w - 1, y + rows - 1, paint);
    if (!p->ps_ispixmap) {
        for (; rows > 0; --rows, ++y) _GrFillPattern(x, y, w, p);
        return;
    }
    GrPixmapPattern &pm = p->pixmap;
    const int px = wrap(x, pm.ps_width);
    int py = wrap(y, pm.ps_height);
    while (rows > 0) {
        const int band = std::min(pm.ps_height - py, rows);
        blit_band(pm, x, y, px, py, w, band);
        y += band;
        rows -= band;
        py = 0;
    }
}
