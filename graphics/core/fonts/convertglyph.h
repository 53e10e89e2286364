/*
 * Converting one glyph image to a new size with emboldening, slanting and
 * fixed or proportional placement, on a byte-per-pixel grid. Internal to
 * the library.
 */
#ifndef RIR_CONVERTGLYPH_H
#define RIR_CONVERTGLYPH_H

#include <vector>

namespace rir::fonts {

struct GlyphConversion {
    int bold = 0;  /* pixels added by emboldening */
    int slant = 0; /* pixels the top row moves right */
    bool fixed = false;
    int fixed_width = 0;
    bool proportional = false;
    int padding = 0; /* blank columns around a proportional glyph */
};

/* Converts `src` (width s >= 0, height hs >= 1, rows of (s + 7) / 8 bytes)
 * to height h >= 1 and width cw, where cw - bold - slant >= 1, appends the
 * result's rows to `out` and returns its width. */
int convert_glyph(const unsigned char *src, int s, int hs, int cw, int h, const GlyphConversion &cv,
                  std::vector<unsigned char> &out);

} // namespace rir::fonts

#endif
