/*
 * Giving a font back: a loaded or built font is one record plus its name,
 * family, glyph block, derived-image store and tables. The built-in fonts
 * are not ours to free.
 */
#include "rirfont.h"

#include <cstdlib>

extern "C" void GrUnloadFont(GrFont *font) {
    if (!font || font->h.preloaded) return;
    for (unsigned int *table : font->auxoffs) std::free(table);
    std::free(font->auxmap);
    std::free(font->bitmap);
    std::free(font->h.name);
    std::free(font->h.family);
    std::free(font);
}
