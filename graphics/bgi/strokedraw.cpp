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
#include "strokefont.h"

namespace {

int scale(int v, int mult, int div) {
    return v * mult / div;
}

void stroke(int x1, int y1, int x2, int y2) {
    if (__gr_TextLineStyle) {
        __gr_Line.ls_color = __gr_color | __gr_WR;
        GrCustomLine(x1, y1, x2, y2, &__gr_Line);
    } else {
        GrLine(x1, y1, x2, y2, __gr_color);
    }
}

// Walks one character's strokes with the pen at `origin + offset`, where
// `place` turns a font point into a screen offset from the origin.
// The pen offset carries over to the next character.
template <typename Place>
void draw_char(const unsigned char *word, int ox, int oy, int &px, int &py, Place place) {
    using bgi::stroke::Op;
    for (;; word += 2) {
        const bgi::stroke::Stroke s = bgi::stroke::decode(word);
        if (s.op == Op::end) return;
        if (s.op == Op::skip) continue;
        int nx, ny;
        place(s.x, s.y, nx, ny);
        if (s.op == Op::draw) stroke(ox + px, oy + py, ox + nx, oy + ny);
        px = nx;
        py = ny;
    }
}

} // namespace

extern "C" void __gr_text_vec(int *xp, int *yp, int x, int y, int len, const char *s) {
    const __gr_text_ChrInfo *table = __gr_text_fntptr;
    if (!table) return;
    const int mx = __gr_text_multx, dx = __gr_text_divx;
    const int my = __gr_text_multy, dy = __gr_text_divy;
    const int w = __gr_text_Width(len, s), h = __gr_text_Height(len, s);
    const int horiz = __gr_text_setting.horiz, vert = __gr_text_setting.vert;
    const auto *text = reinterpret_cast<const unsigned char *>(s);
    int px = 0, py = 0;

    if (__gr_text_setting.direction == 0) {
        if (horiz == 1) x -= w / 2;
        if (horiz == 2) x -= w;
        if (vert == 1) y += h / 2;
        if (vert == 2) y += h;
        const auto place = [&](int fx, int fy, int &ox, int &oy) {
            ox = scale(fx, mx, dx);
            oy = scale(-fy, my, dy);
        };
        int ox = x;
        for (int i = 0; i < len; ++i) {
            const __gr_text_ChrInfo &c = table[text[i]];
            if (!c.strokes) continue;
            draw_char(c.strokes, ox, y, px, py, place);
            ox += scale(c.width, mx, dx);
        }
        *xp += ox - x;
        return;
    }

    if (horiz == 0) x += h;
    if (horiz == 1) x += h / 2;
    if (vert == 1) y += w / 2;
    if (vert == 2) y += w;
    const auto place = [&](int fx, int fy, int &ox, int &oy) {
        ox = scale(-fy, my, dy);
        oy = scale(-fx, mx, dx);
    };
    int oy = y;
    for (int i = 0; i < len; ++i) {
        const __gr_text_ChrInfo &c = table[text[i]];
        if (!c.strokes) continue;
        draw_char(c.strokes, x, oy, px, py, place);
        oy -= scale(c.width, mx, dx);
    }
    *yp += oy - y;
}
