/*
 * Windows raster fonts of versions 0x0200 and 0x0300, bare, behind a 16-bit
 * resource header, or inside a 16-bit executable (".fon"). From a ".fon"
 * the first raster font is read, or the one numbered after a "#" that ends
 * the name ("vgafix.fon#80"). Glyphs are stored by byte columns and are
 * turned into rows here. Internal to the library.
 */
#ifndef RIR_FONTS_FDV_WIN_H
#define RIR_FONTS_FDV_WIN_H

#include "fontfile.h"

namespace rir::fontfile {

class WinFont {
  public:
    static constexpr int kAnyResource = -1;

    /* The file as named; failing that, a name ending in "#number" names a
     * font resource of the file before the "#". */
    bool open_file(const char *path);
    bool open(Bytes bytes, int resource = kAnyResource);
    bool header(FontFacts &facts) const;
    int charwdt(unsigned c) const;
    bool bitmap(unsigned c, int w, int h, std::uint8_t *out) const;
    void cleanup() { *this = WinFont(); }

  private:
    bool find_font(ByteView file, int resource);
    bool read_font();

    Bytes data_;
    bool open_ = false;
    ByteView font_; // the font itself, within data_
    unsigned first_ = 0, last_ = 0, height_ = 0, widest_ = 0;
    struct Glyph {
        unsigned width;
        std::uint32_t offset;
    };
    std::vector<Glyph> glyphs_;
};

} // namespace rir::fontfile

#endif
