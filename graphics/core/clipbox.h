/*
 * Ordering and clamping of one axis of a rectangle against a context's
 * extent, shared by sub-context creation, sub-context resizing and the clip
 * box so that all three accept and refuse exactly the same rectangles.
 * Internal to the library.
 */
#ifndef RIR_CLIPBOX_H
#define RIR_CLIPBOX_H

#include <algorithm>
#include <cstdint>
#include <utility>

namespace rir {

struct Span {
    int lo, hi;
};

/* Orders the two ends and clamps them to 0..max. False when the span lies
 * wholly outside. The ends are 64-bit so that callers may add an offset to
 * any int without overflow. */
inline bool clamp_span(int64_t a, int64_t b, int max, Span &out) {
    if (a > b) std::swap(a, b);
    if (a > max || b < 0) return false;
    out.lo = static_cast<int>(std::max<int64_t>(a, 0));
    out.hi = static_cast<int>(std::min<int64_t>(b, max));
    return true;
}

} // namespace rir

#endif
