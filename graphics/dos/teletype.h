/*
 * The text screen drawn on the graphics screen, as the old BIOS teletype
 * drew it: characters in the 8 x 16 built-in font (8 x 8 in modes of 200
 * and 350 lines) at a text cursor of 1-based columns and rows, each glyph
 * painted over its whole cell (set pixels in the text colour, clear ones in
 * colour 0), wrapping at the right edge and scrolling the active page up a
 * row at the bottom. Escape sequences (the colour sequences conio writes to
 * a terminal) are skipped. It works only while it is started (initgraph to
 * closegraph) and not turned off by bgi_console.
 *
 * Bytes are taken on any thread (teletype_write) and kept as a picture of
 * the text screen still to be drawn, of the size of the screen's cells
 * whatever the amount of text; teletype_show draws it on the thread that
 * calls it, the one that draws. The other calls draw what is pending first.
 * Internal to the library.
 */
#ifndef BGI_TELETYPE_H
#define BGI_TELETYPE_H

#include "rir.h"

#include <string_view>

namespace bgi {

/* Drawing is on: a graphics mode is set and the console is wanted. */
bool teletype_on();
/* The cursor goes to 1, 1 and drawing begins or ends. */
void teletype_start();
void teletype_stop();

/* Takes bytes written to the screen; safe on any thread. */
void teletype_write(std::string_view bytes);
/* Draws what was written since the last call. */
void teletype_show();
/* The colour that text written from now on takes (conio's textcolor). */
void teletype_colour(int colour);

/* Positions outside the screen are ignored, as gotoxy ignores them. */
void teletype_goto(int column, int row);
int teletype_column();
int teletype_row();
/* Clears the active page in colour 0; the cursor goes to 1, 1. */
void teletype_clear();
/* Moves a column back (to the end of the row above from column 1) and
 * clears that cell: a line editor's Backspace. */
void teletype_rub_out();

/* The conio text colour (textcolor), which the teletype starts with. */
int text_colour();
/* The colour value that draws BGI colour c (0-15) in the current mode. */
GrColor classic_colour(int c);

} // namespace bgi

#endif
