/*
 * The text screen after a game: leave graphics mode, clear the screen,
 * write a coloured score at a place, ask a question and echo the answer,
 * and report where the cursor was. Written to a pipe it gives plain text;
 * on a terminal the cursor and colours move with escape sequences.
 */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gdriver = DETECT, gmode, x, y, answer;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    outtextxy(10, 10, "GAME OVER");
    closegraph();

    clrscr();
    textcolor(YELLOW);
    textbackground(BLUE);
    gotoxy(10, 5);
    cprintf("Score: %d", 42);
    x = wherex();
    y = wherey();
    textcolor(LIGHTGRAY);
    textbackground(BLACK);
    cputs("\r\n");
    putch('>');
    delay(5);
    cputs(" Again? ");
    answer = getche();
    cprintf("\r\nanswer %c, score ended at %d,%d, now at %d,%d\r\n", answer, x, y, wherex(),
            wherey());
    return 0;
}
