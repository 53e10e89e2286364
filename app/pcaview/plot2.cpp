// The "COMPONENT LOADINGS >.45 or <-.45" diagram: three boxes stacked, one
// per component from pcbase on, with a bar for every variable whose loading
// lies beyond +-0.45 (upwards above the band that stands for -0.45 ... 0.45,
// downwards below it). Up and Down scroll through the components, redrawing
// the page; the keys that go on, save or end are returned, and pcbase is
// back at the -p start then.
//
// Components are never read beyond the matrix: the start is kept within
// the file's components (with a warning when -p asked for more), and with
// fewer than three variables the boxes of components that do not exist
// stay empty.
//
// A file that names its variables has each bar's name in the bar's column,
// on the other side of the band (the half of the column that the bar
// leaves empty), starting at the band, with the grid left out behind it.
#include "pcaview.h"

#include <algorithm>
#include <optional>

#include "graphics.h"

namespace {

constexpr char kTitle[] = "COMPONENT LOADINGS >.45 or <-.45";
constexpr int kKeyDown = 0x150;
constexpr int kKeyUp = 0x148;
constexpr int kNameGap = 2;

void diagram_font() {
    settextstyle(font_handle, HORIZ_DIR, 1);
}

void clear_page(int maxx, int maxy) {
    setfillstyle(SOLID_FILL, __gr_White());
    __gr_bar(0, 0, maxx, maxy);
}

// Keys that end the diagram: Space, Escape, Backspace, Return, 'S' and 's'.
bool ends_diagram(int key) {
    return key == ' ' || key == 27 || key == 8 || key == 13 || (key & 0xFFDF) == 'S';
}

class LoadingsDiagram {
  public:
    explicit LoadingsDiagram(char *fname) : fname_(fname) {
        width_ = (6 * maxx_) / 7;
        height_ = (3 * maxy_) / 4;
        const int H = height_ / 3;
        names_ = fit_names(width_ / nr, H / 2 - H / 20 - kNameGap);
    }

    const NameLabels &names() const { return names_; }

    void draw_pass() {
        const int stp = width_ / nr;
        width_ = nr * stp;
        const int H = height_ / 3;
        height_ = 3 * H;
        const int H2 = H + 20;
        const int X = ((maxx_ - width_) * 6) / 7;
        const int off = H / 20;

        const int th = textheight(kTitle);
        bprint(0, (maxx_ - textwidth(kTitle)) / 2, "%s", kTitle);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        centred_line(th, file_line(fname_));
        diagram_font();
        bprint(height_ + 87, (maxx_ - textwidth("Root No.")) / 2, "Root No.");
        const int h = textheight("Variable");
        bprint(height_ + h + 87, (maxx_ - textwidth("Variable")) / 2, "Variable");

        for (int b = 0; b < 3; ++b) rectangle(X, 25 + b * H2, X + width_, H + 25 + b * H2);
        setlinestyle(DOTTED_LINE, 0xAAAA, NORM_WIDTH);
        for (int b = 0; b < 3; ++b) draw_x_axes(width_, H, X, 25 + b * H2, 0, 0.5, nr + 0.5);
        for (int b = 0; b < 3; ++b) {
            const int y1 = 25 + b * H2 + H / 2 - off;
            const int y2 = y1 + 2 * off;
            __gr_line(X, y2, X + width_, y2);
            __gr_line(X, y1, X + width_, y1);
        }

        setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        const int th1 = textheight("PC1");
        for (int b = 0; b < 3; ++b) {
            const int c = pcbase + b;
            if (c >= nr) break;
            const int y1 = 25 + b * H2 + H / 2 - off;
            const int y2 = y1 + 2 * off;
            bprint(y1 + off - th1 / 2, X - 40, "PC%d", c + 1);
            for (int i = 0; i < nr; ++i) {
                const std::optional<int> top = bar_top(loa[i][c], y1, y2, H);
                if (!top) continue;
                const int left = X + i * stp;
                const bool up = loa[i][c] > 0;
                bar3d(left, *top, left + stp - 1, up ? y1 : y2, 0, 0);
                if (names_.drawn())
                    names_.draw_over_grid(i, left + stp / 2, up ? y2 + kNameGap : y1 - kNameGap,
                                          up);
            }
        }
        setcolor(BLACK);
        setlinestyle(SOLID_LINE, 0x8080, NORM_WIDTH);
    }

    void clear() const { clear_page(maxx_, maxy_); }

  private:
    char *fname_;
    const int maxx_ = getmaxx();
    const int maxy_ = getmaxy();
    int width_, height_;
    NameLabels names_;
};

} // namespace

int plot2(char *fname) {
    pcbase = first_component(pcbaseorg, nr);
    if (pcbase != pcbaseorg)
        warning("%s has no component %d to start with: the diagram starts at PC%d\n", fname,
                pcbaseorg + 1, pcbase + 1);
    const int last = std::max(nr - 3, 0);
    LoadingsDiagram diagram(fname);
    names_left_out(fname, diagram.names());
    for (;;) {
        diagram.draw_pass();
        const int key = GrKeyRead();
        if (key == kKeyDown) {
            pcbase = std::min(pcbase + 1, last);
            diagram.clear();
        } else if (key == kKeyUp) {
            pcbase = std::max(pcbase - 1, 0);
            diagram.clear();
        } else if (ends_diagram(key)) {
            pcbase = pcbaseorg;
            return key;
        }
    }
}
