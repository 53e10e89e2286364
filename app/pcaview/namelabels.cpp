// The variables' names as labels of a row of columns: across when every
// name fits its column, else written upwards - in the diagram font when a
// column is as wide as its line height, in the narrower 8 x 8 font when
// only that fits - each name shortened with a trailing '~' to the room it
// has, so that every column keeps a label. Columns narrower than any line
// height leave no room for a legible name; the numbers stay then.
//
// Every function here leaves the diagram font selected, horizontal.
#include "pcaview.h"

#include <algorithm>
#include <set>
#include <string>

#include "graphics.h"

namespace {

// Two columns' names never touch.
constexpr int kGap = 2;
// A label of fewer characters than this, '~' included, names nothing.
constexpr int kShortest = 2;
constexpr int kNoFont = -1;

void diagram_font() {
    settextstyle(font_handle, HORIZ_DIR, 1);
}

bool fits_across(const std::vector<std::string> &names, int pitch, int room) {
    diagram_font();
    if (textheight("M") > room) return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string &name) {
        return textwidth(name.c_str()) + kGap <= pitch;
    });
}

// The larger font whose lines fit a column upright, selected, or kNoFont.
int upright_font(int pitch) {
    for (const int font : {font_handle, int{DEFAULT_FONT}}) {
        settextstyle(font, HORIZ_DIR, 1);
        if (textheight("M") + kGap <= pitch) return font;
    }
    return kNoFont;
}

std::string shortened(const std::string &name, size_t fits) {
    if (name.size() <= fits) return name;
    return name.substr(0, fits - 1) + '~';
}

} // namespace

NameLabels fit_names(int pitch, int room) {
    NameLabels labels;
    for (const std::string &name : variable_names) labels.text.push_back(utf8_to_cp437(name));
    if (labels.text.empty() || fits_across(labels.text, pitch, room)) {
        labels.font = font_handle;
        return labels;
    }
    labels.font = upright_font(pitch);
    // The built-in fonts are eight pixels a character.
    const int fits = labels.font == kNoFont ? 0 : room / textwidth("M");
    diagram_font();
    if (fits < kShortest) {
        labels.text.clear();
        return labels;
    }
    labels.vertical = true;
    for (std::string &name : labels.text) name = shortened(name, static_cast<size_t>(fits));
    return labels;
}

int NameLabels::reach() const {
    settextstyle(font, vertical ? VERT_DIR : HORIZ_DIR, 1);
    int longest = 0;
    for (const std::string &name : text) {
        const int down = vertical ? textwidth(name.c_str()) : textheight(name.c_str());
        longest = std::max(longest, down);
    }
    diagram_font();
    return longest;
}

NameLabels::Box NameLabels::box(int i, int centre, int edge, bool hangs_down) const {
    settextstyle(font, vertical ? VERT_DIR : HORIZ_DIR, 1);
    const char *name = text[i].c_str();
    const int length = textwidth(name), height = textheight(name);
    const int across = vertical ? height : length;
    const int down = vertical ? length : height;
    const int left = centre - across / 2, top = hangs_down ? edge : edge - down + 1;
    return {left, top, left + across - 1, top + down - 1};
}

void NameLabels::draw(int i, int centre, int edge, bool hangs_down) const {
    const Box b = box(i, centre, edge, hangs_down);
    outtextxy(b.left, b.top, text[i].c_str());
    diagram_font();
}

void NameLabels::draw_over_grid(int i, int centre, int edge, bool hangs_down) const {
    const Box b = box(i, centre, edge, hangs_down);
    fillsettingstype fill;
    getfillsettings(&fill);
    setfillstyle(SOLID_FILL, __gr_White());
    __gr_bar(b.left, b.top, b.right, b.bottom);
    setfillstyle(fill.pattern, fill.color);
    draw(i, centre, edge, hangs_down);
}

bool names_left_out(const char *fname, const NameLabels &labels) {
    if (variable_names.empty() || labels.drawn()) return false;
    // The page's size is the run's, so a file shown again (after a save, or
    // going back to it) would only repeat what was said.
    static std::set<std::string> told;
    if (told.insert(fname).second)
        warning(
            "the names of the %d variables of %s are not drawn, their numbers are: the page has "
            "too little room for them\n",
            nr, fname);
    return true;
}
