/*
 * The styled-line engine: walks the segments of an open or closed point list,
 * clips each against the clip box grown by the line width, carries the dash
 * pattern from segment to segment (so a dash continues round a corner and
 * keeps its phase where the start of a segment is clipped away) and hands the
 * visible pieces to the solid thin line of the filler or to the wide worker.
 *
 * A thin segment's end pixel is also the next segment's start pixel and is
 * drawn by both; callers drawing with XOR see it cancel.
 */
#include "custompoly.h"
#include "clip.h"
#include "dashperiod.h"
#include "mouseguard.h"
#include "vector/displaylist.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

using rir::Point;
using rir::PolygonWalk;

void draw_solid_piece(const PolygonWalk &walk, Point start, Point end, rir::Direction dir,
                      const Point *prev, const Point *next) {
    if (walk.w1 > 0) {
        rir::draw_wide_piece(walk, start, end, dir, prev, next);
        return;
    }
    const GrContext &c = _GrContextInfo.current;
    walk.filler->line(start.x + c.gc_xoffset, start.y + c.gc_yoffset, end.x - start.x,
                      end.y - start.y, walk.arg);
}

/* Walks the pixels of start..end with the Bresenham rule, counting down the
 * dash pattern, and draws each "on" run as one solid piece. Only a dash that
 * begins on the segment's first pixel is mitred with the previous segment and
 * only one that reaches its last pixel with the next: a dash that begins or
 * ends in the middle of a segment has square ends. */
void draw_dashed_segment(PolygonWalk &walk, Point start, Point end, rir::Direction dir,
                         const Point *prev, const Point *next) {
    walk.position %= walk.period;
    int index = 0;
    bool on = true;
    int64_t into = walk.position;
    while (into >= walk.dashes[index]) {
        into -= walk.dashes[index];
        index = (index + 1) % walk.dashcount;
        on = !on;
    }
    int64_t left = walk.dashes[index] - into;

    const int sx = end.x < start.x ? -1 : 1;
    const int sy = end.y < start.y ? -1 : 1;
    const int64_t adx = std::abs(int64_t(end.x) - start.x);
    const int64_t ady = std::abs(int64_t(end.y) - start.y);
    const bool xmajor = adx > ady;
    const int64_t major = xmajor ? adx : ady;
    const int64_t minor = xmajor ? ady : adx;
    int64_t error = major / 2;

    Point p = start, dash_start{}, dash_end{};
    bool have_dash = false, dash_at_vertex = false;
    for (int64_t i = 0; i <= major; ++i) {
        if (on) {
            if (!have_dash) {
                dash_start = p;
                have_dash = true;
                dash_at_vertex = i == 0;
            }
            dash_end = p;
        }
        if (--left == 0) {
            const bool was_on = on;
            do {
                index = (index + 1) % walk.dashcount;
                on = !on;
            } while (walk.dashes[index] == 0);
            left = walk.dashes[index];
            if (was_on && !on) {
                draw_solid_piece(walk, dash_start, dash_end, dir, dash_at_vertex ? prev : nullptr,
                                 nullptr);
                have_dash = false;
            }
        }
        error -= minor;
        if (error < 0) {
            error += major;
            if (xmajor)
                p.y += sy;
            else
                p.x += sx;
        }
        if (xmajor)
            p.x += sx;
        else
            p.y += sy;
    }
    if (on && have_dash)
        draw_solid_piece(walk, dash_start, dash_end, dir, dash_at_vertex ? prev : nullptr, next);
}

/* A clip-box edge moved out by a line width, kept inside the int range. */
int grow(int edge, int by) {
    const int64_t moved = int64_t(edge) + by;
    return int(std::clamp<int64_t>(moved, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

Point point_at(const int points[][2], int i) {
    return {points[i][0], points[i][1]};
}

/* A thin segment is recorded whole, with its dashes and their phase, and its
 * pieces are kept out of the record; wide pieces are recorded as the spans
 * that fill them. */
void record_thin_segment(const PolygonWalk &walk, Point from, Point to) {
    rir::vector::Paint paint = rir::vector::solid(walk.arg.color);
    if (walk.filler != &_GrSolidFiller && !rir::vector::pattern_paint(walk.arg.pattern, paint))
        return;
    const GrContext &c = _GrContextInfo.current;
    rir::vector::add_line(from.x + c.gc_xoffset, from.y + c.gc_yoffset, to.x + c.gc_xoffset,
                          to.y + c.gc_yoffset, paint, walk.dashes, walk.dashcount, walk.position);
}

} // namespace

/* The circle flag marks point lists that approximate arcs; this library
 * draws no arcs, so every point list is walked the same way. */
void _GrDrawCustomPolygon(int n, const int points[][2], const GrLineSpec *style,
                          const GrFiller *filler, GrFillArg arg, int closed, int /*circle*/) {
    if (n < 2) return;
    PolygonWalk walk{};
    walk.w1 = style->ls_width >= 2 ? style->ls_width - 1 : 0;
    walk.filler = filler;
    walk.arg = arg;
    const bool dashed = style->ls_dashes != nullptr && style->ls_dashcount > 0;
    if (dashed) {
        walk.period = rir::dash_period(style->ls_dashes, style->ls_dashcount);
        if (walk.period == 0) return;
        walk.dashcount = style->ls_dashcount;
        walk.dashes = style->ls_dashes;
    }

    int bx1 = points[0][0], by1 = points[0][1], bx2 = bx1, by2 = by1;
    for (int i = 1; i < n; ++i) {
        bx1 = std::min(bx1, points[i][0]);
        bx2 = std::max(bx2, points[i][0]);
        by1 = std::min(by1, points[i][1]);
        by2 = std::max(by2, points[i][1]);
    }
    const GrContext &c = _GrContextInfo.current;
    const int xlo = grow(c.gc_xcliplo, -walk.w1), ylo = grow(c.gc_ycliplo, -walk.w1);
    const int xhi = grow(c.gc_xcliphi, walk.w1), yhi = grow(c.gc_ycliphi, walk.w1);
    if (bx1 > xhi || bx2 < xlo || by1 > yhi || by2 < ylo) return;
    rir::MouseCursorGuard guard(c, std::max(bx1, xlo), std::max(by1, ylo), std::min(bx2, xhi),
                                std::min(by2, yhi));

    if (closed && point_at(points, n - 1) == point_at(points, 0)) --n;
    if (n < 3) closed = 0;

    for (int k = closed ? 0 : 1; k < n; ++k) {
        const Point start = point_at(points, (k - 1 + n) % n);
        const Point end = point_at(points, k);
        const bool has_prev = closed || k >= 2;
        const bool has_next = closed || k + 1 < n;
        const Point prev = has_prev ? point_at(points, (k - 2 + n) % n) : Point{};
        const Point next = has_next ? point_at(points, (k + 1) % n) : Point{};
        const rir::Direction dir{int64_t(end.x) - start.x, int64_t(end.y) - start.y};

        const int64_t adx = std::abs(int64_t(end.x) - start.x);
        const int64_t ady = std::abs(int64_t(end.y) - start.y);
        int64_t length = std::max(adx, ady);
        Point from = start, to = end;
        if (!rir::clip_line(from.x, from.y, to.x, to.y, xlo, ylo, xhi, yhi)) {
            walk.position += length;
            continue;
        }
        const int64_t cut =
            adx > ady ? std::abs(int64_t(from.x) - start.x) : std::abs(int64_t(from.y) - start.y);
        walk.position += cut;
        length -= cut;
        /* A joint at a clipped-off end lies outside the grown box; mitring
         * with it would bend the visible piece towards a corner nobody sees. */
        const Point *joint_prev = has_prev && from == start ? &prev : nullptr;
        const Point *joint_next = has_next && to == end ? &next : nullptr;
        const bool recorded = walk.w1 == 0 && rir::vector::capturing();
        if (recorded) record_thin_segment(walk, from, to);
        std::optional<rir::vector::Quiet> quiet;
        if (recorded) quiet.emplace();
        if (dashed)
            draw_dashed_segment(walk, from, to, dir, joint_prev, joint_next);
        else
            draw_solid_piece(walk, from, to, dir, joint_prev, joint_next);
        walk.position += length;
    }
}
