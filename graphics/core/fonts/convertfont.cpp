/*
 * A converted copy of a font in memory: the builder reads the source font
 * through a width function and a glyph function. Those take no context, so
 * the source is held in a file-level pointer for the duration of the build.
 */
#include "fontutil.h"

#include <cstring>

namespace {

const GrFont *cvfont = nullptr;

int font_charwdt(int chr) {
    if (!rir::fonts::in_font(*cvfont, static_cast<unsigned>(chr))) return -1;
    return static_cast<int>(cvfont->chrinfo[static_cast<unsigned>(chr) - cvfont->h.minchar].width);
}

int font_bitmap(int chr, int w, int h, char *buf) {
    if (font_charwdt(chr) < 0 || w != font_charwdt(chr) || h != static_cast<int>(cvfont->h.height))
        return 0;
    const GrFontChrInfo &ci = cvfont->chrinfo[static_cast<unsigned>(chr) - cvfont->h.minchar];
    std::memcpy(buf, cvfont->bitmap + ci.offset, static_cast<size_t>((w + 7) / 8) * h);
    return 1;
}

} // namespace

extern "C" GrFont *GrBuildConvertedFont(const GrFont *src, int cvt, int w, int h, int minch,
                                        int maxch) {
    if (!src) return nullptr;
    cvfont = src;
    return _GrBuildFont(&src->h, cvt, w, h, minch, maxch, font_charwdt, font_bitmap, 0);
}
