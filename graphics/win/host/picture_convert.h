/*
 * Copies a rectangle of the picture (8 bits through a 256-entry colour
 * table, or 24 bits blue, green, red in memory) into a window surface of
 * 1 to 4 bytes per pixel, each picture pixel becoming a scale x scale block.
 * Each palette index is looked up in a 256-entry table of surface values.
 * At scale 1 a row goes straight into the surface; at a larger scale it is
 * converted once into a small buffer and copied to each of its rows.
 * Plain stores, not streaming ones: the window system reads the surface
 * right after, and finds it in the cache (measured: a full 1280 x 1024
 * repaint took 15 times a memcpy of the frame so, 25 times with streaming
 * stores). The caller clips: the rectangle lies inside the picture and, scaled,
 * inside the surface.
 */
#ifndef RIR_WIN_PICTURE_CONVERT_H
#define RIR_WIN_PICTURE_CONVERT_H

#include "host.h"

#include <cstdint>
#include <vector>

namespace rir::win {

struct PictureView {
    const unsigned char *pixels = nullptr;
    int width = 0, height = 0, pitch = 0, bpp = 8; // bpp 8 or 24
};

struct SurfaceView {
    unsigned char *pixels = nullptr;
    int width = 0, height = 0, pitch = 0, bytes_per_pixel = 4;
};

// Surface pixel values: of each palette index, and (ORed together) of each
// red, green and blue level of a 24-bit picture.
struct SurfaceColors {
    std::uint32_t index[256] = {};
    std::uint32_t red[256] = {}, green[256] = {}, blue[256] = {};
};

class PictureConverter {
  public:
    void convert(const PictureView &picture, const Rect &r, int scale, const SurfaceColors &colors,
                 const SurfaceView &surface);

  private:
    std::vector<std::uint32_t> row_;
};

} // namespace rir::win

#endif
