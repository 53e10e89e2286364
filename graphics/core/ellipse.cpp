/*
 * The boundary pixels of an ellipse or an elliptic arc, by the midpoint rule:
 * one quadrant is computed and mirrored into the other three. The points are
 * given relative to the centre, in screen orientation (y grows downwards),
 * counter-clockwise as seen on the screen starting at three o'clock; every
 * pixel appears once and each point is an 8-neighbour of the one before (and
 * the last of a full ring of the first), so a ring drawn point by point with
 * XOR shows every pixel, and a ring is its own polygon outline.
 *
 * Angles are in degrees and measured on the ellipse's parameter, so that the
 * angle 90 is the top of an ellipse whatever its radii. Radii above
 * GR_MAX_ELLIPSE_RADIUS are taken as that radius; negative ones as their size.
 */
#include "rirdriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using wide = __int128;

struct Pt {
    int x, y;
};

/* The quadrant x >= 0, y >= 0 (y upwards) from (rx, 0) to (0, ry). */
std::vector<Pt> quadrant(int rx, int ry) {
    std::vector<Pt> q;
    const wide a2 = wide(rx) * rx, b2 = wide(ry) * ry;
    int x = 0, y = ry;
    wide dx = 0, dy = 2 * a2 * y;
    // Region 1, slope flatter than -1: scaled by 4 to stay in integers.
    wide p = 4 * b2 - 4 * a2 * ry + a2;
    while (dx < dy) {
        q.push_back({x, y});
        ++x;
        dx += 2 * b2;
        if (p < 0) {
            p += 4 * (dx + b2);
        } else {
            --y;
            dy -= 2 * a2;
            p += 4 * (dx - dy + b2);
        }
    }
    // Region 2: y falls by one each step.
    p = b2 * (2 * wide(x) + 1) * (2 * wide(x) + 1) + 4 * a2 * (wide(y) - 1) * (wide(y) - 1) -
        4 * a2 * b2;
    while (y >= 0) {
        q.push_back({x, y});
        --y;
        dy -= 2 * a2;
        if (p > 0) {
            p += 4 * (a2 - dy);
        } else {
            ++x;
            dx += 2 * b2;
            p += 4 * (dx - dy + a2);
        }
    }
    // Very flat ellipses may stop short of the tip.
    for (int tail = q.back().x + 1; tail <= rx; ++tail) q.push_back({tail, 0});
    std::reverse(q.begin(), q.end());
    return q;
}

/* The whole ring, screen orientation, each pixel once. */
std::vector<Pt> ring(int rx, int ry) {
    const std::vector<Pt> q = quadrant(rx, ry);
    std::vector<Pt> r;
    r.reserve(4 * q.size());
    for (const Pt &p : q) r.push_back({p.x, -p.y});
    for (auto p = q.rbegin(); p != q.rend(); ++p)
        if (p->x != 0) r.push_back({-p->x, -p->y});
    for (const Pt &p : q)
        if (p.y != 0) r.push_back({-p.x, p.y});
    for (auto p = q.rbegin(); p != q.rend(); ++p)
        if (p->x != 0 && p->y != 0) r.push_back({p->x, p->y});
    return r;
}

int radius(int r) {
    const int64_t size = r < 0 ? -int64_t{r} : r;
    return static_cast<int>(std::min<int64_t>(size, GR_MAX_ELLIPSE_RADIUS));
}

int degrees_mod_360(int64_t a) {
    return static_cast<int>(((a % 360) + 360) % 360);
}

} // namespace

int _GrGenerateEllipseArc(int rx, int ry, int start, int end, int (*points)[2], int max) {
    rx = radius(rx);
    ry = radius(ry);
    const std::vector<Pt> full = ring(rx, ry);
    const size_t n = full.size();

    std::vector<char> in(n, 1);
    const int s = degrees_mod_360(start);
    const bool whole = int64_t{end} - start >= 360;
    if (!whole) {
        const int sweep = degrees_mod_360(int64_t{end} - start);
        const double rad = 180 / std::acos(-1.0);
        for (size_t i = 0; i < n; ++i) {
            double a = std::atan2(-double(full[i].y) * std::max(rx, 1),
                                  double(full[i].x) * std::max(ry, 1)) *
                       rad;
            in[i] = std::fmod(a - s + 720.0, 360.0) <= sweep + 1e-9;
        }
    }
    // The arc is one run of the ring; it begins where a selected point follows
    // an unselected one (at three o'clock for the whole ring).
    size_t begin = 0;
    for (size_t i = 0; i < n && !whole; ++i)
        if (in[i] && !in[(i + n - 1) % n]) {
            begin = i;
            break;
        }
    int count = 0;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (begin + k) % n;
        if (!in[i]) {
            if (count > 0) break;
            continue;
        }
        if (count < max) {
            points[count][0] = full[i].x;
            points[count][1] = full[i].y;
        }
        ++count;
    }
    return count;
}
