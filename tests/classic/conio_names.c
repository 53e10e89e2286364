/*
 * Every name of conio.h, named once: the calls are taken by address (so
 * each must be defined in the library), the constants and struct text_info
 * are used. Built as C89, C99, C11 and C++ with the pkg-config line, with
 * the C library's own unistd.h after it (whose getpass is another), and
 * in C++ with <locale>, which declares the C library's gettext. Prints the
 * count of calls and the constants' values.
 */
#include <conio.h>
#include <stdio.h>
#include <unistd.h>
#ifdef __cplusplus
#include <locale>
#endif

typedef void (*call)(void);

int main(void) {
    static const call calls[] = {
        (call)cgets,     (call)clreol,   (call)clrscr,    (call)cprintf,       (call)cputs,
        (call)cscanf,    (call)delline,  (call)insline,   (call)getch,         (call)getche,
        (call)getpass,   (call)puttext,  (call)movetext,  (call)gettextinfo,   (call)gotoxy,
        (call)highvideo, (call)lowvideo, (call)normvideo, (call)textattr,      (call)textbackground,
        (call)textcolor, (call)textmode, (call)kbhit,     (call)putch,         (call)ungetch,
        (call)wherex,    (call)wherey,   (call)window,    (call)_setcursortype};
    int (*get)(int, int, int, int, void *) = gettext;
    struct text_info info;
    int colours = BLACK + BLUE + GREEN + CYAN + RED + MAGENTA + BROWN + LIGHTGRAY + DARKGRAY +
                  LIGHTBLUE + LIGHTGREEN + LIGHTCYAN + LIGHTRED + LIGHTMAGENTA + YELLOW + WHITE;
    int modes[7];
    modes[0] = BW40;
    modes[1] = C40;
    modes[2] = BW80;
    modes[3] = C80;
    modes[4] = MONO;
    modes[5] = C4350;
    modes[6] = LASTMODE;
    info.winleft = 1;
    info.curx = info.cury = info.screenwidth = info.screenheight = info.currmode = info.normattr =
        info.attribute = info.winbottom = info.winright = info.wintop = 0;
    printf(
        "%d calls and gettext %d, colours %d blink %d, modes %d %d %d %d %d %d %d, cursors %d %d "
        "%d, scroll %d video %d, window from %d\n",
        (int)(sizeof calls / sizeof calls[0]), get != 0, colours, BLINK, modes[0], modes[1],
        modes[2], modes[3], modes[4], modes[5], modes[6], _NOCURSOR, _SOLIDCURSOR, _NORMALCURSOR,
        _wscroll, directvideo, info.winleft);
    return 0;
}
