/*
 * Copies a rectangle of the picture (8 bits through a 256-entry colour
 * table, or 24 bits blue, green, red in memory) into a window surface of
 * 1 to 4 bytes per pixel, each picture pixel becoming a scale x scale block.
 * A row is converted once into a small buffer that stays in the cache and
 * then written to each of its scale rows of the surface with streaming
 * stores, which do not read the surface's lines into the cache first: the
 * surface is written whole and read next by the window system, not by us.
 * The caller clips: the rectangle lies inside the picture and, scaled,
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
