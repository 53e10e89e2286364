/*
 * The packed RAM frame drivers: one, two, three or four bytes per pixel in a
 * single plane, lowest byte first. The 8-bit layout holds palette indices;
 * the 32-bit layouts keep the colour in the low (32L) or high (32H) 24 bits
 * of the word. The 8-bit row fill is a memset for writes and a word loop for
 * XOR, OR and AND; the wider layouts go pixel by pixel and blit as bytes.
 */
#include "fdrv.h"

#include <bit>
#include <cstring>

using namespace rir::fdrv;

extern "C" const int _GrFDdotable8[4] = {0xFFFF, 0, 0, 0xFF};

namespace {

template <int Bytes, bool HighColor = false> struct Packed {
    using Pixel = std::conditional_t<Bytes == 1, std::uint8_t,
                                     std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>>;
    using Pen = Rule<Pixel>;
    static constexpr int bits = 8 * Bytes;
    // The bits a pixel really stores: 24-bit pixels live in 32-bit values.
    static constexpr Pixel stored = Bytes == 3 ? 0xFFFFFF : static_cast<Pixel>(~Pixel{0});

    static Pixel encode(GrColor c) {
        if constexpr (HighColor)
            return c << 8;
        else
            return static_cast<Pixel>(c & GrColorValueMask & stored);
    }
    static GrColor decode(Pixel p) {
        if constexpr (HighColor)
            return p >> 8;
        else
            return p & GrColorValueMask;
    }

    static Pixel load(const std::uint8_t *a) {
        Pixel p = 0;
        for (int i = 0; i < Bytes; ++i) p |= static_cast<Pixel>(a[i]) << (8 * i);
        return p;
    }
    static void store(std::uint8_t *a, Pixel p) {
        for (int i = 0; i < Bytes; ++i) a[i] = static_cast<std::uint8_t>(p >> (8 * i));
    }
    static std::uint8_t *address(const GrFrame &f, int x, int y) {
        return plane_row(f, 0, y) + static_cast<std::ptrdiff_t>(x) * Bytes;
    }

    static Pen pen(GrColor c) { return rule_for<Pixel>(op_number(c), encode(c)); }
    static bool idle(const Pen &p) {
        return (p.keep & stored) == stored && p.set == 0 && p.flip == 0;
    }
    static GrColor read(const GrFrame &f, int x, int y) { return decode(load(address(f, x, y))); }

    class Cursor {
      public:
        Cursor(const GrFrame &f, int x, int y) : at_(address(f, x, y)), pitch_(f.gf_lineoffset) {}
        void plot(const Pen &p) const { store(at_, p.apply(load(at_))); }
        void right() { at_ += Bytes; }
        void down(int step) { at_ += step * pitch_; }

      private:
        std::uint8_t *at_;
        std::ptrdiff_t pitch_;
    };

    static void fill_row(const GrFrame &f, int x, int y, int w, const Pen &p) {
        std::uint8_t *a = address(f, x, y);
        if constexpr (Bytes == 1) {
            apply_bytes(a, static_cast<std::size_t>(w), p);
        } else if (p.plain_store()) {
            for (int i = 0; i < w; ++i, a += Bytes) store(a, p.set);
        } else {
            for (int i = 0; i < w; ++i, a += Bytes) store(a, p.apply(load(a)));
        }
    }

    // Bitmaps in plain-written colours, the one or both of them idle (a
    // transparent background): eight pixels from each byte of the image
    // through a mask of whole bytes. Other operations are left to the pixel
    // loop (false). Reads only the image bytes that hold the w pixels.
    static constexpr bool byte_bitmaps = Bytes == 1 && std::endian::native == std::endian::little;
    static bool draw_bitmap_rows(const GrFrame &f, int x, int y, int w, int h, const char *bmp,
                                 int pitch, int start, const Pen &fg, const Pen &bg) {
        const bool fon = !idle(fg), bon = !idle(bg);
        if ((fon && !fg.plain_store()) || (bon && !bg.plain_store())) return false;
        constexpr std::uint64_t spread = 0x0101010101010101ull;
        const std::uint64_t fw = fg.set * spread, bw = bg.set * spread;
        std::uint8_t *d = address(f, x, y);
        const auto *row = reinterpret_cast<const std::uint8_t *>(bmp) + (start >> 3);
        const Rows rows{d, f.gf_lineoffset, row, pitch, start & 7, w, h};
        if (fon && bon)
            rows.blend([=](std::uint64_t, std::uint64_t m) { return (fw & m) | (bw & ~m); }, false);
        else if (fon)
            rows.blend([=](std::uint64_t p, std::uint64_t m) { return (p & ~m) | (fw & m); }, true);
        else
            rows.blend([=](std::uint64_t p, std::uint64_t m) { return (p & m) | (bw & ~m); }, true);
        return true;
    }

    // The rows of a bitmap over 8-bit pixels, eight at a time.
    struct Rows {
        std::uint8_t *d;
        std::ptrdiff_t stride;
        const std::uint8_t *row;
        int pitch, bit, w, h;

        template <class Blend> void blend(Blend mix, bool reads) const {
            std::uint8_t *line = d;
            const std::uint8_t *bits = row;
            if (w == 8 && bit == 0) { // the usual unclipped glyph of an 8-pixel font
                for (int r = 0; r < h; ++r, bits += pitch, line += stride) {
                    std::uint64_t p = 0;
                    if (reads) std::memcpy(&p, line, 8);
                    p = mix(p, kByteMasks[*bits]);
                    std::memcpy(line, &p, 8);
                }
                return;
            }
            for (int r = 0; r < h; ++r, bits += pitch, line += stride) {
                for (int i = 0; i < w; i += 8) {
                    const int n = w - i < 8 ? w - i : 8, pos = bit + i, shift = pos & 7;
                    const std::uint8_t *b = bits + (pos >> 3);
                    unsigned v = static_cast<unsigned>(b[0]) << shift;
                    if (shift + n > 8) v |= b[1] >> (8 - shift);
                    const std::uint64_t m = kByteMasks[v & (0xFF00u >> n) & 0xFF];
                    std::uint64_t p = 0;
                    if (n == 8) {
                        if (reads) std::memcpy(&p, line + i, 8);
                        p = mix(p, m);
                        std::memcpy(line + i, &p, 8);
                    } else {
                        if (reads) std::memcpy(&p, line + i, static_cast<std::size_t>(n));
                        p = mix(p, m);
                        std::memcpy(line + i, &p, static_cast<std::size_t>(n));
                    }
                }
            }
        }
    };

    // Pixels are whole bytes, so every operation but the image one is a
    // byte blit over x and w scaled; transparency needs whole pixels.
    static void bitblt(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                       GrColor op) {
        if (is_image_op(op))
            _GrFrDrvGenericBitBlt(dst, dx, dy, src, sx, sy, w, h, op);
        else
            _GrFrDrvPackedBitBltR2R(dst, dx * Bytes, dy, src, sx * Bytes, sy, w * Bytes, h, op);
    }
};

using RAM8 = Packed<1>;
using RAM16 = Packed<2>;
using RAM24 = Packed<3>;
using RAM32L = Packed<4>;
using RAM32H = Packed<4, true>;

} // namespace

namespace rir::fdrv {

namespace {

// Frame memory is bytes; a may_alias word may look at it all the same.
using Word [[gnu::may_alias]] = std::uint64_t;

// The bulk of a XOR, OR or AND fill, built for wider vectors too: the
// processor picks the version at load time.
[[gnu::target_clones("avx2", "default")]] void apply_words(Word *words, std::size_t count,
                                                           Rule<std::uint64_t> r) {
    for (std::size_t i = 0; i < count; ++i) words[i] = r.apply(words[i]);
}

} // namespace

void apply_bytes(std::uint8_t *p, std::size_t n, Rule<std::uint8_t> r) {
    if (r.plain_store()) {
        std::memset(p, r.set, n);
        return;
    }
    for (; n && (reinterpret_cast<std::uintptr_t>(p) & 7); --n, ++p) *p = r.apply(*p);
    constexpr std::uint64_t spread = 0x0101010101010101ull;
    const std::size_t count = n / 8;
    apply_words(reinterpret_cast<Word *>(p), count,
                {r.keep * spread, r.set * spread, r.flip * spread});
    p += count * 8;
    for (n -= count * 8; n; --n, ++p) *p = r.apply(*p);
}

} // namespace rir::fdrv

namespace {

// The wider layouts read and write scan lines pixel by pixel.
template <class L> constexpr GrFrameDriver wide_driver(GrFrameMode mode, std::int32_t max_plane) {
    return ram_driver<L>(mode, 1, L::bits, max_plane, L::bitblt, _GrFrDrvGenericGetIndexedScanline,
                         _GrFrDrvGenericPutScanline);
}

} // namespace

extern "C" {

constinit const GrFrameDriver _GrFrameDriverRAM8 =
    ram_driver<RAM8>(GR_frameRAM8, 1, 8, 0x8000000, _GrFrDrvPackedBitBltR2R,
                     FrameOps<RAM8>::getindexedscanline, FrameOps<RAM8>::putscanline);
constinit const GrFrameDriver _GrFrameDriverRAM16 = wide_driver<RAM16>(GR_frameRAM16, 0x10000000);
constinit const GrFrameDriver _GrFrameDriverRAM24 = wide_driver<RAM24>(GR_frameRAM24, 0x18000000);
constinit const GrFrameDriver _GrFrameDriverRAM32L =
    wide_driver<RAM32L>(GR_frameRAM32L, 0x20000000);
constinit const GrFrameDriver _GrFrameDriverRAM32H =
    wide_driver<RAM32H>(GR_frameRAM32H, 0x20000000);
}
