/*
 * Text fonts: a header of "keyword value" lines, then one line of "#" (set)
 * and "." (clear) per glyph row, for every code from minchar to maxchar.
 * A proportional glyph is as wide as its first row. Lines starting with ";"
 * and empty lines are comments; a line above 127 characters ends the file.
 * Internal to the library.
 */
#ifndef RIR_FONTS_FDV_FNA_H
#define RIR_FONTS_FDV_FNA_H

#include "fontfile.h"

namespace rir::fontfile {

class TextFont {
  public:
    bool open_file(const char *path);
    /* Only keeps the bytes: the format is checked by header(). */
    bool open(Bytes bytes, std::string_view path);
    bool header(FontFacts &facts);
    int charwdt(unsigned c) const;
    bool bitmap(unsigned c, int w, int h, std::uint8_t *out) const;
    void cleanup() { *this = TextFont(); }

  private:
    const std::string_view *glyph_rows(unsigned c) const;

    Bytes data_;
    bool open_ = false;
    bool parsed_ = false;
    bool fixed_ = false;
    unsigned width_ = 0, height_ = 0, minchar_ = 0, maxchar_ = 0;
    std::vector<std::string_view> rows_; // the bitmap lines, in order
};

} // namespace rir::fontfile

#endif
