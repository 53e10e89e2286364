/*
 * Line clipping by interpolation, shared by the thin-line operations and the
 * styled-line engine so that both cut a segment at exactly the same pixels.
 * Internal to the library.
 */
#ifndef RIR_CLIP_H
#define RIR_CLIP_H

#include <cstdint>
#include <utility>

namespace rir {

/* a * b / d, halved with rounding half away from zero. The differences of
 * two ints need 33 bits and their doubled product 67, so coordinates far
 * outside the box, even at the ends of the int range, cannot overflow;
 * callers guarantee d != 0. */
inline int64_t clip_interpolate(int64_t a, int64_t b, int64_t d) {
    const __int128 q = 2 * static_cast<__int128>(a) * b / d;
    return static_cast<int64_t>(q >= 0 ? (q + 1) >> 1 : q >> 1);
}

/* Clips the segment (x1, y1)-(x2, y2) to the inclusive box, along x first and
 * then along y; the first point stays the first. Returns false when nothing of
 * the segment is inside. A new test along x after the y pass is not needed:
 * the interpolated x values stay inside for every segment that passed it. */
inline bool clip_line(int &x1, int &y1, int &x2, int &y2, int xlo, int ylo, int xhi, int yhi) {
    auto clip_axis = [](int &a1, int &b1, int &a2, int &b2, int lo, int hi) {
        int *la = &a1, *lb = &b1, *ra = &a2, *rb = &b2;
        if (*la > *ra) {
            std::swap(la, ra);
            std::swap(lb, rb);
        }
        if (*la > hi || *ra < lo) return false;
        /* The moved end lies between the two ends, so it fits an int again. */
        if (*la < lo) {
            *lb = static_cast<int>(
                *lb + clip_interpolate(int64_t{*rb} - *lb, int64_t{lo} - *la, int64_t{*ra} - *la));
            *la = lo;
        }
        if (*ra > hi) {
            *rb = static_cast<int>(
                *rb - clip_interpolate(int64_t{*rb} - *lb, int64_t{*ra} - hi, int64_t{*ra} - *la));
            *ra = hi;
        }
        return true;
    };
    return clip_axis(x1, y1, x2, y2, xlo, xhi) && clip_axis(y1, x1, y2, x2, ylo, yhi);
}

} // namespace rir

#endif
