/*
 * BGI colour, current position, write mode and lines: the one line worker
 * through which every BGI line goes, rectangles, and the line styles with the user
 * pattern's run lengths. The solid one-pixel style draws with the thin-line
 * operations; every other style goes through the styled-line engine with
 * __gr_Line, whose colour is set just before each call.
 */
#include "bgistate.h"

int __gr_X = 0, __gr_Y = 0;
GrColor __gr_color = 0, __gr_colorbg = 0, __gr_colorfill = 0;
GrColor __gr_WR = 0;
int __gr_lstyle = 0;
GrLineSpec __gr_Line;

namespace {

unsigned short usr_pat;
/* A 16-bit pattern has at most 16 runs; one more for a leading zero "on"
 * and one for the closing zero "off". */
unsigned char user[18];

unsigned char dotted[] = {0, 2, 2, 0};
unsigned char center[] = {0, 3, 4, 3, 6, 0};
unsigned char dashed[] = {0, 3, 5, 3, 5, 0};

struct Dashes {
    int count;
    unsigned char *lengths;
};

/* The run lengths of a user pattern, read from bit 0 upwards: entries at even
 * indexes count set bits, odd ones clear bits. */
Dashes user_dashes(unsigned short pattern) {
    if (pattern == 0xFFFF) return {0, nullptr};
    int i = 0;
    user[0] = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const bool set = (pattern >> bit) & 1;
        if (set == (i % 2 == 0)) {
            ++user[i];
        } else {
            user[++i] = 1;
        }
    }
    int count;
    if (i == 1) {
        count = user[0] != 0 ? 2 : 1;
    } else if (i % 2 == 0) {
        user[i + 1] = 0;
        count = i + 2;
    } else {
        count = i + 1;
    }
    return {count, user};
}

} // namespace

extern "C" {

void setcolor(int c) {
    __gr_color = static_cast<GrColor>(c);
}

int getcolor(void) {
    return static_cast<int>(__gr_color);
}

void moveto(int x, int y) {
    __gr_X = x;
    __gr_Y = y;
}

void moverel(int dx, int dy) {
    __gr_X = bgi::add(__gr_X, dx);
    __gr_Y = bgi::add(__gr_Y, dy);
}

int getx(void) {
    return __gr_X;
}

int gety(void) {
    return __gr_Y;
}

void setwritemode(int mode) {
    if (mode != COPY_PUT && mode != XOR_PUT) {
        __gr_Result = grError;
        return;
    }
    __gr_WR = mode == XOR_PUT ? GrXorOp : GrWriteOp;
}

void __gr_line(int x1, int y1, int x2, int y2) {
    if (!bgi::initialised()) return;
    __gr_X = x2;
    __gr_Y = y2;
    x1 = bgi::to_x(x1);
    y1 = bgi::to_y(y1);
    x2 = bgi::to_x(x2);
    y2 = bgi::to_y(y2);
    if (bgi::plain_lines()) {
        const GrColor c = bgi::outline_color();
        if (y1 == y2)
            GrHLine(x1, x2, y1, c);
        else if (x1 == x2)
            GrVLine(x1, y1, y2, c);
        else
            GrLine(x1, y1, x2, y2, c);
    } else {
        __gr_Line.ls_color = bgi::outline_color();
        GrCustomLine(x1, y1, x2, y2, &__gr_Line);
    }
}

void line(int x1, int y1, int x2, int y2) {
    __gr_line(x1, y1, x2, y2);
}

void lineto(int x, int y) {
    __gr_line(__gr_X, __gr_Y, x, y);
}

void linerel(int dx, int dy) {
    __gr_line(__gr_X, __gr_Y, bgi::add(__gr_X, dx), bgi::add(__gr_Y, dy));
}

void rectangle(int left, int top, int right, int bottom) {
    if (!bgi::initialised()) return;
    left = bgi::to_x(left);
    top = bgi::to_y(top);
    right = bgi::to_x(right);
    bottom = bgi::to_y(bottom);
    if (bgi::plain_lines()) {
        GrBox(left, top, right, bottom, bgi::outline_color());
    } else {
        __gr_Line.ls_color = bgi::outline_color();
        GrCustomBox(left, top, right, bottom, &__gr_Line);
    }
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    if (!bgi::initialised()) return;
    Dashes d;
    switch (style) {
    case SOLID_LINE:
        d = {0, nullptr};
        break;
    case DOTTED_LINE:
        d = {sizeof dotted, dotted};
        break;
    case CENTER_LINE:
        d = {sizeof center, center};
        break;
    case DASHED_LINE:
        d = {sizeof dashed, dashed};
        break;
    case USERBIT_LINE:
        usr_pat = static_cast<unsigned short>(pattern);
        d = user_dashes(usr_pat);
        break;
    default:
        __gr_Result = -11;
        return;
    }
    __gr_Line.ls_dashcount = d.count;
    __gr_Line.ls_dashes = d.lengths;
    __gr_lstyle = style;
    __gr_Line.ls_width = thickness;
}

void getlinesettings(struct linesettingstype *s) {
    if (!bgi::initialised()) return;
    s->linestyle = __gr_lstyle;
    s->upattern = usr_pat;
    s->thickness = __gr_Line.ls_width;
}

} // extern "C"
