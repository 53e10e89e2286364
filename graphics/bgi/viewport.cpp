/*
 * The viewport: the rectangle of the screen that BGI coordinates are
 * relative to and, while __gr_clip is set, the only part drawing reaches.
 * Setting it moves the current position to its origin; clearing it paints
 * it in the background colour and leaves the rest of the screen alone.
 */
#include "bgistate.h"

extern "C" {

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (!bgi::initialised()) return;
    if (left < 0 || top < 0 || left > right || top > bottom || right > getmaxx() ||
        bottom > getmaxy()) {
        __gr_Result = grError;
        return;
    }
    __gr_vpl = left;
    __gr_vpt = top;
    __gr_vpr = right;
    __gr_vpb = bottom;
    __gr_clip = clip != 0;
    __gr_Reset_ClipBox();
    __gr_X = __gr_Y = 0;
}

void getviewsettings(struct viewporttype *viewport) {
    *viewport = {__gr_vpl, __gr_vpt, __gr_vpr, __gr_vpb, __gr_clip};
}

void clearviewport(void) {
    if (!bgi::initialised()) return;
    GrFilledBox(__gr_vpl, bgi::add(__gr_vpt, __gr_Y_page_offs), __gr_vpr,
                bgi::add(__gr_vpb, __gr_Y_page_offs), __gr_colorbg);
    __gr_X = __gr_Y = 0;
}

} // extern "C"
