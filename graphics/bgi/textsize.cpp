/*
 * Measuring text in the current font: the default font is 8 pixels a
 * character per size step, a bitmap font measures by its header (or its
 * glyph widths when proportional) whatever the size says, and a stroked font
 * sums its scaled character widths. Measuring a bitmap font also makes it
 * the bitmap text style's font, horizontal.
 */
#include "bgistate.h"
#include "strokefont.h"

#include <cstring>

namespace {

GrFont *measured_bitmap_font(int font) {
    GrFont *f = static_cast<GrFont *>(__gr_text_Fonts[font]);
    __gr_text_style.font = f;
    __gr_text_style.direction = 0;
    return f;
}

bool is_bitmap_slot(int font) {
    return font >= 21 && font <= 30;
}
bool is_stroked(int font) {
    return font >= 1 && font <= 20;
}

} // namespace

extern "C" int __gr_text_Width(int len, const char *s) {
    if (!__gr_INIT) {
        __gr_Result = -1;
        return 0;
    }
    __gr_text_init();
    const int font = __gr_text_setting.font;
    if (font == DEFAULT_FONT) return 8 * __gr_text_setting.charsize * len;
    if (is_bitmap_slot(font)) {
        GrFont *f = measured_bitmap_font(font);
        if (!f) return 0;
        if (f->h.proportional) return GrProportionalTextWidth(f, s, len, __gr_text_style.chrtype);
        return static_cast<int>(f->h.width) * len;
    }
    if (!is_stroked(font) || !__gr_text_fntptr) return 0;
    const auto *text = reinterpret_cast<const unsigned char *>(s);
    int64_t width = 0;
    for (int i = 0; i < len; ++i)
        width +=
            bgi::stroke::scale(__gr_text_fntptr[text[i]].width, __gr_text_multx, __gr_text_divx);
    return bgi::saturate(width);
}

extern "C" int __gr_text_Height(int, const char *) {
    if (!__gr_INIT) {
        __gr_Result = -1;
        return 0;
    }
    __gr_text_init();
    const int font = __gr_text_setting.font;
    if (font == DEFAULT_FONT) return 8 * __gr_text_setting.charsize;
    if (is_bitmap_slot(font)) {
        const GrFont *f = measured_bitmap_font(font);
        return f ? static_cast<int>(f->h.height) : 0;
    }
    if (!is_stroked(font)) return 0;
    return bgi::stroke::scale(__gr_text_height, __gr_text_multy, __gr_text_divy);
}

extern "C" int textwidth(const char *s) {
    return __gr_text_Width(static_cast<int>(std::strlen(s)), s);
}

extern "C" int textheight(const char *s) {
    return __gr_text_Height(static_cast<int>(std::strlen(s)), s);
}
