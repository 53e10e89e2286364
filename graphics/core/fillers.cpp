/*
 * The two fillers of the styled-line engine: one paints in a solid colour
 * through the current context's frame driver, the other paints with a fill
 * pattern anchored to the frame. Both take frame coordinates and trust their
 * callers to have clipped.
 */
#include "rirdriver.h"
#include "vector/displaylist.h"

namespace {

void solid_pixel(int x, int y, GrFillArg arg) {
    if (rir::vector::capturing()) rir::vector::add_rect(x, y, x, y, rir::vector::solid(arg.color));
    _GrDriverInfo.context_frame_driver.drawpixel(x, y, arg.color);
}

void solid_line(int x, int y, int dx, int dy, GrFillArg arg) {
    if (rir::vector::capturing())
        rir::vector::add_line(x, y, x + dx, y + dy, rir::vector::solid(arg.color), nullptr, 0, 0);
    _GrDriverInfo.context_frame_driver.drawline(x, y, dx, dy, arg.color);
}

void solid_scan(int x, int y, int w, GrFillArg arg) {
    if (rir::vector::capturing())
        rir::vector::add_rect(x, y, x + w - 1, y, rir::vector::solid(arg.color));
    _GrDriverInfo.context_frame_driver.drawhline(x, y, w, arg.color);
}

void pattern_pixel(int x, int y, GrFillArg arg) {
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(arg.pattern, paint))
        rir::vector::add_rect(x, y, x, y, paint);
    _GrPatternFilledPlot(x, y, arg.pattern);
}

void pattern_line(int x, int y, int dx, int dy, GrFillArg arg) {
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(arg.pattern, paint))
        rir::vector::add_line(x, y, x + dx, y + dy, paint, nullptr, 0, 0);
    _GrPatternFilledLine(x, y, dx, dy, arg.pattern);
}

void pattern_scan(int x, int y, int w, GrFillArg arg) {
    rir::vector::Paint paint;
    if (rir::vector::capturing() && rir::vector::pattern_paint(arg.pattern, paint))
        rir::vector::add_rect(x, y, x + w - 1, y, paint);
    _GrFillPatternedScanLine(x, y, w, arg.pattern);
}

} // namespace

const GrFiller _GrSolidFiller = {solid_pixel, solid_line, solid_scan};
const GrFiller _GrPatternFiller = {pattern_pixel, pattern_line, pattern_scan};
