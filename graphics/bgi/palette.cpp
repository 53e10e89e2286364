/*
 * The BGI palette over the mode's colour table. Colours 0 … 15 are palette
 * entries, each pointing at one of 64 colour registers, which start as 64
 * colours (two bits each of red, green and blue, as rgbRGB from bit 5 down:
 * the low bits are the strong ones); the palette record that getpalette
 * reports says which. In a 16-colour mode setrgbpalette sets a register, as
 * on the VGA, and every colour pointing at it shows the change, pixels
 * already drawn included; programs find a colour's register in getpalette's
 * record. In modes of more colours it sets any entry of the colour table
 * directly. Modes that pack red, green and blue into the pixel have no
 * colour table, and these calls refuse them.
 *
 * The background colour works as on the old 16-colour adapters: in a mode
 * with a colour table, setbkcolor(c) points entry 0 at entry c's colour, so
 * the blank screen shows that colour at once while its pixels still read 0
 * (programs test for 0 to find empty places); getbkcolor then gives c. In
 * the packed modes the background colour is simply the colour that clears
 * and empty fills paint.
 *
 * The defaults (graphdefaults, closegraph) give every register and every
 * entry a program changed its colour from the mode set back. An entry that the program
 * shares through the raster library's colour allocator stays as it is: it
 * belongs to its users; so does a cell it allocated there itself.
 */
#include "bgistate.h"
#include "teletype.h"

#include <array>
#include <bitset>

struct palettetype __gr_EGAdef = {16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}};

namespace {

struct palettetype UsrPal = __gr_EGAdef;
constexpr size_t table_entries = 256;
/* Entries that differ from what the mode set gave them: palette entries
 * pointed elsewhere and colour-table entries set here. Only these are
 * loaded again when the defaults come back. */
std::bitset<table_entries> changed;
/* The colour setbkcolor put into entry 0 in a mode with a colour table. */
int shown_background = 0;

constexpr int palette_colors = 64;

struct Rgb {
    int r, g, b;
};

constexpr Rgb palette_rgb(int colour) {
    auto level = [colour](int strong, int weak) {
        return ((colour >> strong) & 1) * 0xAA + ((colour >> weak) & 1) * 0x55;
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

/* The colour registers of the 16-colour modes; the first 64 are those the
 * palette entries point at. */
constexpr std::array<Rgb, table_entries> default_registers() {
    std::array<Rgb, table_entries> r{};
    for (int i = 0; i < palette_colors; ++i) r[static_cast<size_t>(i)] = palette_rgb(i);
    return r;
}

std::array<Rgb, table_entries> registers = default_registers();

void reset_registers() {
    registers = default_registers();
}

/* The low byte of a component, of which the top 6 bits reach a register:
 * 0xFC is full intensity, and values meant for a 0 … 63 scale stay dark. */
int register_level(int v) {
    const int six = (v & 0xFF) >> 2;
    return six << 2 | six >> 4;
}

bool has_colour_table() {
    return !GrColorInfo->rgb_mode;
}

bool has_registers() {
    return has_colour_table() && GrColorInfo->color_count == MAXCOLORS + 1;
}

/* Palette entries the mode has: 16, or fewer in a mode of fewer colours. */
int palette_entries() {
    return static_cast<int>(std::min<GrColor>(GrColorInfo->color_count, MAXCOLORS + 1));
}

/* Entries of the colour table that setrgbpalette and setbkcolor reach. */
int colour_table_entries() {
    return static_cast<int>(std::min<GrColor>(GrColorInfo->color_count, table_entries));
}

void load_entry(int index, int colour) {
    changed[static_cast<size_t>(index)] = true;
    const Rgb c = registers[static_cast<size_t>(colour)];
    GrSetColor(static_cast<GrColor>(index), c.r, c.g, c.b);
}

void set_register(int n, int red, int green, int blue) {
    registers[static_cast<size_t>(n)] = {register_level(red), register_level(green),
                                         register_level(blue)};
    for (int c = 0; c < palette_entries(); ++c)
        if (UsrPal.colors[c] == n) load_entry(c, n);
}

/* A palette entry gets its default colour; an entry beyond the palette,
 * which the mode set left undefined, is made black and undefined again. */
void restore_entry(int index) {
    if (index <= MAXCOLORS) {
        load_entry(index, __gr_EGAdef.colors[index]);
        return;
    }
    GrSetColor(static_cast<GrColor>(index), 0, 0, 0);
    GrFreeCell(static_cast<GrColor>(index));
}

/* Entry 0 shows entry c's colour; c is a valid entry of the colour table. */
void show_as_background(int c) {
    if (c <= MAXCOLORS) {
        const int colour = c == 0 ? __gr_EGAdef.colors[0] : UsrPal.colors[c];
        UsrPal.colors[0] = static_cast<signed char>(colour);
        load_entry(0, colour);
        return;
    }
    int r = 0, g = 0, b = 0;
    GrQueryColor(static_cast<GrColor>(c), &r, &g, &b);
    GrSetColor(0, r, g, b);
    changed[0] = true;
}

/* Checked before anything changes, so that a refused call changes nothing. */
bool usable(int index, int colour) {
    return index >= 0 && index < palette_entries() && colour >= 0 && colour < palette_colors;
}

} // namespace

/* A table mode draws the palette entry itself; a packed mode the colour
 * that entry has by default. */
GrColor bgi::classic_colour(int c) {
    c &= MAXCOLORS;
    if (has_colour_table()) return static_cast<GrColor>(c);
    const Rgb rgb = palette_rgb(__gr_EGAdef.colors[c]);
    return GrAllocColor(rgb.r, rgb.g, rgb.b);
}

void bgi::restore_default_palette() {
    UsrPal = __gr_EGAdef;
    shown_background = 0;
    reset_registers();
    if (has_colour_table())
        for (int i = 0; i < colour_table_entries(); ++i)
            if (changed[static_cast<size_t>(i)]) restore_entry(i);
    changed.reset();
}

void bgi::forget_palette_changes() {
    UsrPal = __gr_EGAdef;
    shown_background = 0;
    reset_registers();
    changed.reset();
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
    if (has_registers() && colornum >= 0 && colornum < static_cast<int>(registers.size())) {
        set_register(colornum, red, green, blue);
        return;
    }
    if (!has_colour_table() || has_registers() || colornum < 0 ||
        colornum >= colour_table_entries()) {
        __gr_Result = grError;
        return;
    }
    const size_t i = static_cast<size_t>(colornum);
    /* Beyond the palette only entries that were undefined become ours. */
    if (colornum <= MAXCOLORS || !GrColorInfo->table[i].defined) changed[i] = true;
    GrSetColor(static_cast<GrColor>(colornum), red, green, blue);
}

void setbkcolor(int c) {
    __gr_colorbg = static_cast<GrColor>(c);
    shown_background = 0;
    if (!__gr_INIT || !has_colour_table() || c < 0 || c >= colour_table_entries()) return;
    show_as_background(c);
    __gr_colorbg = 0;
    shown_background = c;
}

/* A background colour a program stored itself takes precedence. */
int getbkcolor(void) {
    return __gr_colorbg != 0 ? static_cast<int>(__gr_colorbg) : shown_background;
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
