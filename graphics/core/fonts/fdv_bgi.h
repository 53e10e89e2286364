/*
 * Stroked fonts rendered as bitmaps at any size. The file is read whole and
 * every character's strokes are decoded once, when the file is opened; a
 * character whose strokes run past the end of the file refuses the file.
 * The glyph cell is the character's stroke extent and advance width by the
 * font's height from the highest to the lowest stroke row, both ends
 * included, and a bitmap of any size is the cell's strokes scaled into it.
 * Internal to the library.
 */
#ifndef RIR_FONTS_FDV_BGI_H
#define RIR_FONTS_FDV_BGI_H

#include "fontfile.h"

namespace rir::fontfile {

class StrokeFont {
  public:
    bool open_file(const char *path);
    bool open(Bytes bytes);
    bool header(FontFacts &facts) const;
    int charwdt(unsigned c) const;
    bool bitmap(unsigned c, int w, int h, std::uint8_t *out) const;
    void cleanup() { *this = StrokeFont(); }

  private:
    bool decode(ByteView file);

    struct Segment {
        int x0, y0, x1, y1; // cell columns and rows, rows counted from the top
    };
    struct Character {
        unsigned width = 1;
        std::size_t first_segment = 0, segments = 0;
    };

    bool open_ = false;
    std::string name_;
    unsigned first_ = 0, height_ = 1, baseline_ = 0, average_width_ = 1;
    std::vector<Character> chars_;
    std::vector<Segment> segments_;
};

} // namespace rir::fontfile

#endif
