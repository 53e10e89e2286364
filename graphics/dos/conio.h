/*
 * conio.h - the console calls of old programs: keys, and the 80 x 25 text
 * screen with its window, colours and line art. Keys come from the
 * graphics window or, without one, from standard input, which they share
 * byte by byte with scanf, fgets and getchar; see rir.h for the codes.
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
 * bgi_console(0) in graphics.h keeps all this on the terminal. On the
 * graphics screen, window is only kept for the text screen after
 * closegraph, clreol, insline, delline, textmode and _setcursortype do
 * nothing, and gettext, puttext and movetext give 0.
 *
 * Outside graphics mode the calls act on a text screen that the library
 * keeps, shown on the terminal at its top left (80 x 25 or larger is
 * wanted): cprintf, cputs and putch write at the cursor in the current
 * attribute, wrap at the window's right edge and scroll the window at its
 * bottom; '\n' goes down a row keeping the column, '\r' back to the
 * window's left edge, '\b' a column left, '\a' rings; every other byte is
 * a character. Text and line art are code page 437 bytes and are shown as
 * their Unicode characters (176 as a light shade, 24-27 as arrows, the box
 * drawing set), with this rule: one write (a cputs, a cprintf, a putch)
 * that is wholly well-formed UTF-8 with at least one multi-byte character,
 * and whose two-byte characters are all Latin, Greek or Cyrillic
 * (U+00A0-U+017F, U+0370-U+04FF), is taken as UTF-8, a character to a cell
 * (gettext gives its code page 437 byte, '?' for one the code page lacks);
 * any other write is code page 437, byte by byte, so that 201 187 stays the
 * corners of a double box. Before the first call that places text (clrscr, gotoxy,
 * window, clreol, insline, delline, puttext, movetext, textmode) text goes
 * out at the terminal's cursor, so that a program that only writes coloured
 * lines leaves the rest of the terminal alone. Text written by other means
 * (printf) is not counted in the cursor or the screen copy.
 *
 * Written to a file or a pipe, no escape sequences go out: cprintf, cputs,
 * putch and the echo of getche, cgets and cscanf write their bytes as they
 * are, and the text screen still follows them for wherex, wherey and
 * gettext. In text mode these calls never print an error or end the
 * program. This header is plain C so that old programs in C can include
 * it.
 */
#ifndef RIR_CONIO_H
#define RIR_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* The 16 colours; graphics.h names them too. */
#include "bgicolors.h"
/* inp, outp and the other port calls. */
#include "dosports.h"
#define BLINK 128

enum text_modes { LASTMODE = -1, BW40 = 0, C40, BW80, C80, MONO = 7, C4350 = 64 };

#define _NOCURSOR 0
#define _SOLIDCURSOR 1
#define _NORMALCURSOR 2

/* Coordinates 1-based; the cursor inside the window. */
struct text_info {
    unsigned char winleft;
    unsigned char wintop;
    unsigned char winright;
    unsigned char winbottom;
    unsigned char attribute;
    unsigned char normattr;
    unsigned char currmode;
    unsigned char screenheight;
    unsigned char screenwidth;
    unsigned char curx;
    unsigned char cury;
};

/* Nonzero (the default): text passing the window's bottom scrolls it; 0
 * keeps writing on the bottom row. directvideo is kept and has no effect. */
extern int _wscroll;
extern int directvideo;

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Nonzero when a key is waiting. */
int kbhit(void);
/* The next key, waiting for one; an extended key gives 0 and then its code. */
int getch(void);
/* getch, echoing the character. */
int getche(void);
/* The next getch gives ch (one key at a time): gives ch, or -1 (EOF) when
 * a key pushed back is still waiting. */
int ungetch(int ch);

/* Clears the window in the text background colour; the cursor goes to its
 * top left. */
void clrscr(void);
/* Clears from the cursor to the window's right edge. */
void clreol(void);
/* A blank line at the cursor's row, the rows below moving down. */
void insline(void);
/* The cursor's row goes, the rows below moving up. */
void delline(void);
/* Inside the window; a place outside it is ignored. */
void gotoxy(int x, int y);
int wherex(void);
int wherey(void);
/* Screen coordinates; the cursor goes to the window's top left. Ignored
 * unless it fits the screen. */
void window(int left, int top, int right, int bottom);
void gettextinfo(struct text_info *r);
/* One of the text modes above; the screen is cleared, the window is the
 * whole of it and the attribute normal. */
void textmode(int newmode);
void _setcursortype(int cur_t);

/* Colours of the text that cprintf, cputs and putch write from now on: the
 * foreground is 0-15, plus BLINK; the background 0-7. */
void textcolor(int newcolor);
void textbackground(int newcolor);
/* Foreground in bits 0-3, background in bits 4-6, BLINK in bit 7. */
void textattr(int newattr);
void highvideo(void);
void lowvideo(void);
void normvideo(void);

/* Areas of the screen, in screen coordinates, two bytes a cell (character
 * and attribute), row by row. Nonzero on success, 0 (copying nothing) when
 * an area does not lie on the screen. */
int conio_gettext(int left, int top, int right, int bottom, void *destin);
int puttext(int left, int top, int right, int bottom, void *source);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);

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
/* Reads a line, echoed, with Backspace editing it, into str + 2: str[0]
 * holds the room (the characters read stay below it), str[1] is set to the
 * count. Return ends the line and is echoed as '\r'. Gives str + 2. */
char *cgets(char *str);
/* Formatted like scanf, from keys read and echoed one at a time; the key
 * that ends a field is left for the next getch. EOF at the end of input. */
int cscanf(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(scanf, 1, 2)))
#endif
    ;
/* Writes the prompt and reads up to 8 characters without echo, ending at
 * Return; gives them in a buffer of its own, overwritten by the next call. */
char *conio_getpass(const char *prompt);

#ifdef __cplusplus
}
/* gettext is also the C library's message catalogue call, which C++'s
 * <locale> declares: in C++ the conio one is an overload beside it. */
inline int gettext(int left, int top, int right, int bottom, void *destin) {
    return conio_gettext(left, top, right, bottom, destin);
}
#else
#define gettext conio_gettext
#endif
/* Under its own name in the library, so that a program of the C library's
 * getpass linked with it keeps that one. */
#define getpass conio_getpass

#endif /* RIR_CONIO_H */
