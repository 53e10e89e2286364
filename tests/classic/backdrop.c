/*
 * The background colour and the palette as a game of the time used them:
 * setbkcolor colours the empty screen at once while empty places still
 * read 0, the defaults bring black back, and two error messages print side
 * by side. Only graphics.h is included: delay comes from there.
 */
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gdriver = DETECT, gmode, bk, empty, entry0, blue, after, errors;
    struct palettetype pal;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    setcolor(WHITE);
    rectangle(10, 10, 100, 100);
    setbkcolor(BLUE);
    delay(5);
    bk = getbkcolor();
    cleardevice();
    empty = getpixel(50, 50) == 0 && getpixel(getmaxx(), getmaxy()) == 0;
    getpalette(&pal);
    entry0 = pal.colors[0];
    blue = pal.colors[BLUE];

    graphdefaults();
    getpalette(&pal);
    after = pal.colors[0];
    errors = getbkcolor();
    closegraph();
    printf("background %d, empty reads 0: %s, entry 0 %d = entry 1 %d, after defaults %d %d\n", bk,
           empty ? "yes" : "no", entry0, blue, after, errors);
    printf("%s / %s\n", grapherrormsg(grOk), grapherrormsg(grInvalidMode));
    return 0;
}
