/*
 * Drawing text at a point (outtextxy) or at the current position (outtext,
 * which then moves the position past the text). The default font is the
 * built-in 8x8 font, enlarged once per size and kept for the run; bitmap
 * fonts are drawn with the current colour on a transparent background, and
 * their width moves the position; stroked fonts are drawn as strokes.
 * The write mode does not apply to bitmap text.
 */
#include "bgistate.h"

#include <cstring>

namespace {

GrFont *default_font(int size) {
    if (size < 0 || size > 10) return nullptr;
    GrFont *&f = __gr_text_DefaultFonts[size];
    if (!f) f = GrBuildConvertedFont(&GrFont_PC8x8, GR_FONTCVT_RESIZE, 8 * size, 8 * size, 0, 0);
    return f;
}

int text_width(const GrFont *f, int len, const char *s) {
    if (f->h.proportional) return GrProportionalTextWidth(f, s, len, __gr_text_style.chrtype);
    return static_cast<int>(f->h.width) * len;
}

} // namespace

extern "C" void __gr_text_bit(GrFont *f, int *xp, int *yp, int x, int y, int len, const char *s) {
    GrTextStyle &style = __gr_text_style;
    style.font = f;
    if (!f) {
        __gr_Result = -11;
        return;
    }
    const bool horizontal = __gr_text_setting.direction == HORIZ_DIR;
    style.fgcolor.v = __gr_color;
    style.bgcolor.v = GrColorNone;
    style.direction = horizontal ? 0 : 3;
    const int horiz = __gr_text_setting.horiz, vert = __gr_text_setting.vert;
    style.xalign = horiz == CENTER_TEXT ? 1 : horiz == RIGHT_TEXT ? 2 : 0;
    style.yalign = vert == BOTTOM_TEXT ? 2 : vert == CENTER_TEXT ? 1 : 0;
    GrDrawString(s, len, x, y, &style);

    const int w = text_width(f, len, s);
    if (horizontal) {
        *xp = bgi::add(*xp, w);
    } else {
        style.direction = 0;
        *yp = bgi::saturate(int64_t{*yp} - w);
    }
}

extern "C" void _outtextxy(int *xp, int *yp, int x, int y, int len, const char *s) {
    bgi::console_catch_up();
    if (!__gr_INIT) {
        __gr_Result = -1;
        return;
    }
    __gr_text_init();
    const int font = __gr_text_setting.font;
    if (font >= 1 && font <= 20)
        __gr_text_vec(xp, yp, x, y, len, s);
    else if (font >= 21 && font <= 30)
        __gr_text_bit(static_cast<GrFont *>(__gr_text_Fonts[font]), xp, yp, x, y, len, s);
    else if (font == DEFAULT_FONT)
        __gr_text_bit(default_font(__gr_text_setting.charsize), xp, yp, x, y, len, s);
}

extern "C" void outtextxy(int x, int y, const char *s) {
    int cx = x, cy = y;
    _outtextxy(&cx, &cy, bgi::to_x(x), bgi::to_y(y), static_cast<int>(std::strlen(s)), s);
}

extern "C" void outtext(const char *s) {
    _outtextxy(&__gr_X, &__gr_Y, bgi::to_x(__gr_X), bgi::to_y(__gr_Y),
               static_cast<int>(std::strlen(s)), s);
}
