/*
 * Styled single lines and rectangle outlines in a solid colour: thin or wide,
 * solid or dashed, drawn by the styled-line engine. A box is walked as a
 * closed polygon starting with its left side, upwards from (x1, y2), so the
 * dash pattern runs on round its corners.
 */
#include "rirdriver.h"

void GrCustomLine(int x1, int y1, int x2, int y2, const GrLineSpec *style) {
    const int points[2][2] = {{x1, y1}, {x2, y2}};
    GrFillArg arg;
    arg.color = style->ls_color;
    _GrDrawCustomPolygon(2, points, style, &_GrSolidFiller, arg, 0, 0);
}

void GrCustomBox(int x1, int y1, int x2, int y2, const GrLineSpec *style) {
    const int points[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    GrFillArg arg;
    arg.color = style->ls_color;
    _GrDrawCustomPolygon(4, points, style, &_GrSolidFiller, arg, 1, 0);
}
