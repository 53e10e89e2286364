/*
 * A text-mode menu that never sets a graphics mode: a blue screen with a
 * double-line frame and a shaded title bar, a window of four entries moved
 * with the arrow keys, the chosen one in yellow on cyan, a two-row window
 * as wide as the screen that scrolls a line for each key, and a box of its
 * own window that pops up below the menu, scrolls its lines and asks for a
 * key, saved and put back with gettext and puttext. Its last lines report
 * what was chosen and what the screen copy held. Built unchanged with the
 * pkg-config line.
 */
#include <conio.h>
#include <stdio.h>
#include <string.h>

#define ENTRIES 4

static const char *entries[ENTRIES] = {"New game", "Load game", "Options", "Quit"};

static void frame(int left, int top, int right, int bottom) {
    int x, y;
    gotoxy(left, top);
    putch(201);
    for (x = left + 1; x < right; x++) putch(205);
    putch(187);
    for (y = top + 1; y < bottom; y++) {
        gotoxy(left, y);
        putch(186);
        gotoxy(right, y);
        putch(186);
    }
    gotoxy(left, bottom);
    putch(200);
    for (x = left + 1; x < right; x++) putch(205);
    putch(188);
}

/* A line at the bottom of the status rows, the one above scrolling away. */
static void status(int keys, int key) {
    window(1, 22, 80, 23);
    textattr(YELLOW + (BLUE << 4));
    gotoxy(1, 2);
    cprintf("\r\nkey %d: %d", keys, key);
    window(1, 1, 80, 25);
}

static void draw_entries(int chosen) {
    int i;
    window(30, 8, 49, 11);
    for (i = 0; i < ENTRIES; i++) {
        gotoxy(1, i + 1);
        textbackground(i == chosen ? CYAN : BLUE);
        textcolor(i == chosen ? YELLOW : WHITE);
        cprintf(" %c %-15s", i == chosen ? 16 : ' ', entries[i]);
        clreol();
    }
    window(1, 1, 80, 25);
}

int main(void) {
    static char saved[24 * 5 * 2], check[24 * 5 * 2];
    struct text_info info;
    int chosen = 0, keys = 0, key, x, i, saved_ok, same;

    _setcursortype(_NOCURSOR);
    textbackground(BLUE);
    textcolor(LIGHTGRAY);
    clrscr();
    textcolor(WHITE);
    frame(28, 6, 51, 13);
    gotoxy(1, 1);
    textbackground(LIGHTGRAY);
    textcolor(BLACK);
    for (x = 0; x < 80; x++) putch(176);
    gotoxy(35, 1);
    cputs(" MAIN MENU ");
    textbackground(BLUE);
    textcolor(LIGHTCYAN);
    gotoxy(3, 24);
    cprintf("%c %c move, Enter chooses", 24, 25);

    do {
        draw_entries(chosen);
        key = getch();
        if (key == 0) {
            key = getch();
            if (key == 72 && chosen > 0) chosen--;
            if (key == 80 && chosen < ENTRIES - 1) chosen++;
        }
        status(++keys, key);
    } while (key != '\r' && key != 27);

    /* A box below the menu whose lines scroll, and the screen back as it
     * was. */
    saved_ok = gettext(28, 15, 51, 19, saved);
    textbackground(RED);
    textcolor(WHITE);
    window(28, 15, 51, 19);
    clrscr();
    for (i = 1; i <= 7; i++) cprintf("\r\nline %d", i);
    cprintf(" %s? (y)", entries[chosen]);
    getch();
    window(1, 1, 80, 25);
    gettextinfo(&info);
    puttext(28, 15, 51, 19, saved);
    gettext(28, 15, 51, 19, check);
    same = memcmp(saved, check, sizeof saved) == 0;

    normvideo();
    _setcursortype(_NORMALCURSOR);
    gotoxy(1, 21);
    cprintf("chose %s, saved %d same %d, corner %d attr %02x, window %d-%d\r\n",
            key == 27 ? "nothing" : entries[chosen], saved_ok, same, (unsigned char)saved[0],
            (unsigned char)saved[1], info.winleft, info.winright);
    return 0;
}
