/*
 * BGI curved shapes and polygons: circles, arcs and ellipses as outlines,
 * pie slices, sectors, filled ellipses and polygons filled with the fill
 * style and outlined.
 * The core gives the boundary pixels of an arc and fills polygons by the
 * even-odd rule; this module only translates, picks colours and styles, and
 * remembers the last arc for getarccoords.
 *
 * Circles, arcs and pie slices apply the aspect ratio: their vertical radius
 * is the radius times __gr_Xasp / __gr_Yasp. Outlines in the solid one-pixel
 * style set every pixel once (so XOR shows each of them); other styles and
 * thick lines go through the styled-line engine. Radii are limited to
 * GR_MAX_ELLIPSE_RADIUS, which is more than any screen is wide.
 */
#include "bgistate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Points = std::vector<std::array<int, 2>>;

struct arccoordstype last_arc;

/* A centre this far out leaves every point of a shape of the largest radius
 * outside every clip box (modes are at most 32767 pixels a side). */
constexpr int far_away = 1 << 30;

int limited_radius(int64_t r) {
    return static_cast<int>(std::min<int64_t>(r < 0 ? -r : r, GR_MAX_ELLIPSE_RADIUS));
}

/* The vertical radius of a round shape under the aspect ratio. */
int aspect_radius(int r) {
    if (__gr_Yasp == 0) return limited_radius(r);
    return limited_radius(int64_t{r} * __gr_Xasp / __gr_Yasp);
}

bool whole_ellipse(int stangle, int endangle) {
    return int64_t{endangle} - stangle >= 360;
}

/* The arc's pixels in context coordinates; empty when none can be seen.
 * Records the arc for getarccoords. */
Points arc_points(int x, int y, int stangle, int endangle, int rx, int ry) {
    rx = limited_radius(rx);
    ry = limited_radius(ry);
    Points pts(4 * (static_cast<size_t>(rx) + ry + 1));
    auto *raw = reinterpret_cast<int(*)[2]>(pts.data());
    const int count =
        _GrGenerateEllipseArc(rx, ry, stangle, endangle, raw, static_cast<int>(pts.size()));
    pts.resize(std::min(static_cast<size_t>(count), pts.size()));
    last_arc = {x, y, x, y, x, y};
    if (!pts.empty()) {
        // A whole ellipse ends where it starts.
        const auto &end = whole_ellipse(stangle, endangle) ? pts.front() : pts.back();
        last_arc.xstart = bgi::add(x, pts.front()[0]);
        last_arc.ystart = bgi::add(y, pts.front()[1]);
        last_arc.xend = bgi::add(x, end[0]);
        last_arc.yend = bgi::add(y, end[1]);
    }
    const int cx = bgi::to_x(x), cy = bgi::to_y(y);
    if (std::abs(int64_t{cx}) > far_away || std::abs(int64_t{cy}) > far_away) return {};
    for (auto &p : pts) {
        p[0] += cx;
        p[1] += cy;
    }
    return pts;
}

/* A polygon given by a BGI program, translated. */
Points polygon_points(int numpoints, const int *polypoints) {
    Points pts;
    if (numpoints < 1 || !polypoints) return pts;
    pts.resize(static_cast<size_t>(numpoints));
    for (int i = 0; i < numpoints; ++i)
        pts[static_cast<size_t>(i)] = {bgi::to_x(polypoints[2 * i]),
                                       bgi::to_y(polypoints[2 * i + 1])};
    return pts;
}

const int (*raw(const Points &pts))[2] {
    return reinterpret_cast<const int(*)[2]>(pts.data());
}

/* Outline of a point list in the line style; `pixels` says the points are
 * the neighbouring pixels of a curve rather than the corners of a polygon. */
void outline(const Points &pts, bool closed, bool pixels) {
    if (pts.empty()) return;
    const GrColor c = bgi::outline_color();
    if (!bgi::plain_lines()) {
        __gr_Line.ls_color = c;
        if (pts.size() == 1)
            GrCustomLine(pts[0][0], pts[0][1], pts[0][0], pts[0][1], &__gr_Line);
        else
            _GrDrawCustomPolygon(static_cast<int>(pts.size()), raw(pts), &__gr_Line,
                                 &_GrSolidFiller, GrFillArg{c}, closed, 0);
        return;
    }
    if (pixels) {
        for (const auto &p : pts) GrHLine(p[0], p[0], p[1], c);
        return;
    }
    for (size_t i = 1; i < pts.size(); ++i)
        GrLine(pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1], c);
    if (closed || pts.size() == 1) GrLine(pts.back()[0], pts.back()[1], pts[0][0], pts[0][1], c);
}

/* Fills a polygon with the fill style and colour, as bars are filled. */
void fill(const Points &pts) {
    if (pts.empty()) return;
    const int n = static_cast<int>(pts.size());
    if (__gr_fpatno == EMPTY_FILL || __gr_fpatno == SOLID_FILL) {
        GrFillArg arg;
        arg.color = __gr_fpatno == EMPTY_FILL ? __gr_colorbg : __gr_colorfill;
        _GrScanPolygon(n, raw(pts), &_GrSolidFiller, arg);
    } else {
        __gr_fillpattern.bitmap.ps_fgcolor = __gr_colorfill;
        __gr_fillpattern.bitmap.ps_bgcolor = __gr_colorbg;
        GrFillArg arg;
        arg.pattern = &__gr_fillpattern;
        _GrScanPolygon(n, raw(pts), &_GrPatternFiller, arg);
    }
}

} // namespace

extern "C" {

void __gr_ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    if (!bgi::initialised()) return;
    outline(arc_points(x, y, stangle, endangle, xradius, yradius), whole_ellipse(stangle, endangle),
            true);
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    __gr_ellipse(x, y, stangle, endangle, xradius, yradius);
}

void __gr_circle(int x, int y, int radius) {
    __gr_ellipse(x, y, 0, 360, radius, aspect_radius(radius));
}

void circle(int x, int y, int radius) {
    __gr_circle(x, y, radius);
}

void arc(int x, int y, int stangle, int endangle, int radius) {
    __gr_ellipse(x, y, stangle, endangle, radius, aspect_radius(radius));
}

void __gr_sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    if (!bgi::initialised()) return;
    Points pts = arc_points(x, y, stangle, endangle, xradius, yradius);
    if (pts.empty()) return;
    pts.push_back({bgi::to_x(x), bgi::to_y(y)});
    fill(pts);
    outline(pts, true, false);
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
    __gr_sector(x, y, stangle, endangle, xradius, yradius);
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
    __gr_sector(x, y, stangle, endangle, radius, aspect_radius(radius));
}

void fillellipse(int x, int y, int xradius, int yradius) {
    if (!bgi::initialised()) return;
    const Points pts = arc_points(x, y, 0, 360, xradius, yradius);
    fill(pts);
    outline(pts, true, true);
}

void __gr_drawpol(int numpoints, const int *polypoints, int closed) {
    if (!bgi::initialised()) return;
    outline(polygon_points(numpoints, polypoints), closed, false);
}

void __gr_drawpoly(int numpoints, const int *polypoints) {
    __gr_drawpol(numpoints, polypoints, 0);
}

void drawpoly(int numpoints, const int *polypoints) {
    __gr_drawpoly(numpoints, polypoints);
}

void fillpoly(int numpoints, const int *polypoints) {
    if (!bgi::initialised()) return;
    const Points pts = polygon_points(numpoints, polypoints);
    fill(pts);
    outline(pts, true, false);
}

void getarccoords(struct arccoordstype *arccoords) {
    *arccoords = last_arc;
}

} // extern "C"
