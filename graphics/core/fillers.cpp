/*
 * The two fillers of the styled-line engine: one paints in a solid colour
 * through the current context's frame driver, the other paints with a fill
 * pattern anchored to the frame. Both take frame coordinates and trust their
 * callers to have clipped.
 */
#include "rirdriver.h"

namespace {

void solid_pixel(int x, int y, GrFillArg arg) {
    _GrDriverInfo.context_frame_driver.drawpixel(x, y, arg.color);
}

void solid_line(int x, int y, int dx, int dy, GrFillArg arg) {
    _GrDriverInfo.context_frame_driver.drawline(x, y, dx, dy, arg.color);
}

void solid_scan(int x, int y, int w, GrFillArg arg) {
    _GrDriverInfo.context_frame_driver.drawhline(x, y, w, arg.color);
}

void pattern_pixel(int x, int y, GrFillArg arg) {
    _GrPatternFilledPlot(x, y, arg.pattern);
}

void pattern_line(int x, int y, int dx, int dy, GrFillArg arg) {
    _GrPatternFilledLine(x, y, dx, dy, arg.pattern);
}

void pattern_scan(int x, int y, int w, GrFillArg arg) {
    _GrFillPatternedScanLine(x, y, w, arg.pattern);
}

} // namespace

const GrFiller _GrSolidFiller = {solid_pixel, solid_line, solid_scan};
const GrFiller _GrPatternFiller = {pattern_pixel, pattern_line, pattern_scan};
