// Conversion of the picture into window surface pixels: every surface
// pixel of the rectangle's scaled blocks is the colour of its picture
// pixel, and nothing around the blocks is touched.
#include "host/picture_convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using rir::win::PictureConverter;
using rir::win::PictureView;
using rir::win::Rect;
using rir::win::SurfaceColors;
using rir::win::SurfaceView;

// Fill for surface bytes the converter must leave alone; only its low surface_bytes bytes are
// copied into each pixel.
constexpr std::uint32_t untouched = 0xDEADBEEF;

// bpp is the picture's bits per pixel (8 read as a palette index, 24 as blue, green, red bytes),
// scale the block side, surface_bytes the size of a surface pixel, rect the picture pixels
// converted.
struct ConvertCase {
    int bpp, scale, surface_bytes;
    Rect rect;
};

class Convert : public ::testing::TestWithParam<ConvertCase> {};

// A 37 x 5 picture (odd width: rows that end between groups of four), its
// colours all distinct, converted into a surface whose rows have slack.
TEST_P(Convert, FillsEachBlockWithItsPixelsColourAndNothingElse) {
    const ConvertCase &c = GetParam();
    constexpr int w = 37, h = 5;
    const int src_bytes = c.bpp / 8;
    // Three spare bytes per row make the pitch differ from the row's size, so a converter stepping
    // rows by width would read the wrong bytes.
    const int pitch = w * src_bytes + 3;
    std::vector<unsigned char> picture(static_cast<size_t>(pitch) * h);
    // Neighbouring bytes get different values, so a pixel read from the wrong place shows as a
    // wrong colour.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned char>(i * 7 + 1);

    // index gives an opaque grey per palette byte; red, green and blue each put a channel byte in
    // its own position, so ORing three lookups builds the pixel.
    SurfaceColors colors;
    for (std::uint32_t v = 0; v < 256; ++v) {
        colors.index[v] = 0xFF000000 | v * 0x010101;
        colors.red[v] = v << 16;
        colors.green[v] = v << 8;
        colors.blue[v] = v;
    }
    auto expected = [&](int x, int y) {
        const unsigned char *p = &picture[static_cast<size_t>(y) * pitch + x * src_bytes];
        return c.bpp == 8 ? colors.index[p[0]]
                          : colors.blue[p[0]] | colors.green[p[1]] | colors.red[p[2]];
    };

    // Five spare columns, two spare rows and eight spare bytes per row leave room around the
    // blocks where any stray write would be seen.
    const int sw = w * c.scale + 5, sh = h * c.scale + 2;
    const int spitch = sw * c.surface_bytes + 8;
    std::vector<unsigned char> surface(static_cast<size_t>(spitch) * sh + 16);
    // Rounds up to a 16-byte boundary inside the 16 extra bytes: an address ending in 9 moves on
    // by (16 - 9) % 16 = 7, an aligned one by 0.
    unsigned char *base =
        surface.data() + (16 - reinterpret_cast<std::uintptr_t>(surface.data()) % 16) % 16;
    auto at = [&](int x, int y) {
        return base + static_cast<size_t>(y) * spitch + x * c.surface_bytes;
    };
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) std::memcpy(at(x, y), &untouched, c.surface_bytes);

    PictureConverter converter;
    converter.convert(PictureView{picture.data(), w, h, pitch, c.bpp}, c.rect, c.scale, colors,
                      SurfaceView{base, sw, sh, spitch, c.surface_bytes});

    // Compares only the bytes a surface pixel holds; 4 is special-cased because shifting by 32 is
    // undefined, while 3 gives 0xFFFFFF.
    const std::uint32_t keep = c.surface_bytes == 4 ? 0xFFFFFFFF : (1u << 8 * c.surface_bytes) - 1;
    int wrong = 0;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            // The picture pixel whose block covers (x, y): at scale 3, x = 7 belongs to px = 2;
            // the slack beyond w * scale or h * scale must stay untouched.
            const int px = x / c.scale, py = y / c.scale;
            const bool inside = px >= c.rect.left && px < c.rect.right && py >= c.rect.top &&
                                py < c.rect.bottom && x < w * c.scale && y < h * c.scale;
            std::uint32_t got = 0;
            std::memcpy(&got, at(x, y), c.surface_bytes);
            const std::uint32_t want = (inside ? expected(px, py) : untouched) & keep;
            // Every mismatch is counted, but only the first five are reported.
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "surface (" << x << ", " << y << "): " << std::hex << got
                              << " instead of " << want;
        }
    EXPECT_EQ(wrong, 0);
}

// Covers whole and partial rectangles, scales 1 to 4, and surface pixels of 4, 3 and 2 bytes; {8,
// 4, 4, {5, 1, 6, 2}} turns one pixel into a 4 x 4 block at (20, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, Convert,
    ::testing::Values(ConvertCase{8, 1, 4, {0, 0, 37, 5}}, ConvertCase{8, 1, 4, {3, 1, 34, 4}},
                      ConvertCase{8, 2, 4, {1, 0, 36, 5}}, ConvertCase{8, 3, 4, {0, 2, 37, 3}},
                      ConvertCase{8, 4, 4, {5, 1, 6, 2}}, ConvertCase{24, 1, 4, {2, 0, 37, 5}},
                      ConvertCase{24, 2, 4, {0, 1, 30, 4}}, ConvertCase{8, 1, 3, {1, 1, 36, 5}},
                      ConvertCase{8, 2, 2, {0, 0, 37, 5}}));

} // namespace
