/*
 * The blit of the bit-plane layouts. Each plane is copied row by row: the
 * source bytes of a row go into the temporary buffer, are shifted so that
 * the first source pixel sits at the destination's bit position, and are
 * combined into the destination with the write operation, the partial bytes
 * at both ends masked. A whole row is read before it is written, and rows
 * run bottom up when copying downwards within one frame, so overlapping
 * copies come out right. The image operation, and a buffer that cannot be
 * had, go to the caller's pixel-by-pixel fallback.
 */
#include "fdrv.h"

#include <cstring>

using namespace rir::fdrv;

extern "C" void _GR_shift_scanline(unsigned char *dst, const unsigned char *src, int bytes,
                                   int shift) {
    for (int j = 0; j < bytes; ++j)
        dst[j] = static_cast<unsigned char>(((src[j] << 8) | src[j + 1]) >> shift);
}

extern "C" void _GR_rblit_14(GrFrame *dst, int dx, int dy, GrFrame *src, int sx, int sy, int w,
                             int h, GrColor op, int planes, GrBlitFunction fallback) {
    const int sbit = sx & 7, dbit = dx & 7;
    const std::size_t in_bytes = static_cast<std::size_t>((sbit + w + 7) >> 3);
    const std::size_t out_bytes = static_cast<std::size_t>((dbit + w + 7) >> 3);
    // The row buffer: a zero byte, the source bytes, zeros to cover the
    // byte past the end that the shift reads; then the shifted row.
    const std::size_t room = (in_bytes > out_bytes ? in_bytes : out_bytes) + 2;
    auto *buffer = is_image_op(op)
                       ? nullptr
                       : static_cast<std::uint8_t *>(_GrTempBufferAlloc_(room + out_bytes));
    if (!buffer) {
        fallback(dst, dx, dy, src, sx, sy, w, h, op);
        return;
    }
    std::uint8_t *shifted = buffer + room;

    // Source pixel sx must land at bit dbit: shifting left by sbit - dbit
    // takes each byte with its right neighbour, shifting right with its
    // left neighbour (the leading zero byte for the first).
    const int shift = sbit - dbit;
    const std::uint8_t *aligned_from = shift > 0 ? buffer + 1 : buffer;
    const int right_shift = shift > 0 ? 8 - shift : -shift;

    const auto head = static_cast<std::uint8_t>(0xFFu >> dbit);
    const auto tail = static_cast<std::uint8_t>(0xFFu << (7 - ((dx + w - 1) & 7)));
    const bool bottom_up = dst->gf_baseaddr[0] == src->gf_baseaddr[0] && dy > sy;

    with_op(op_number(op), [&](auto opc) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int n = 0; n < h; ++n) {
                const int r = bottom_up ? h - 1 - n : n;
                std::memset(buffer, 0, room);
                std::memcpy(buffer + 1, plane_row(*src, plane, sy + r) + (sx >> 3), in_bytes);
                const std::uint8_t *bits = buffer + 1;
                if (shift != 0) {
                    _GR_shift_scanline(shifted, aligned_from, static_cast<int>(out_bytes),
                                       right_shift);
                    bits = shifted;
                }
                std::uint8_t *to = plane_row(*dst, plane, dy + r) + (dx >> 3);
                for (std::size_t j = 0; j < out_bytes; ++j) {
                    std::uint8_t mask = 0xFF;
                    if (j == 0) mask &= head;
                    if (j + 1 == out_bytes) mask &= tail;
                    const std::uint8_t combined = rule_for<std::uint8_t>(opc, bits[j]).apply(to[j]);
                    to[j] = static_cast<std::uint8_t>((to[j] & ~mask) | (combined & mask));
                }
            }
        }
    });
}
