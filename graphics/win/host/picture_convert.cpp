/*
 * Picture to window surface conversion (picture_convert.h).
 */
#include "picture_convert.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rir::win {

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

namespace {

PICTURE_READ void convert_row_8(const unsigned char *src, int n, int scale,
                                const std::uint32_t *table, std::uint32_t *out) {
    if (scale == 1) {
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            out[i] = table[src[i]];
            out[i + 1] = table[src[i + 1]];
            out[i + 2] = table[src[i + 2]];
            out[i + 3] = table[src[i + 3]];
        }
        for (; i < n; ++i) out[i] = table[src[i]];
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

// Writes n 32-bit values without reading the destination's cache lines.
void stream_row(std::uint32_t *dst, const std::uint32_t *src, int n) {
#if defined(__SSE2__)
    int i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i)
        _mm_stream_si32(reinterpret_cast<int *>(dst + i), static_cast<int>(src[i]));
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i *>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i)));
    for (; i < n; ++i) _mm_stream_si32(reinterpret_cast<int *>(dst + i), static_cast<int>(src[i]));
#else
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
#endif
}

// The common case, one surface pixel per picture pixel of a palette
// picture: looked up and streamed out four at a time, without the buffer.
PICTURE_READ void stream_row_8(const unsigned char *src, int n, const std::uint32_t *table,
                               std::uint32_t *dst) {
    int i = 0;
#if defined(__SSE2__)
    for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i)
        _mm_stream_si32(reinterpret_cast<int *>(dst + i), static_cast<int>(table[src[i]]));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, src + i, 4);
        const __m128i v = _mm_setr_epi32(
            static_cast<int>(table[four & 255]), static_cast<int>(table[(four >> 8) & 255]),
            static_cast<int>(table[(four >> 16) & 255]), static_cast<int>(table[four >> 24]));
        _mm_stream_si128(reinterpret_cast<__m128i *>(dst + i), v);
    }
#endif
    for (; i < n; ++i) dst[i] = table[src[i]];
}

// Surfaces of fewer bytes per pixel keep the low bytes of each value, as
// the window system lays them out on this (little-endian) machine.
void pack_row(unsigned char *dst, const std::uint32_t *src, int n, int bytes) {
    for (int i = 0; i < n; ++i, dst += bytes) std::memcpy(dst, &src[i], bytes);
}

} // namespace

PICTURE_READ void PictureConverter::convert(const PictureView &picture, const Rect &r, int scale,
                                            const SurfaceColors &colors,
                                            const SurfaceView &surface) {
    const int n = r.right - r.left;
    if (n <= 0 || r.bottom <= r.top) return;
    const int out_n = n * scale;
    row_.resize(static_cast<size_t>(out_n));
    const int src_bytes = picture.bpp == 8 ? 1 : 3;
    const int bytes = surface.bytes_per_pixel;
    for (int y = r.top; y < r.bottom; ++y) {
        const unsigned char *src =
            picture.pixels + static_cast<size_t>(y) * picture.pitch + r.left * src_bytes;
        if (picture.bpp == 8 && scale == 1 && bytes == 4) {
            stream_row_8(src, n, colors.index,
                         reinterpret_cast<std::uint32_t *>(surface.pixels +
                                                           static_cast<size_t>(y) * surface.pitch +
                                                           static_cast<size_t>(r.left) * 4));
            continue;
        }
        if (picture.bpp == 8)
            convert_row_8(src, n, scale, colors.index, row_.data());
        else
            convert_row_24(src, n, scale, colors, row_.data());
        for (int k = 0; k < scale; ++k) {
            unsigned char *dst = surface.pixels +
                                 static_cast<size_t>(y * scale + k) * surface.pitch +
                                 static_cast<size_t>(r.left) * scale * bytes;
            if (bytes == 4)
                stream_row(reinterpret_cast<std::uint32_t *>(dst), row_.data(), out_n);
            else
                pack_row(dst, row_.data(), out_n, bytes);
        }
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace rir::win
