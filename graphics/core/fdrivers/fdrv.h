/*
 * What the RAM frame drivers share: the write-operation rule, the line walk,
 * the scan-line helpers, and the thirteen operations written once over a
 * pixel layout. A layout only says how to read a pixel, how to change one
 * through a cursor, and how to fill a run of a row; FrameOps builds the rest.
 *
 * Every operation trusts its caller: coordinates lie inside the frame and
 * lengths are at least 1. Drawing acts on the frame of the current context.
 * Internal to the library.
 */
#ifndef RIR_FDRV_H
#define RIR_FDRV_H

#include "rirdriver.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>

extern "C" {
/* The bitblt of the 1- and 4-bit layouts: rows through the temporary buffer,
 * shifted to the destination's bit position, combined with masked ends. The
 * image operation, or no buffer, goes to `fallback`. */
typedef void (*GrBlitFunction)(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w,
                               int h, GrColor op);
void _GR_rblit_14(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                  GrColor op, int planes, GrBlitFunction fallback);
/* dst[j] = (src[j] << 8 | src[j + 1]) >> shift for j < bytes; reads bytes + 1. */
void _GR_shift_scanline(unsigned char *dst, const unsigned char *src, int bytes, int shift);
}

namespace rir::fdrv {

inline GrFrame &current_frame() {
    return _GrContextInfo.current.gc_frame;
}

inline unsigned op_number(GrColor c) {
    return (c >> 24) & 15;
}

inline bool is_image_op(GrColor op) {
    return op_number(op) == 4;
}

inline std::uint8_t *plane_row(const GrFrame &f, int plane, int y) {
    return reinterpret_cast<std::uint8_t *>(f.gf_baseaddr[plane]) +
           static_cast<std::ptrdiff_t>(y) * f.gf_lineoffset;
}

// Every write operation is p' = ((p & keep) | set) ^ flip. Working it out
// once per colour leaves the pixel loops without a switch.
template <class T> struct Rule {
    T keep, set, flip;
    constexpr T apply(T p) const { return static_cast<T>(((p & keep) | set) ^ flip); }
    constexpr bool plain_store() const { return keep == 0 && flip == 0; }
};

// The write operations: 1 XOR, 2 OR, 3 AND; every other number writes.
template <class T> constexpr Rule<T> rule_for(unsigned op, T v) {
    constexpr T all = static_cast<T>(~T{0});
    switch (op) {
    case 1:
        return {all, 0, v};
    case 2:
        return {all, v, 0};
    case 3:
        return {v, 0, 0};
    default:
        return {0, v, 0};
    }
}

// Calls f with the write operation as a compile-time constant, so that a
// loop over varying values (blits) is compiled once per operation.
template <class F> void with_op(unsigned op, F &&f) {
    switch (op) {
    case 1:
        f(std::integral_constant<unsigned, 1>{});
        break;
    case 2:
        f(std::integral_constant<unsigned, 2>{});
        break;
    case 3:
        f(std::integral_constant<unsigned, 3>{});
        break;
    default:
        f(std::integral_constant<unsigned, 0>{});
        break;
    }
}

// For each byte of a bitmap, eight bytes of 0xFF or 0, the first for bit 7
// (as a little-endian word).
inline constexpr auto kByteMasks = [] {
    std::array<std::uint64_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned i = 0; i < 8; ++i)
            if (v & (0x80u >> i)) t[v] |= 0xFFull << (8 * i);
    return t;
}();

// Applies a byte rule to n bytes, eight at a time once the address is
// aligned; a plain store is a memset.
void apply_bytes(std::uint8_t *p, std::size_t n, Rule<std::uint8_t> r);

// Bresenham from the left end: steep when |dx| <= |dy| (a single point and
// the diagonals included), both end points written, every pixel once.
// The cursor never moves past the last pixel.
template <class MakeCursor, class Plot>
void walk_line(int x, int y, int dx, int dy, MakeCursor make, Plot plot) {
    if (dx < 0) {
        x += dx;
        y += dy;
        dx = -dx;
        dy = -dy;
    }
    int step = 1;
    if (dy < 0) {
        step = -1;
        dy = -dy;
    }
    auto c = make(x, y);
    const bool steep = dx <= dy;
    const int major = steep ? dy : dx, minor = steep ? dx : dy;
    int e = major >> 1;
    for (int n = major;; --n) {
        plot(c);
        if (n == 0) break;
        e -= minor;
        const bool diagonal = e < 0;
        if (diagonal) e += major;
        if (steep) {
            if (diagonal) c.right();
            c.down(step);
        } else {
            if (diagonal) c.down(step);
            c.right();
        }
    }
}

// The shared temporary buffer as room for w + 1 colours, filled from `read`
// (column -> colour). With an index array a column is read only when it
// differs from the previous entry's.
template <class Read> GrColor *indexed_scanline(int x, int w, const int *index, Read read) {
    const std::size_t count = static_cast<std::size_t>(w > 0 ? w : 0) + 1;
    auto *buf = static_cast<GrColor *>(_GrTempBufferAlloc_(count * sizeof(GrColor)));
    if (!buf) return nullptr;
    if (!index) {
        for (int i = 0; i < w; ++i) buf[i] = read(x + i);
        return buf;
    }
    int column = 0;
    GrColor value = 0;
    for (int i = 0; i < w; ++i) {
        if (i == 0 || x + index[i] != column) {
            column = x + index[i];
            value = read(column);
        }
        buf[i] = value;
    }
    return buf;
}

// Scan-line values in the colour's operation; with the image operation the
// value in op's low bits is transparent.
template <class Plot> void put_scanline(int w, const GrColor *scl, GrColor op, Plot plot) {
    const GrColor transparent = op ^ GrImageOp, opbits = op & GrColorOpMask;
    for (int i = 0; i < w; ++i)
        if (scl[i] != transparent) plot(i, scl[i] | opbits);
}

// The operations of a driver record over a layout L, which provides:
//   Pen pen(GrColor), bool idle(const Pen &)  - a colour's rule; idle when
//                                              it can change no pixel
//   GrColor read(const GrFrame &, x, y)
//   Cursor(const GrFrame &, x, y) with plot(pen), right(), down(step)
//   fill_row(const GrFrame &, x, y, w, pen)
//   bits: bits of a pixel in one plane
template <class L> struct FrameOps {
    using Pen = typename L::Pen;
    using Cursor = typename L::Cursor;

    static GrColor readpixel(GrFrame *f, int x, int y) { return L::read(*f, x, y); }

    static void drawpixel(int x, int y, GrColor c) {
        Cursor(current_frame(), x, y).plot(L::pen(c));
    }

    static void drawline(int x, int y, int dx, int dy, GrColor c) {
        const GrFrame &f = current_frame();
        const Pen pen = L::pen(c);
        walk_line(
            x, y, dx, dy, [&](int cx, int cy) { return Cursor(f, cx, cy); },
            [&](const Cursor &cur) { cur.plot(pen); });
    }

    static void drawhline(int x, int y, int w, GrColor c) {
        const Pen pen = L::pen(c);
        if (!L::idle(pen)) L::fill_row(current_frame(), x, y, w, pen);
    }

    static void drawvline(int x, int y, int h, GrColor c) {
        const Pen pen = L::pen(c);
        if (L::idle(pen)) return;
        Cursor cur(current_frame(), x, y);
        for (;;) {
            cur.plot(pen);
            if (--h <= 0) break;
            cur.down(1);
        }
    }

    static void drawblock(int x, int y, int w, int h, GrColor c) {
        const Pen pen = L::pen(c);
        if (L::idle(pen)) return;
        const GrFrame &f = current_frame();
        // Rows that follow each other without padding are one run.
        const long long pixels = static_cast<long long>(w) * h;
        if (x == 0 && static_cast<long long>(w) * L::bits == 8LL * f.gf_lineoffset &&
            pixels <= INT_MAX) {
            L::fill_row(f, 0, y, static_cast<int>(pixels), pen);
            return;
        }
        for (int r = 0; r < h; ++r) L::fill_row(f, x, y + r, w, pen);
    }

    // A set bit stands for fg, a clear bit for bg; an idle colour is
    // transparent, which is how text gets a see-through background.
    static void drawbitmap(int x, int y, int w, int h, char *bmp, int pitch, int start, GrColor fg,
                           GrColor bg) {
        const Pen fpen = L::pen(fg), bpen = L::pen(bg);
        const bool fon = !L::idle(fpen), bon = !L::idle(bpen);
        if (!fon && !bon) return;
        const GrFrame &f = current_frame();
        // A layout may draw whole bytes of the image at once for the
        // colours it can (text is written this way); the rest goes pixel by pixel.
        if constexpr (requires { requires L::byte_bitmaps; })
            if (L::draw_bitmap_rows(f, x, y, w, h, bmp, pitch, start, fpen, bpen)) return;
        const auto *row = reinterpret_cast<const std::uint8_t *>(bmp) + (start >> 3);
        for (int r = 0; r < h; ++r, row += pitch) {
            Cursor cur(f, x, y + r);
            const std::uint8_t *bits = row;
            unsigned mask = 0x80u >> (start & 7);
            for (int i = 0;;) {
                const bool set = (*bits & mask) != 0;
                if (set ? fon : bon) cur.plot(set ? fpen : bpen);
                if (++i == w) break;
                cur.right();
                mask >>= 1;
                if (!mask) {
                    mask = 0x80;
                    ++bits;
                }
            }
        }
    }

    static void drawpattern(int x, int y, int w, char patt, GrColor fg, GrColor bg) {
        const Pen fpen = L::pen(fg), bpen = L::pen(bg);
        const auto bits = static_cast<std::uint8_t>(patt);
        Cursor cur(current_frame(), x, y);
        for (int i = 0;;) {
            cur.plot((bits & (0x80u >> (i & 7))) ? fpen : bpen);
            if (++i == w) break;
            cur.right();
        }
    }

    // Read from a copy of the frame record, which the stores into the colour
    // buffer cannot change: the row's address is then worked out once.
    static GrColor *getindexedscanline(GrFrame *f, int x, int y, int w, int *index) {
        const GrFrame frame = *f;
        return indexed_scanline(x, w, index, [&frame, y](int cx) { return L::read(frame, cx, y); });
    }

    static void putscanline(int x, int y, int w, const GrColor *scl, GrColor op) {
        const GrFrame &f = current_frame();
        put_scanline(w, scl, op, [&](int i, GrColor c) { Cursor(f, x + i, y).plot(L::pen(c)); });
    }
};

// A RAM driver record: row_align 4, no init, no video blits.
template <class L>
constexpr GrFrameDriver ram_driver(GrFrameMode mode, int planes, int bpp, std::int32_t max_plane,
                                   GrBlitFunction bitblt,
                                   GrColor *(*getindexedscanline)(GrFrame *, int, int, int, int *),
                                   void (*putscanline)(int, int, int, const GrColor *, GrColor)) {
    using Ops = FrameOps<L>;
    return GrFrameDriver{mode,
                         GR_frameUndef,
                         0,
                         4,
                         planes,
                         bpp,
                         max_plane,
                         nullptr,
                         Ops::readpixel,
                         Ops::drawpixel,
                         Ops::drawline,
                         Ops::drawhline,
                         Ops::drawvline,
                         Ops::drawblock,
                         Ops::drawbitmap,
                         Ops::drawpattern,
                         bitblt,
                         nullptr,
                         nullptr,
                         getindexedscanline,
                         putscanline};
}

} // namespace rir::fdrv

#endif
