// The diagrams' axes: along the bottom and the left edge of a box, labelled
// major ticks with dotted grid lines across the box, then short unlabelled
// minor ticks. The box outline is the caller's. Each axis leaves the line
// style solid once it has drawn a major tick; before that the caller's
// style is in force, and the first tick mark is drawn in it.
#include "pcaview.h"

#include <cstdio>

#include "graphics.h"

namespace {

struct Label {
    char text[32];
    explicit Label(double v) { std::snprintf(text, sizeof text, "%g", v); }
};

int half(int w) {
    return static_cast<int>(static_cast<unsigned>(w) / 2);
}

void dotted_line(int x1, int y1, int x2, int y2) {
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    __gr_line(x1, y1, x2, y2);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void x_axis(int XSize, int YSize, int xoffset, int yoffset, int log_axis, double Min, double Max,
            bool labelled) {
    const AxisTicks ticks = axis_ticks(Min, Max, log_axis);
    const double range = Max - Min;
    const int yb = yoffset + YSize;
    auto x_of = [&](double v) { return static_cast<int>(XSize / range * (v - Min) + xoffset); };

    for (double v : ticks.major) {
        const int x = x_of(v);
        __gr_line(x, yb + 1, x, yb + 6);
        dotted_line(x, yb + 1, x, yb + 1 - YSize);
        if (!labelled) continue;
        const Label label(v);
        outtextxy(x - half(textwidth(label.text)), yb + 7, label.text);
    }
    for (double v : ticks.minor) {
        const int x = x_of(v);
        __gr_line(x, yb + 1, x, yb + 3);
    }
}

} // namespace

void draw_x_axes(int XSize, int YSize, int xoffset, int yoffset, int log_axis, double Min,
                 double Max) {
    x_axis(XSize, YSize, xoffset, yoffset, log_axis, Min, Max, true);
}

void draw_x_ticks(int XSize, int YSize, int xoffset, int yoffset, double Min, double Max) {
    x_axis(XSize, YSize, xoffset, yoffset, 0, Min, Max, false);
}

void draw_y_axes(int XSize, int YSize, int xoffset, int yoffset, int log_axis, double Min,
                 double Max) {
    const AxisTicks ticks = axis_ticks(Min, Max, log_axis);
    const double range = Max - Min;
    const int xa = xoffset - 1;
    auto y_of = [&](double v) {
        return static_cast<int>((yoffset + YSize) - YSize / range * (v - Min) - 1.0);
    };

    // Labels wider than five digits are written sideways.
    int maxwidth = 0;
    for (double v : ticks.major) {
        const int w = textwidth(Label(v).text);
        if (w > maxwidth) maxwidth = w;
    }
    const bool sideways = maxwidth > textwidth("88888");

    for (double v : ticks.major) {
        const int y = y_of(v);
        __gr_line(xa, y, xoffset - 6, y);
        dotted_line(xa, y, xa + XSize, y);
        const Label label(v);
        const int w = textwidth(label.text);
        const int h = textheight(label.text);
        if (sideways) {
            settextstyle(DEFAULT_FONT, VERT_DIR, 0);
            outtextxy(xoffset - 8, y + half(w), label.text);
            settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
        } else {
            outtextxy(xoffset - 8 - w, y - half(h), label.text);
        }
    }
    for (double v : ticks.minor) {
        const int y = y_of(v);
        __gr_line(xa, y, xa - 2, y);
    }
}
