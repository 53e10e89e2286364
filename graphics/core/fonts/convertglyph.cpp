/*
 * One glyph at a time: unpack to a grid of one byte per pixel, scale runs
 * of set pixels (so thin strokes never vanish), smear right for bold, shift
 * rows for slant, then place the ink in a fixed cell or trim it to its
 * extent plus padding, and pack the rows back. Columns outside the grid
 * read as clear.
 */
#include "convertglyph.h"
#include "fontutil.h"

#include <algorithm>
#include <cstddef>

namespace rir::fonts {

namespace {

class Grid {
  public:
    Grid(int width, int rows) : width_(width), cells_(static_cast<size_t>(width) * rows, 0) {}
    int width() const { return width_; }
    unsigned char &at(int r, int x) { return cells_[static_cast<size_t>(r) * width_ + x]; }
    bool get(int r, int x) const {
        return x >= 0 && x < width_ && cells_[static_cast<size_t>(r) * width_ + x];
    }

  private:
    int width_;
    std::vector<unsigned char> cells_;
};

bool bit(const unsigned char *rows, int pitch, int r, int x) {
    return (rows[static_cast<size_t>(r) * pitch + x / 8] >> (7 - x % 8)) & 1;
}

/* Scales each run of set pixels of the source rows to target rows and
 * columns; every run covers at least one row and one column. */
void scale_into(Grid &g, const unsigned char *src, int s, int hs, int t, int h) {
    const int pitch = (s + 7) / 8;
    for (int r = 0; r < hs; ++r) {
        const int y0 = static_cast<int>(scale_round(r, h, hs));
        const int y1 = std::min<int>(h, std::max<int64_t>(y0 + 1, scale_round(r + 1, h, hs)));
        for (int a = 0; a < s;) {
            if (!bit(src, pitch, r, a)) {
                ++a;
                continue;
            }
            int k = 1;
            while (a + k < s && bit(src, pitch, r, a + k)) ++k;
            const int x0 = static_cast<int>(scale_round(a, t, s));
            const int x1 = std::min<int>(t, std::max<int64_t>(x0 + 1, scale_round(a + k, t, s)));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) g.at(y, x) = 1;
            a += k;
        }
    }
}

} // namespace

int convert_glyph(const unsigned char *src, int s, int hs, int cw, int h, const GlyphConversion &cv,
                  std::vector<unsigned char> &out) {
    int t = cw - cv.bold - cv.slant;
    const int span = std::max(std::max(cw, s) + cv.slant + cv.bold + cv.padding, cv.fixed_width);
    Grid g((span + 15) & ~3, h);

    if (t == s && h == hs) {
        const int pitch = (s + 7) / 8;
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < s; ++x) g.at(r, x) = bit(src, pitch, r, x);
    } else {
        scale_into(g, src, s, hs, t, h);
    }

    if (cv.bold > 0) {
        for (int r = 0; r < h; ++r)
            for (int x = t + cv.bold - 1; x >= cv.bold; --x) g.at(r, x) |= g.at(r, x - cv.bold);
        t += cv.bold;
    }
    if (cv.slant > 0 && h > 1) {
        for (int r = 0; r < h; ++r) {
            const int shift = (cv.slant * (h - 1 - r) + (h - 1) / 2) / (h - 1);
            for (int x = t + cv.slant - 1; x >= 0; --x)
                g.at(r, x) = x >= shift ? g.at(r, x - shift) : 0;
        }
        t += cv.slant;
    }

    int start = 0, width = cw;
    if (cv.fixed || cv.proportional) {
        int left = t, right = -1;
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < t; ++x)
                if (g.get(r, x)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right < 0) {
            left = 0;
            right = t - 1;
        }
        if (cv.proportional) {
            start = left - cv.padding / 2;
            width = cv.padding + (right - left) + 1;
        } else {
            start = left - ((cv.fixed_width - (right - left + 1)) >> 1);
            width = cv.fixed_width;
        }
    }

    const int pitch = (width + 7) / 8;
    const size_t base = out.size();
    out.resize(base + static_cast<size_t>(pitch) * h, 0);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < width; ++x)
            if (g.get(r, start + x))
                out[base + static_cast<size_t>(r) * pitch + x / 8] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
    return width;
}

} // namespace rir::fonts
