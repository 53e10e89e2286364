// The "Latent Roots & Noise Levels" diagram: the latent roots in percent as
// a line with a square at each root, the noise level of each root as a
// dashed line (or both lines in colour with -c), on a y axis scaled to the
// data by the tick scaler and widened to whole ticks. The first root that
// does not stand above its noise is ringed, and the legend tells how many
// components stand above the noise. Values that are not numbers are left
// out, their neighbours joined; infinite ones are drawn at the box's edge.
#include "pcaview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "graphics.h"

namespace {

constexpr char kTitle[] = "Latent Roots & Noise Levels";
constexpr unsigned short kDashed = 0xF0F0;
// Below the box: its axis labels, the caption, the legend's two lines.
constexpr int kBelowBox = 92;
constexpr int kLeastHeight = 40;
constexpr int kMarker = 2; // half the side of a root's square
constexpr int kRing = 6;   // half the side of the crossing's square
constexpr int kSample = 40;

void diagram_font() {
    settextstyle(font_handle, HORIZ_DIR, 1);
}

// The value range of the y axis: from 0 (or the least value below it) to
// the largest value, both widened to whole ticks.
struct Range {
    double lo = 0, hi = 1;
};

Range value_range() {
    Range r{0, 0};
    for (const float *values : {lam, lnoise})
        for (int i = 0; i < nr; ++i)
            if (std::isfinite(values[i])) {
                r.lo = std::min(r.lo, double{values[i]});
                r.hi = std::max(r.hi, double{values[i]});
            }
    if (r.hi <= r.lo) r.hi = r.lo + 1;
    double ts;
    int type;
    scale1(r.lo, r.hi, &ts, &type);
    return {std::floor(r.lo / ts) * ts, std::ceil(r.hi / ts) * ts};
}

class RootsAndNoise {
  public:
    RootsAndNoise(int X, int Y, int width, int height, Range range)
        : X_(X), Y_(Y), width_(width), height_(height), range_(range) {}

    int x(int i) const { return static_cast<int>(width_ / static_cast<double>(nr - 1) * i + X_); }

    // As the y axis places its ticks; no place for a value that is not a
    // number.
    std::optional<int> y(float value) const {
        if (std::isnan(value)) return std::nullopt;
        const double v = std::clamp(double{value}, range_.lo, range_.hi);
        return static_cast<int>((Y_ + height_) -
                                height_ / (range_.hi - range_.lo) * (v - range_.lo) - 1.0);
    }

    void line(const float *values, bool markers) const {
        std::vector<int> xs, ys;
        for (int i = 0; i < nr; ++i)
            if (const std::optional<int> at = y(values[i])) {
                xs.push_back(x(i));
                ys.push_back(*at);
            }
        for (size_t p = 1; p < xs.size(); ++p) __gr_line(xs[p - 1], ys[p - 1], xs[p], ys[p]);
        if (!markers) return;
        for (size_t p = 0; p < xs.size(); ++p)
            bar(xs[p] - kMarker, ys[p] - kMarker, xs[p] + kMarker, ys[p] + kMarker);
    }

  private:
    int X_, Y_, width_, height_;
    Range range_;
};

// Line colour and pattern of the roots (false) or the noise (true).
void line_style(bool noise) {
    const int colour = !color ? BLACK : noise ? RED : BLUE;
    setcolor(colour);
    setfillstyle(SOLID_FILL, colour);
    setlinestyle(noise && !color ? USERBIT_LINE : SOLID_LINE, kDashed, NORM_WIDTH);
}

void ring(int x, int y) {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(BLACK);
    rectangle(x - kRing, y - kRing, x + kRing, y + kRing);
}

void legend(int maxx, int top, int above) {
    const int h = textheight("M");
    const char *names[] = {"latent root", "noise level"};
    for (int n = 0; n < 2; ++n) {
        const int x = maxx / 6 + (maxx / 2) * n;
        const int y = top + h / 2;
        line_style(n == 1);
        __gr_line(x, y, x + kSample, y);
        if (n == 0)
            bar(x + kSample / 2 - kMarker, y - kMarker, x + kSample / 2 + kMarker, y + kMarker);
        setcolor(BLACK);
        bprint(top, x + kSample + 8, "%s", names[n]);
    }
    char text[48];
    std::snprintf(text, sizeof text, "components above noise: %d", above);
    const int y = top + 3 * h / 2;
    const int x = (maxx - textwidth(text)) / 2;
    ring(x - 2 * kRing - 4, y + h / 2);
    bprint(y, x, "%s", text);
}

} // namespace

int roots_above_noise() {
    int k = 0;
    while (k < nr && lam[k] > lnoise[k]) ++k;
    return k;
}

int plot3(char *fname) {
    diagram_font();
    const int maxx = getmaxx();
    const int maxy = getmaxy();
    const int width = (6 * maxx) / 7;
    const int X = ((maxx - width) * 3) / 4;
    const int Y = maxy / 10;
    const int height = std::max(maxy - Y - kBelowBox, kLeastHeight);

    const int th = textheight(kTitle);
    bprint(0, (maxx - textwidth(kTitle)) / 2, "%s", kTitle);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    centred_line(th, file_line(fname));
    diagram_font();
    // Over the box, clear of the top tick's label at its left.
    bprint(Y - th - 2, X + 4, "%%");
    bprint(Y + height + (3 * th) / 2, (maxx - textwidth("Root No.")) / 2, "Root No.");

    rectangle(X, Y, X + width, Y + height);
    const Range range = value_range();
    draw_x_axes(width, height, X, Y, 0, 1.0, nr);
    draw_y_axes(width, height, X, Y, 0, range.lo, range.hi);

    const RootsAndNoise diagram(X, Y, width, height, range);
    line_style(true);
    diagram.line(lnoise, false);
    line_style(false);
    diagram.line(lam, true);
    const int above = roots_above_noise();
    if (above < nr)
        if (const std::optional<int> y = diagram.y(lam[above])) ring(diagram.x(above), *y);

    legend(maxx, Y + height + 3 * th, above);
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);
    return GrKeyRead();
}
