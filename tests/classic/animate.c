/*
 * A ball bouncing over a grid until a key is pressed, moved the classic
 * way: its picture is taken once with getimage and put with XOR, so that
 * putting it a second time at the same place takes it away again and the
 * grid shows through unharmed. An optional argument stops it after that
 * many frames. At the end it reports the frames drawn, the key and whether
 * the grid came back whole.
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

#define R 10

static void draw_grid(int maxx, int maxy) {
    int x, y;
    setcolor(DARKGRAY);
    for (x = 0; x <= maxx; x += 20) line(x, 0, x, maxy);
    for (y = 0; y <= maxy; y += 20) line(0, y, maxx, y);
}

static unsigned long checksum(int maxx, int maxy) {
    unsigned long sum = 0;
    int x, y;
    for (y = 0; y <= maxy; y += 3)
        for (x = 0; x <= maxx; x += 3) sum = sum * 31 + getpixel(x, y);
    return sum;
}

int main(int argc, char *argv[]) {
    int gdriver = DETECT, gmode = 0, errorcode;
    int maxx, maxy, x, y, dx = 3, dy = 2, key = 0;
    long frame, frames = argc > 1 ? atol(argv[1]) : -1;
    unsigned long grid;
    void *ball;

    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }
    maxx = getmaxx();
    maxy = getmaxy();

    /* Draw the ball once in a corner, take its picture, and take it away. */
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, LIGHTRED);
    fillellipse(R, R, R, R);
    ball = malloc(imagesize(0, 0, 2 * R, 2 * R));
    if (!ball) {
        closegraph();
        printf("Out of memory\n");
        return 1;
    }
    getimage(0, 0, 2 * R, 2 * R, ball);
    putimage(0, 0, ball, XOR_PUT);

    draw_grid(maxx, maxy);
    grid = checksum(maxx, maxy);
    x = maxx / 3;
    y = maxy / 4;
    for (frame = 0; frame != frames && !kbhit(); ++frame) {
        putimage(x, y, ball, XOR_PUT);
        delay(5);
        putimage(x, y, ball, XOR_PUT);
        if (x + dx < 0 || x + dx + 2 * R > maxx) dx = -dx;
        if (y + dy < 0 || y + dy + 2 * R > maxy) dy = -dy;
        x += dx;
        y += dy;
    }
    if (frame != frames) key = getch();

    printf("%ld frames, key %d, grid %s\n", frame, key,
           checksum(maxx, maxy) == grid ? "whole" : "damaged");
    free(ball);
    closegraph();
    return 0;
}
