/*
 * The bit-plane RAM frame drivers: one plane of one bit per pixel, or four
 * planes where plane k holds bit k of a 16-colour pixel; the leftmost pixel
 * of a byte is its bit 7. A colour's write rule is split into one byte rule
 * per plane (each constant all zeros or all ones), applied under a bit mask
 * to partial bytes and byte-wise to the whole bytes of a run. The 4-plane
 * layout reads the write operation from two bits only, so operation 4
 * writes and 5 XORs there.
 */
#include "fdrv.h"

using namespace rir::fdrv;

namespace {

using Byte = std::uint8_t;

inline Byte masked(Byte old, Byte mask, const Rule<Byte> &r) {
    return static_cast<Byte>((old & ~mask) | (r.apply(old) & mask));
}

template <int Planes> struct Planar {
    static constexpr GrColor value_mask = (1u << Planes) - 1;
    static constexpr int bits = 1;

    struct Pen {
        Rule<Byte> plane[Planes];
    };

    static unsigned op_of(GrColor c) {
        if constexpr (Planes == 4)
            return (c >> 24) & 3;
        else
            return op_number(c);
    }
    static Byte spread(Byte bits, int k) { return (bits >> k) & 1 ? 0xFF : 0; }

    static Pen pen(GrColor c) {
        const Rule<Byte> r = rule_for<Byte>(op_of(c), static_cast<Byte>(c & value_mask));
        Pen p;
        for (int k = 0; k < Planes; ++k)
            p.plane[k] = {spread(r.keep, k), spread(r.set, k), spread(r.flip, k)};
        return p;
    }
    static bool idle(const Pen &p) {
        for (const Rule<Byte> &r : p.plane)
            if (r.keep != 0xFF || r.set || r.flip) return false;
        return true;
    }

    static GrColor read(const GrFrame &f, int x, int y) {
        const unsigned mask = 0x80u >> (x & 7);
        GrColor v = 0;
        for (int k = 0; k < Planes; ++k)
            if (plane_row(f, k, y)[x >> 3] & mask) v |= 1u << k;
        return v;
    }

    class Cursor {
      public:
        Cursor(const GrFrame &f, int x, int y)
            : frame_(f), offset_(static_cast<std::ptrdiff_t>(y) * f.gf_lineoffset + (x >> 3)),
              mask_(static_cast<Byte>(0x80u >> (x & 7))) {}
        void plot(const Pen &p) const {
            for (int k = 0; k < Planes; ++k) {
                Byte &b = reinterpret_cast<Byte *>(frame_.gf_baseaddr[k])[offset_];
                b = masked(b, mask_, p.plane[k]);
            }
        }
        void right() {
            mask_ >>= 1;
            if (!mask_) {
                mask_ = 0x80;
                ++offset_;
            }
        }
        void down(int step) { offset_ += step * frame_.gf_lineoffset; }

      private:
        const GrFrame &frame_;
        std::ptrdiff_t offset_;
        Byte mask_;
    };

    static void fill_row(const GrFrame &f, int x, int y, int w, const Pen &p) {
        const int first = x >> 3, last = (x + w - 1) >> 3;
        const auto head = static_cast<Byte>(0xFFu >> (x & 7));
        const auto tail = static_cast<Byte>(0xFFu << (7 - ((x + w - 1) & 7)));
        for (int k = 0; k < Planes; ++k) {
            Byte *row = plane_row(f, k, y);
            if (first == last) {
                row[first] = masked(row[first], head & tail, p.plane[k]);
                continue;
            }
            row[first] = masked(row[first], head, p.plane[k]);
            apply_bytes(row + first + 1, static_cast<std::size_t>(last - first - 1), p.plane[k]);
            row[last] = masked(row[last], tail, p.plane[k]);
        }
    }

    static void bitblt(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w, int h,
                       GrColor op) {
        _GR_rblit_14(dst, dx, dy, src, sx, sy, w, h, op, Planes, _GrFrDrvGenericBitBlt);
    }
};

using RAM1 = Planar<1>;
using RAM4 = Planar<4>;

} // namespace

extern "C" {

constinit const GrFrameDriver _GrFrameDriverRAM1 =
    ram_driver<RAM1>(GR_frameRAM1, 1, 1, 0x1000000, RAM1::bitblt,
                     FrameOps<RAM1>::getindexedscanline, _GrFrDrvGenericPutScanline);
constinit const GrFrameDriver _GrFrameDriverRAM4 =
    ram_driver<RAM4>(GR_frameRAM4, 4, 4, 0x1000000, RAM4::bitblt, _GrFrDrvGenericGetIndexedScanline,
                     _GrFrDrvGenericPutScanline);
}
