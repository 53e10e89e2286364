/*
 * Drawing text with a stroked font: each character's strokes, scaled by the
 * text size factors, become thin lines in the drawing colour, or lines in
 * the current line style when the text line style is on. Horizontal text
 * runs to the right; any other direction turns the glyphs a quarter turn
 * counter-clockwise and runs upwards. The pen keeps its offset from one
 * character to the next, as the font's strokes expect.
 *
 * Coordinates arrive translated into the current context; clipping is the
 * context's. Characters outside the font are skipped without advancing.
 */
#include "bgistate.h"
#include "strokefont.h"

using bgi::add;
using bgi::stroke::scale;

namespace {

void stroke(int x1, int y1, int x2, int y2) {
    if (__gr_TextLineStyle) {
        __gr_Line.ls_color = __gr_color | __gr_WR;
        GrCustomLine(x1, y1, x2, y2, &__gr_Line);
    } else {
        GrLine(x1, y1, x2, y2, __gr_color);
    }
}

struct Pen {
    bool upwards;
    int mx, dx, my, dy;
    int px = 0, py = 0; // offset from the character's origin; carries over

    // A font point as an offset from the origin: y grows downwards on the
    // screen, and upward text turns the glyph a quarter counter-clockwise.
    void place(int fx, int fy, int &ox, int &oy) const {
        const int across = scale(fx, mx, dx), down = scale(-fy, my, dy);
        ox = upwards ? down : across;
        oy = upwards ? bgi::saturate(-int64_t{across}) : down;
    }

    void draw_char(const unsigned char *word, int x, int y) {
        using bgi::stroke::Op;
        for (;; word += 2) {
            const bgi::stroke::Stroke s = bgi::stroke::decode(word);
            if (s.op == Op::end) return;
            if (s.op == Op::skip) continue;
            int nx, ny;
            place(s.x, s.y, nx, ny);
            if (s.op == Op::draw) stroke(add(x, px), add(y, py), add(x, nx), add(y, ny));
            px = nx;
            py = ny;
        }
    }
};

} // namespace

extern "C" void __gr_text_vec(int *xp, int *yp, int x, int y, int len, const char *s) {
    const __gr_text_ChrInfo *table = __gr_text_fntptr;
    if (!table) return;
    const bool upwards = __gr_text_setting.direction != HORIZ_DIR;
    const int w = __gr_text_Width(len, s), h = __gr_text_Height(len, s);
    const int horiz = __gr_text_setting.horiz, vert = __gr_text_setting.vert;
    if (!upwards) {
        if (horiz == CENTER_TEXT) x = add(x, -(w / 2));
        if (horiz == RIGHT_TEXT) x = bgi::saturate(int64_t{x} - w);
        if (vert == CENTER_TEXT) y = add(y, h / 2);
        if (vert == TOP_TEXT) y = add(y, h);
    } else {
        if (horiz == LEFT_TEXT) x = add(x, h);
        if (horiz == CENTER_TEXT) x = add(x, h / 2);
        if (vert == CENTER_TEXT) y = add(y, w / 2);
        if (vert == TOP_TEXT) y = add(y, w);
    }

    Pen pen{upwards, __gr_text_multx, __gr_text_divx, __gr_text_multy, __gr_text_divy};
    const auto *text = reinterpret_cast<const unsigned char *>(s);
    int ox = x, oy = y;
    for (int i = 0; i < len; ++i) {
        const __gr_text_ChrInfo &c = table[text[i]];
        if (!c.strokes) continue;
        pen.draw_char(c.strokes, ox, oy);
        const int advance = scale(c.width, pen.mx, pen.dx);
        if (upwards)
            oy = bgi::saturate(int64_t{oy} - advance);
        else
            ox = add(ox, advance);
    }
    if (upwards)
        *yp = bgi::saturate(int64_t{*yp} + oy - y);
    else
        *xp = bgi::saturate(int64_t{*xp} + ox - x);
}
