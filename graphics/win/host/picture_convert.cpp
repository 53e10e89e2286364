/*
 * Picture to window surface conversion (picture_convert.h).
 */
#include "picture_convert.h"

#include <cstring>

// The program thread draws into the picture while the window thread reads
// it, without a lock (the window driver's design: a paint may catch a
// drawing half done, and the paint that the drawing asks for follows).
// ThreadSanitizer is told so here, where the picture is read.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PICTURE_READ __attribute__((no_sanitize("thread")))
#endif
#elif defined(__SANITIZE_THREAD__)
#define PICTURE_READ __attribute__((no_sanitize("thread")))
#endif
#ifndef PICTURE_READ
#define PICTURE_READ
#endif

namespace rir::win {

namespace {

// Four pixels at a time from one load of the picture.
PICTURE_READ void convert_row_8(const unsigned char *src, int n, const std::uint32_t *table,
                                std::uint32_t *out) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, src + i, 4);
        out[i] = table[four & 255];
        out[i + 1] = table[(four >> 8) & 255];
        out[i + 2] = table[(four >> 16) & 255];
        out[i + 3] = table[four >> 24];
    }
    for (; i < n; ++i) out[i] = table[src[i]];
}

PICTURE_READ void convert_row_8_scaled(const unsigned char *src, int n, int scale,
                                       const std::uint32_t *table, std::uint32_t *out) {
    if (scale == 2) {
        for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = table[src[i]];
        return;
    }
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = table[src[i]];
        for (int k = 0; k < scale; ++k) *out++ = v;
    }
}

PICTURE_READ void convert_row_24(const unsigned char *src, int n, int scale, const SurfaceColors &c,
                                 std::uint32_t *out) {
    for (int i = 0; i < n; ++i, src += 3) {
        const std::uint32_t v = c.blue[src[0]] | c.green[src[1]] | c.red[src[2]];
        for (int k = 0; k < scale; ++k) *out++ = v;
    }
}

// Surfaces of fewer bytes per pixel keep the low bytes of each value, as
// the window system lays them out on this (little-endian) machine.
void pack_row(unsigned char *dst, const std::uint32_t *src, int n, int bytes) {
    for (int i = 0; i < n; ++i, dst += bytes) std::memcpy(dst, &src[i], bytes);
}

} // namespace

void PictureConverter::convert(const PictureView &picture, const Rect &r, int scale,
                               const SurfaceColors &colors, const SurfaceView &surface) {
    const int n = r.right - r.left;
    if (n <= 0 || r.bottom <= r.top) return;
    const int out_n = n * scale;
    const int src_bytes = picture.bpp == 8 ? 1 : 3;
    const int bytes = surface.bytes_per_pixel;
    // Straight into the surface when a row of it is all that is written;
    // otherwise once into the buffer and copied to each of the rows.
    const bool direct = picture.bpp == 8 && scale == 1 && bytes == 4;
    if (!direct) row_.resize(static_cast<size_t>(out_n));
    for (int y = r.top; y < r.bottom; ++y) {
        const unsigned char *src =
            picture.pixels + static_cast<size_t>(y) * picture.pitch + r.left * src_bytes;
        auto surface_row = [&](int k) {
            return surface.pixels + static_cast<size_t>(y * scale + k) * surface.pitch +
                   static_cast<size_t>(r.left) * scale * bytes;
        };
        if (direct) {
            convert_row_8(src, n, colors.index, reinterpret_cast<std::uint32_t *>(surface_row(0)));
            continue;
        }
        if (picture.bpp != 8)
            convert_row_24(src, n, scale, colors, row_.data());
        else if (scale == 1)
            convert_row_8(src, n, colors.index, row_.data());
        else
            convert_row_8_scaled(src, n, scale, colors.index, row_.data());
        for (int k = 0; k < scale; ++k) {
            if (bytes == 4)
                std::memcpy(surface_row(k), row_.data(), static_cast<size_t>(out_n) * 4);
            else
                pack_row(surface_row(k), row_.data(), out_n, bytes);
        }
    }
}

} // namespace rir::win
