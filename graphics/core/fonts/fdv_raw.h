/*
 * Console fonts: PSF version 1 (256 or 512 glyphs, 8 pixels wide), PSF
 * version 2, and headerless raw files of 256 glyphs. The glyphs of all three
 * are already rows of whole bytes, most significant bit leftmost. The font
 * is named after its file, since none of the formats carries a name.
 * Internal to the library.
 */
#ifndef RIR_FONTS_FDV_RAW_H
#define RIR_FONTS_FDV_RAW_H

#include "fontfile.h"

namespace rir::fontfile {

class RawFont {
  public:
    bool open_file(const char *path);
    /* The file's bytes and its name (for the font's name); false refuses. */
    bool open(Bytes bytes, std::string_view path);
    bool header(FontFacts &facts) const;
    int charwdt(unsigned c) const;
    bool bitmap(unsigned c, int w, int h, std::uint8_t *out) const;
    void cleanup() { *this = RawFont(); }

  private:
    bool layout(ByteView file);

    Bytes data_;
    bool open_ = false;
    bool psf_ = false;
    unsigned width_ = 0, height_ = 0, count_ = 0;
    std::size_t start_ = 0, glyph_bytes_ = 0;
    std::string path_;
};

} // namespace rir::fontfile

#endif
