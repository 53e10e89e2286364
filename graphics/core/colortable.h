/*
 * What the colour-table modules share: the palette loader of the current
 * mode, loading one entry, and rounding a component to the precision of the
 * mode. Internal to the library.
 */
#ifndef RIR_COLORTABLE_H
#define RIR_COLORTABLE_H

#include "rir.h"

namespace rir {

/* The loadcolor operation of the current mode, taken at each colour reset;
 * null when the mode has no palette to load. */
extern void (*color_loader)(int index, int r, int g, int b);

/* Masks the components to the precision of the mode, stores them in the
 * entry and hands them to the display. */
void load_color(int index, int r, int g, int b);

/* Rounds an 8-bit component to the precision of component i (0 red, 1 green,
 * 2 blue); values outside 0..255 are taken as the nearest end. */
unsigned round_component(int c, int i);

} // namespace rir

#endif
