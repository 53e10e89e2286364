// Helpers for the font file driver tests: the committed font fixtures, a
// whole-font read through a driver class (header, then every glyph at the
// font's own size into a buffer of exactly the glyph's bytes, so that the
// sanitizers see any write past it), and the truncation sweep.
#ifndef TESTS_FONTFILE_FIXTURE_H
#define TESTS_FONTFILE_FIXTURE_H

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fonts/fontfile.h"

namespace fontfile_test {

using rir::fontfile::Bytes;
using rir::fontfile::FontFacts;

inline std::string fixture_path(const std::string &name) {
    return std::string(TEST_FIXTURES_DIR) + "/fonts/" + name;
}

inline Bytes fixture_bytes(const std::string &name) {
    std::ifstream in(fixture_path(name), std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Glyph {
    int width;
    Bytes image;
};

struct WholeFont {
    FontFacts facts;
    std::vector<Glyph> glyphs; // from minchar on
    const Glyph &at(unsigned code) const { return glyphs.at(code - facts.minchar); }
};

/* Reads the header and every glyph; false as soon as the driver refuses. */
template <class Font> bool read_whole_font(Font &font, WholeFont &out) {
    out = WholeFont();
    if (!font.header(out.facts)) return false;
    for (unsigned k = 0; k < out.facts.numchars; ++k) {
        const unsigned code = out.facts.minchar + k;
        const int w = font.charwdt(code);
        if (w < 0) return false;
        Glyph g{w, Bytes((static_cast<std::size_t>(w) + 7) / 8 * out.facts.height)};
        if (!font.bitmap(code, w, static_cast<int>(out.facts.height), g.image.data())) return false;
        out.glyphs.push_back(std::move(g));
    }
    return true;
}

/* Rows of "#" and "." for a glyph image, for readable failure messages. */
inline std::vector<std::string> picture(const Bytes &image, int width, int height) {
    std::vector<std::string> rows;
    const std::size_t pitch = (static_cast<std::size_t>(width) + 7) / 8;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += image[r * pitch + x / 8] & (0x80 >> (x % 8)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

/* Every cut of the file at the offsets [from, to) in steps must be refused
 * by `loads` (open, header and every glyph); each cut is a buffer of its
 * own exact size. */
template <class Loads>
void expect_cuts_refused(const Bytes &file, std::size_t from, std::size_t to, std::size_t step,
                         Loads loads) {
    for (std::size_t cut = from; cut < to && cut < file.size(); cut += step) {
        Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        if (loads(std::move(part))) ADD_FAILURE() << "a copy cut at byte " << cut << " loads";
    }
}

} // namespace fontfile_test

#endif
