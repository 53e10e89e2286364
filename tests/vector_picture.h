// Rasterising the SVG and PDF pictures the library writes with the usual
// command-line renderers, and comparing the result with the PNG of the same
// screen. At a zoom of z, raster pixel (x, y) stands for screen pixel
// (x / z, y / z).
//
// Renderers smooth slanted edges; a smoothed pixel still belongs to the
// side it is mostly on, so a pixel counts as matching when each of its
// channels lies within half the scale of the screen's. `exact` counts
// only equal pixels, which smoothing and blurring both break.
#ifndef TESTS_VECTOR_PICTURE_H
#define TESTS_VECTOR_PICTURE_H

#include "graphics/core/png_picture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Writes `png` from an .svg or .pdf file at `zoom` times its natural size.
inline bool rasterise(const std::filesystem::path &vector, const std::filesystem::path &png,
                      int zoom) {
    std::string command;
    if (vector.extension() == ".svg") {
        command = "rsvg-convert -z " + std::to_string(zoom) + " -o '" + png.string() + "' '" +
                  vector.string() + "'";
    } else {
        std::filesystem::path stem = png;
        stem.replace_extension();
        command = "pdftoppm -png -singlefile -r " + std::to_string(72 * zoom) + " '" +
                  vector.string() + "' '" + stem.string() + "'";
    }
    return std::system(command.c_str()) == 0;
}

inline bool well_formed_xml(const std::filesystem::path &file) {
    return std::system(("xmllint --noout '" + file.string() + "'").c_str()) == 0;
}

struct Agreement {
    double near = 0, exact = 0; // shares of the raster's pixels
};

// A rectangle of screen pixels, corners inclusive.
struct ScreenBox {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Over the raster's pixels whose screen pixels lie in `within` and in none
// of `left_out`.
inline Agreement agreement(const Picture &screen, const Picture &raster, int zoom, ScreenBox within,
                           const std::vector<ScreenBox> &left_out) {
    long near = 0, exact = 0, total = 0;
    for (uint32_t y = 0; y < raster.height; ++y) {
        for (uint32_t x = 0; x < raster.width; ++x) {
            const int sx = static_cast<int>(x) / zoom, sy = static_cast<int>(y) / zoom;
            if (!within.holds(sx, sy)) continue;
            bool skipped = false;
            for (const ScreenBox &b : left_out) skipped = skipped || b.holds(sx, sy);
            if (skipped) continue;
            if (sx >= static_cast<int>(screen.width) || sy >= static_cast<int>(screen.height))
                continue;
            const Rgb a = screen.at(sx, sy),
                      b = raster.at(static_cast<int>(x), static_cast<int>(y));
            ++total;
            exact += a == b;
            near +=
                std::abs(a.r - b.r) < 128 && std::abs(a.g - b.g) < 128 && std::abs(a.b - b.b) < 128;
        }
    }
    if (total == 0) return {};
    return {double(near) / total, double(exact) / total};
}

// Over the raster's pixels whose screen pixels lie in [x1, x2] x [y1, y2]
// (the whole screen by default).
inline Agreement agreement(const Picture &screen, const Picture &raster, int zoom, int x1 = 0,
                           int y1 = 0, int x2 = 1 << 30, int y2 = 1 << 30) {
    return agreement(screen, raster, zoom, {x1, y1, x2, y2}, {});
}

#endif
