/*
 * Wide pieces of styled lines. A piece becomes a quadrilateral whose long
 * sides are offset perpendicular to its segment, the larger half of an even
 * width going to the right of the direction of travel as seen on screen (so
 * a box, walked clockwise, grows inwards), and whose ends are mitred with the
 * neighbouring segments' quadrilaterals. The quadrilateral, with the piece's
 * end points as two more corners, is filled by the convex polygon filler.
 * There are no end caps: a wide line ends flush with its end points, and a
 * piece of no length at all is a square dot.
 *
 * Offsets and corners are computed in integers, with products that far-off
 * neighbouring points can make large taken in 128 bits; only the choice among
 * candidate corners compares distances in floating point.
 */
#include "custompoly.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using rir::Direction;
using rir::Point;
using wide = __int128;

struct Vec {
    int64_t x, y;
};

Vec operator+(Point p, Vec v) {
    return {p.x + v.x, p.y + v.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}

wide cross(Vec d, Vec v) {
    return wide(d.x) * v.y - wide(d.y) * v.x;
}
wide magnitude(wide v) {
    return v < 0 ? -v : v;
}

/* q / 2, rounded half away from zero. */
int64_t halve(wide q) {
    return int64_t(q >= 0 ? (q + 1) >> 1 : q >> 1);
}

/* a * b / d rounded the same way as the line clipper; d != 0. */
int64_t scaled(wide a, wide b, wide d) {
    return halve(2 * a * b / d);
}

struct Offsets {
    Vec pos, neg;
};

/* The perpendicular offsets of the two long sides of a piece travelling in
 * `dir`: an integer vector of length close to w1 whose components stand in
 * the ratio minor : major, split into halves. Along the major axis of travel
 * it is b, across it a. */
Offsets side_offsets(Direction dir, int w1) {
    const int64_t adx = std::abs(dir.x), ady = std::abs(dir.y);
    const bool xmajor = adx > ady;
    const int64_t major = xmajor ? adx : ady, minor = xmajor ? ady : adx;
    const wide target = wide(w1) * w1;
    auto across = [&](int64_t a) { return scaled(a, minor, major); };
    auto miss = [&](int64_t a, int64_t b) { return magnitude(wide(a) * a + wide(b) * b - target); };

    /* a*a + b*b grows with a, so the miss falls until it passes w1*w1 and
     * rises after: starting just short of the crossing finds the same pair
     * as counting up from half the width, without w1 / 2 steps. */
    int64_t a = std::max(1, w1 / 2 + w1 % 2);
    const auto guess = int64_t(w1 * (major / std::hypot(double(major), double(minor)))) - 1;
    if (guess > a && wide(guess) * guess + wide(across(guess)) * across(guess) <= target) a = guess;
    int64_t b = across(a);
    for (wide missed = miss(a, b);;) {
        const int64_t b_next = across(a + 1);
        const wide missed_next = miss(a + 1, b_next);
        if (missed_next > missed) break;
        ++a;
        b = b_next;
        missed = missed_next;
    }

    const int64_t cx = xmajor ? b : a, cy = xmajor ? a : b;
    const int sx = dir.y > 0 ? -1 : dir.y < 0 ? 1 : 0;
    const int sy = dir.x > 0 ? 1 : dir.x < 0 ? -1 : 0;
    return {{sx * (cx - cx / 2), sy * (cy - cy / 2)}, {-sx * (cx / 2), -sy * (cy / 2)}};
}

struct Edge {
    Vec from, to;
};

/* Distance of p from the line through `from` in direction d; 0 for d = 0. */
long double distance(Vec d, Vec from, Vec p) {
    const long double length = std::hypot((long double)d.x, (long double)d.y);
    return length == 0 ? 0 : (long double)magnitude(cross(d, p - from)) / length;
}

/* The corner where `first` meets the following `second`. The intersection of
 * the two lines is taken when it lies near the start of `second` and clear of
 * the far ends; otherwise (parallel sides, sharp turns, sides along an axis)
 * the point next to the midpoint of the two corners that lies closest to both
 * lines. Closeness is measured in pixels: a short dash beside a long side
 * would otherwise pull the corner off the short one and notch the joint. */
Vec joint(const Edge &first, const Edge &second) {
    const Vec d1 = first.to - first.from, d2 = second.to - second.from;
    const wide den = cross(d2, d1);
    if (den != 0) {
        const wide num = cross(first.from - second.from, d1);
        if (2 * magnitude(num) < 3 * magnitude(den)) {
            const Vec p{second.from.x + scaled(num, d2.x, den),
                        second.from.y + scaled(num, d2.y, den)};
            if (p.x != first.from.x && p.x != second.to.x && p.y != first.from.y &&
                p.y != second.to.y)
                return p;
        }
    }

    static constexpr int xr[9] = {0, -1, 0, 1, 0, -1, 1, 1, -1};
    static constexpr int yr[9] = {0, 0, 1, 0, -1, 1, 1, -1, -1};
    const Vec mid{halve(wide(first.to.x) + second.from.x), halve(wide(first.to.y) + second.from.y)};
    Vec best = mid;
    long double best_distance = -1;
    for (int i = 0; i < 9; ++i) {
        const Vec candidate{mid.x + xr[i], mid.y + yr[i]};
        const long double sum =
            distance(d1, first.from, candidate) + distance(d2, second.from, candidate);
        if (best_distance < 0 || sum < best_distance) {
            best = candidate;
            best_distance = sum;
            if (sum == 0) break;
        }
    }
    return best;
}

/* Corners far outside any frame are pulled in to a range where the filler's
 * arithmetic is safe; the clip box is always well inside it. */
int coordinate(int64_t v) {
    return int(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30));
}

template <size_t N> void fill(const rir::PolygonWalk &walk, const Vec (&outline)[N]) {
    int corners[N][2];
    for (size_t i = 0; i < N; ++i) {
        corners[i][0] = coordinate(outline[i].x);
        corners[i][1] = coordinate(outline[i].y);
    }
    _GrScanConvexPoly(int(N), corners, walk.filler, walk.arg);
}

} // namespace

void rir::draw_wide_piece(const PolygonWalk &walk, Point start, Point end, Direction dir,
                          const Point *prev, const Point *next) {
    const int w1 = walk.w1;
    if (dir.x == 0 && dir.y == 0) {
        const int64_t lo = -(w1 / 2), hi = w1 - w1 / 2;
        fill(walk,
             {start + Vec{lo, lo}, start + Vec{hi, lo}, start + Vec{hi, hi}, start + Vec{lo, hi}});
        return;
    }
    const Offsets o = side_offsets(dir, w1);
    const Edge pos{start + o.pos, end + o.pos}, neg{start + o.neg, end + o.neg};
    Vec start_pos = pos.from, end_pos = pos.to, end_neg = neg.to, start_neg = neg.from;
    if (prev != nullptr && !(*prev == start)) {
        const Offsets p =
            side_offsets({int64_t(start.x) - prev->x, int64_t(start.y) - prev->y}, w1);
        start_pos = joint({*prev + p.pos, start + p.pos}, pos);
        start_neg = joint({*prev + p.neg, start + p.neg}, neg);
    }
    if (next != nullptr && !(*next == end)) {
        const Offsets n = side_offsets({int64_t(next->x) - end.x, int64_t(next->y) - end.y}, w1);
        end_pos = joint(pos, {end + n.pos, *next + n.pos});
        end_neg = joint(neg, {end + n.neg, *next + n.neg});
    }
    /* The halves of an offset with one odd and one even component do not
     * meet on the line's end point, which would leave the end pixels of the
     * thin line outside the quadrilateral; the end points join the outline
     * as corners of their own so the wide line always covers the thin one. */
    fill(walk, {start_pos, end_pos, end + Vec{0, 0}, end_neg, start_neg, start + Vec{0, 0}});
}
