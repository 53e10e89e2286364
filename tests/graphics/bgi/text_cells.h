// Text cells of a saved picture against the built-in 8 x 16 font: the
// glyph's set pixels in light grey (colour 7 of the default palette), its
// clear pixels black, as the graphics-mode console draws them.
#ifndef TESTS_TEXT_CELLS_H
#define TESTS_TEXT_CELLS_H

#include "graphics/core/png_picture.h"

#include "rir.h"

#include <gtest/gtest.h>

constexpr int kCellHeight = 16;
constexpr Rgb kLightGrey = {0xAA, 0xAA, 0xAA}, kBlack = {0, 0, 0};

// The cell at column c, row r (1-based) against the glyph of chr; the first
// differing pixel is reported.
inline ::testing::AssertionResult cell_holds(const Picture &pic, int c, int r, unsigned char chr) {
    for (int y = 0; y < kCellHeight; ++y) {
        const unsigned char bits = GrFont_PC8x16_bits[chr * kCellHeight + y];
        for (int x = 0; x < 8; ++x) {
            const Rgb want = (bits & (0x80 >> x)) ? kLightGrey : kBlack;
            const int px = (c - 1) * 8 + x, py = (r - 1) * kCellHeight + y;
            if (pic.at(px, py) != want)
                return ::testing::AssertionFailure()
                       << "cell " << c << "," << r << " is not '" << chr << "': pixel " << px << ","
                       << py << " is " << pic.at(px, py) << ", not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

#endif
