/*
 * A menu of four entries moved with the arrow keys and chosen with Return,
 * read through a getkey of the program's own, as programs of the time
 * wrote it: getch, and 256 plus the second code for an extended key. It
 * waits for a key with kbhit and paces itself with delay from dos.h, and
 * says which entry was chosen after how many keys.
 */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

#define KEY_UP 328
#define KEY_DOWN 336
#define KEY_ENTER 13
#define KEY_ESC 27

static char *entries[] = {"New game", "Load game", "Options", "Quit"};

int getkey(void) {
    int c = getch();
    if (c == 0) c = 256 + getch();
    return c;
}

static void draw_menu(int chosen) {
    int i;
    for (i = 0; i < 4; i++) {
        setfillstyle(SOLID_FILL, i == chosen ? BLUE : BLACK);
        bar(100, 100 + 30 * i, 300, 125 + 30 * i);
        setcolor(i == chosen ? YELLOW : LIGHTGRAY);
        outtextxy(110, 110 + 30 * i, entries[i]);
    }
}

int main(void) {
    int gdriver = DETECT, gmode, chosen = 0, keys = 0, key;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    do {
        draw_menu(chosen);
        while (!kbhit()) delay(10);
        key = getkey();
        keys++;
        if (key == KEY_UP && chosen > 0) chosen--;
        if (key == KEY_DOWN && chosen < 3) chosen++;
    } while (key != KEY_ENTER && key != KEY_ESC);
    sound(880);
    delay(20);
    nosound();
    closegraph();
    printf("chose %s after %d keys\n", key == KEY_ESC ? "nothing" : entries[chosen], keys);
    return 0;
}
