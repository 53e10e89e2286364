/*
 * A program that keeps count of the graphics library's memory through its
 * own _graphgetmem and _graphfreemem, and registers the linked-in driver
 * and font before initgraph, as programs that shipped as one file did.
 */
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned taken, given_back, calls;

void *_graphgetmem(unsigned size) {
    ++calls;
    taken += size;
    return malloc(size);
}

void _graphfreemem(void *ptr, unsigned size) {
    ++calls;
    given_back += size;
    free(ptr);
}

int main(void) {
    int gdriver = DETECT, gmode = 0, driver, font;
    driver = registerbgidriver(EGAVGA_driver);
    font = registerbgifont(sansserif_font);
    setgraphbufsize(8192);
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) return 1;
    settextstyle(font, HORIZ_DIR, 1);
    outtextxy(10, 10, "linked");
    closegraph();
    printf("driver %d, font %d, %u calls, %u taken, %u given back\n", driver, font, calls, taken,
           given_back);
    return 0;
}
