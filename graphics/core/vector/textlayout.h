/*
 * Where a recorded text run goes in a vector picture: the monospace outline
 * font is stretched so that one advance is exactly a cell wide and its
 * ascent and descent fit the cell's height; its baseline sits on the
 * bitmap font's baseline unless the descent would then leave the cell, in
 * which case it rises just enough. So the picture has its text in the same
 * cells as the screen, and no ink outside them.
 */
#ifndef RIR_VECTOR_TEXTLAYOUT_H
#define RIR_VECTOR_TEXTLAYOUT_H

#include "displaylist.h"

#include <string>

namespace rir::vector {

/* The outline font every text run is written in. */
inline constexpr const char *kTextFontFamily = "DejaVu Sans Mono";

/* The font's metrics at a size of 1. */
struct FontMetrics {
    double ascent, descent, advance;
};

struct TextPlacement {
    double x_scale, y_scale; // the font matrix
    double x, baseline;      // the run's origin in frame units
    double cell_width;
};

TextPlacement place_text(const Item &run, const FontMetrics &font);

/* The run's characters as UTF-8. */
std::string run_utf8(const Item &run, const DisplayList &list);

} // namespace rir::vector

#endif
