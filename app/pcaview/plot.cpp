// The "Latent Roots & Component Loadings" diagram: in the upper box how far
// each root stands above its noise level (in percent, clamped just beyond
// the box), in the lower box the loadings of every variable on each leading
// component above the noise, one polyline per component told apart by line
// pattern (or by colour with -c), and a legend below. Both boxes are 150
// pixels high whatever the page size; on the smallest pages the lower box
// and the legend are cut off.
//
// A file that names its variables has the names under the lower box in
// place of the variable numbers; names written upwards take the place of
// the axis caption too, and push the legend down as far as the page has
// room for, so that they need less shortening.
#include "pcaview.h"

#include <algorithm>
#include <optional>

#include "graphics.h"

namespace {

constexpr unsigned short sty[6] = {0xFFFF, 0xFFF0, 0xFF00, 0xF0F0, 0xA5A5, 0xCCCC};
constexpr char kTitle[] = "Latent Roots & Component Loadings";
constexpr int kBoxHeight = 150;
constexpr int kLowerBox = 190; // top of the lower box below the upper one's
// Below the upper box's top: where the names under the lower box start,
// where the legend starts, and where it ends.
constexpr int kNamesTop = kLowerBox + kBoxHeight + 7;
constexpr int kLegendTop = 386;
constexpr int kLegendBottom = 430;
constexpr int kNamesGap = 2;

void diagram_font() {
    settextstyle(font_handle, HORIZ_DIR, 1);
}

void default_font() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

// A polyline through the points that have a place on the page: a point
// without one (a value that is not a number) is left out and its
// neighbours are joined. `before_each` runs before every segment.
template <typename PointY, typename BeforeEach>
void polyline(int X, int stp, PointY point_y, BeforeEach before_each) {
    bool started = false;
    for (int i = 0; i < nr; ++i) {
        const std::optional<int> y = point_y(i);
        if (!y) continue;
        const int x = X + i * stp;
        if (!started) moveto(x, *y);
        started = true;
        before_each();
        lineto(x, *y);
    }
}

// A text measured first and placed centred across the page.
void centred(int maxx, int y, const char *text) {
    bprint(y, (maxx - textwidth(text)) / 2, "%s", text);
}

void pattern_legend(int maxx, int Y) {
    for (int i = 0; i < 6; ++i) {
        const int x = maxx / 6 + (maxx / 3) * (i % 3);
        const int y = Y + 390 + 20 * (i / 3);
        setlinestyle(USERBIT_LINE, sty[i], NORM_WIDTH);
        bprint(y - 4, x - 15, "%d", i);
        __gr_line(x, y, x + 100, y);
    }
}

void colour_legend(int maxx, int Y) {
    for (int i = 0; i < 14; ++i) {
        const int x = maxx / 2 - 140 + 20 * i;
        setcolor(BLACK);
        setfillstyle(SOLID_FILL, i + 2);
        bar3d(x, Y + 400, x + 18, Y + 418, 0, 0);
        bprint(Y + 420, x, "%d", i + 1);
    }
}

// The names under the lower box, and how far they push the legend down.
struct VariableNames {
    NameLabels labels;
    int legend_shift = 0;
};

VariableNames variable_labels(int stp, int Y, int maxy) {
    constexpr int room = kLegendTop - kNamesGap - kNamesTop;
    VariableNames names{fit_names(stp, maxy), 0};
    if (!names.labels.vertical) return names;
    const int spare = std::max(maxy - (Y + kLegendBottom), 0);
    names.legend_shift = std::clamp(names.labels.reach() - room, 0, spare);
    names.labels = fit_names(stp, room + names.legend_shift);
    return names;
}

} // namespace

int plot(char *fname) {
    diagram_font();
    const int maxx = getmaxx();
    const int maxy = getmaxy();
    const int pxmax = (6 * maxx) / 7;
    const int stp = pxmax / nr;
    const int width = (nr - 1) * stp;
    const int X = ((maxx - width) * 3) / 4;
    const int Y = maxy / 10;

    rectangle(X, Y, X + width, Y + kBoxHeight);
    rectangle(X, Y + kLowerBox, X + width, Y + kLowerBox + kBoxHeight);
    setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);

    const int th = textheight(kTitle);
    bprint(0, maxx / 2 - 136, "%s", kTitle);
    default_font();
    centred_line(th, file_line(fname));

    diagram_font();
    const char *y_title = "L-Ln(%)";
    bprint(Y - textheight(y_title), X - textwidth(y_title), "%s", y_title);
    const int h_root = textheight("Root No.");
    centred(maxx, Y + kBoxHeight + (3 * h_root) / 2, "Root No.");
    const VariableNames names = variable_labels(stp, Y, maxy);
    const int h_variable = textheight("Variable");
    if (!names.labels.vertical)
        centred(maxx, Y + kLowerBox + kBoxHeight + (3 * h_variable) / 2, "Variable");

    draw_x_axes(width, kBoxHeight, X, Y, 0, 1.0, nr);
    draw_y_axes(width, kBoxHeight, X, Y, 0, -12.5, 37.5);
    if (names.labels.drawn()) {
        draw_x_ticks(width, kBoxHeight, X, Y + kLowerBox, 1.0, nr);
        for (int i = 0; i < nr; ++i) names.labels.draw(i, X + i * stp, Y + kNamesTop, true);
    } else {
        names_left_out(fname, names.labels);
        draw_x_axes(width, kBoxHeight, X, Y + kLowerBox, 0, 1.0, nr);
    }
    draw_y_axes(width, kBoxHeight, X, Y + kLowerBox + 1, 0, -1.0, 1.0);

    polyline(
        X, stp, [&](int i) { return root_y(lam[i], lnoise[i], Y); }, [] {});
    setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);
    for (int k = 0; k < nrn; ++k) {
        polyline(
            X, stp, [&](int i) { return loading_y(loa[i][k], Y); },
            [&] {
                if (color)
                    setcolor(k + 2);
                else
                    setlinestyle(USERBIT_LINE, sty[k % 6], NORM_WIDTH);
            });
    }

    default_font();
    if (color)
        colour_legend(maxx, Y + names.legend_shift);
    else
        pattern_legend(maxx, Y + names.legend_shift);

    diagram_font();
    setcolor(BLACK);
    setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);
    return GrKeyRead();
}
