/*
 * The BGI palette over the mode's colour table. Colours 0 … 15 are palette
 * entries, each pointing at one of 64 colours (two bits each of red, green
 * and blue, as rgbRGB from bit 5 down: the low bits are the strong ones);
 * the palette record that getpalette reports says which. setrgbpalette sets
 * any entry of the colour table directly. Modes that pack red, green and
 * blue into the pixel have no colour table, and these calls refuse them.
 *
 * An entry that the program shares through the raster library's colour
 * allocator stays as it is: it belongs to its users.
 */
#include "bgistate.h"

#include <array>

struct palettetype __gr_EGAdef = {16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}};

namespace {

struct palettetype UsrPal = __gr_EGAdef;
/* Entries set to something else than their default colour: only these are
 * loaded again when the defaults come back. */
std::array<bool, MAXCOLORS + 1> changed;

constexpr int palette_colors = 64;

struct Rgb {
    int r, g, b;
};

Rgb palette_rgb(int colour) {
    auto level = [colour](int strong, int weak) {
        return ((colour >> strong) & 1) * 0xAA + ((colour >> weak) & 1) * 0x55;
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

bool has_colour_table() {
    return !GrColorInfo->rgb_mode;
}

/* Palette entries the mode has: 16, or fewer in a mode of fewer colours. */
int palette_entries() {
    return static_cast<int>(std::min<GrColor>(GrColorInfo->color_count, MAXCOLORS + 1));
}

void load_entry(int index, int colour) {
    changed[static_cast<size_t>(index)] = colour != __gr_EGAdef.colors[index];
    const Rgb c = palette_rgb(colour);
    GrSetColor(static_cast<GrColor>(index), c.r, c.g, c.b);
}

/* Checked before anything changes, so that a refused call changes nothing. */
bool usable(int index, int colour) {
    return index >= 0 && index < palette_entries() && colour >= 0 && colour < palette_colors;
}

} // namespace

void bgi::restore_default_palette() {
    UsrPal = __gr_EGAdef;
    if (has_colour_table())
        for (int i = 0; i < palette_entries(); ++i)
            if (changed[i]) load_entry(i, __gr_EGAdef.colors[i]);
    changed.fill(false);
}

extern "C" {

void getpalette(struct palettetype *p) {
    if (bgi::initialised()) *p = UsrPal;
}

struct palettetype *getdefaultpalette(void) {
    return &__gr_EGAdef;
}

void __gr_setpalette(int index, int colour) {
    if (!bgi::initialised()) return;
    if (!has_colour_table() || !usable(index, colour)) {
        __gr_Result = grError;
        return;
    }
    UsrPal.colors[index] = static_cast<signed char>(colour);
    load_entry(index, colour);
}

void setpalette(int index, int colour) {
    __gr_setpalette(index, colour);
}

/* Entries of -1 keep their colour. */
void setallpalette(const struct palettetype *p) {
    if (!bgi::initialised()) return;
    const int n = p ? std::min<int>(p->size, MAXCOLORS + 1) : 0;
    bool ok = p && has_colour_table();
    for (int i = 0; ok && i < n; ++i) ok = p->colors[i] == -1 || usable(i, p->colors[i]);
    if (!ok) {
        __gr_Result = grError;
        return;
    }
    for (int i = 0; i < n; ++i)
        if (p->colors[i] != -1) __gr_setpalette(i, p->colors[i]);
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!bgi::initialised()) return;
    const int entries = static_cast<int>(std::min<GrColor>(GrColorInfo->color_count, 256));
    if (!has_colour_table() || colornum < 0 || colornum >= entries) {
        __gr_Result = grError;
        return;
    }
    GrSetColor(static_cast<GrColor>(colornum), red, green, blue);
}

int getmaxcolor(void) {
    if (!bgi::initialised()) return -1;
    return static_cast<int>(GrColorInfo->color_count - 1);
}

int getpalettesize(void) {
    if (!bgi::initialised()) return 0;
    return has_colour_table() ? palette_entries() : 0;
}

} // extern "C"
