/*
 * The byte blit of the packed layouts: w bytes of each of h rows, each frame
 * with its own row offset. When the destination starts below the source in
 * memory the copy runs backwards (bottom row first, right to left), so an
 * overlapping copy within one frame reads every source byte before it is
 * overwritten. Plain copies are memmove per row; XOR, OR and AND combine
 * byte by byte in the copy's direction; the image operation skips source
 * bytes equal to the low byte of op.
 */
#include "fdrv.h"

#include <cstring>
#include <functional>

using namespace rir::fdrv;

namespace {

using Byte = std::uint8_t;

template <class Combine> void each_byte(Byte *d, const Byte *s, int w, bool forward, Combine f) {
    if (forward)
        for (int i = 0; i < w; ++i) f(d[i], s[i]);
    else
        for (int i = w - 1; i >= 0; --i) f(d[i], s[i]);
}

} // namespace

extern "C" void _GrFrDrvPackedBitBltR2R(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy,
                                        int w, int h, GrColor op) {
    const std::ptrdiff_t dpitch = dst->gf_lineoffset, spitch = src->gf_lineoffset;
    Byte *d = plane_row(*dst, 0, dy) + dx;
    const Byte *s = plane_row(*src, 0, sy) + sx;
    const bool forward = !std::greater<const Byte *>()(d, s);
    int rows = h;
    if (!forward) {
        d += (h - 1) * dpitch;
        s += (h - 1) * spitch;
    }
    const std::ptrdiff_t dstep = forward ? dpitch : -dpitch, sstep = forward ? spitch : -spitch;
    auto next_row = [&] {
        if (--rows == 0) return false;
        d += dstep;
        s += sstep;
        return true;
    };

    if (is_image_op(op)) {
        const auto transparent = static_cast<Byte>(op);
        do
            each_byte(d, s, w, forward, [transparent](Byte &to, Byte from) {
                if (from != transparent) to = from;
            });
        while (next_row());
        return;
    }
    with_op(op_number(op), [&](auto opc) {
        if constexpr (opc == 0) {
            do std::memmove(d, s, static_cast<std::size_t>(w));
            while (next_row());
        } else {
            do
                each_byte(d, s, w, forward,
                          [opc](Byte &to, Byte from) { to = rule_for<Byte>(opc, from).apply(to); });
            while (next_row());
        }
    });
}
