/*
 * Whole strings in one frame-driver call: a run of text cells of a font
 * whose glyphs are all eight pixels (one byte a row) wide, left to right,
 * every cell wholly inside the clip box. The string drawing hands such runs
 * here, and the cells it must clip, or that the frame's driver has no run
 * for, to drawbitmap one by one; both give the same pixels.
 * Internal to the library.
 */
#ifndef RIR_TEXTRUN_H
#define RIR_TEXTRUN_H

#include "rirdriver.h"

namespace rir::fdrv {

/* Cell i has its top left pixel at (x + 8 i, y) of the current context's
 * frame and shows the glyph of codes[i], or nothing but the background for
 * a code outside the font; a cell is font->h.height rows high. */
struct TextRun {
    int x, y;
    int cells;
    const unsigned char *codes;
    const GrFont *font;
    GrColor fg, bg;
};

using TextRunFunction = void (*)(const TextRun &run);

/* The whole-string path of a frame driver for these colours, or null when
 * its cells must go through drawbitmap: a driver without one, or a colour
 * that neither writes plainly nor leaves pixels alone. */
TextRunFunction text_run_function(const GrFrameDriver &drv, GrColor fg, GrColor bg);

/* The versions of the 8-bit layout's path; the widest one the processor can
 * run serves. All are here so that each can be checked and timed on a
 * processor that has them. */
void draw_text_run8_sse2(const TextRun &run);
void draw_text_run8_avx2(const TextRun &run);
void draw_text_run8_avx512(const TextRun &run);

} // namespace rir::fdrv

#endif
