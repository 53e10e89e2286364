/*
 * conio.h - the console calls that old BGI programs use around graphics
 * mode: pausing, asking for a key, and writing to the text screen. Keys come
 * from the graphics window or, without one, from standard input, which they
 * share byte by byte with scanf, fgets and getchar; see rir.h for the codes.
 *
 * In graphics mode (initgraph to closegraph) the text screen is the graphics
 * screen: what reaches descriptors 1 and 2 is drawn at the text cursor as
 * well as written, in the textcolor colour (light grey at first) in the
 * built-in 8 x 16 font over black cells, wrapping and scrolling; gotoxy,
 * wherex and wherey use that cursor (1-based column and row of 8-pixel
 * cells), clrscr clears the graphics screen. Text is drawn before the next
 * drawing call; gotoxy, wherex, wherey, clrscr, textcolor, getch, kbhit and
 * delay first flush stdout and stderr. In a window, a terminal's stdin reads
 * lines typed into it, echoed there. Outside graphics mode getch and kbhit
 * read the terminal's keys, and getch gives EOF at the end of input.
 * bgi_console(0) in graphics.h keeps all this on the terminal.
 *
 * Outside graphics mode the text-screen calls act on standard output. On a
 * terminal they move the cursor and colour the text with ANSI sequences
 * (which the graphics screen skips); written to a file or a
 * pipe, clrscr, gotoxy, textcolor and textbackground write nothing, and
 * cprintf, cputs, putch and getche write their text plainly. Positions are
 * 1-based (column, row) and are followed as text is written, not asked of
 * the terminal; colours are the 16 of graphics.h, and BLINK adds blinking.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_CONIO_H
#define RIR_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* The 16 colours; graphics.h names them too. */
#include "bgicolors.h"
#define BLINK 128

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Nonzero when a key is waiting. */
int kbhit(void);
/* The next key, waiting for one; an extended key gives 0 and then its code. */
int getch(void);
/* getch, echoing the character. */
int getche(void);

/* Clears the screen in the text background colour; the cursor goes to 1, 1. */
void clrscr(void);
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
/* Colours of the text that cprintf, cputs and putch write from now on. */
void textcolor(int newcolor);
void textbackground(int newcolor);
/* Formatted like printf; gives the number of characters written. */
int cprintf(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
/* Gives the last character written (0 for an empty string). */
int cputs(const char *str);
/* Gives the character written. */
int putch(int c);

#ifdef __cplusplus
}
#endif

#endif /* RIR_CONIO_H */
