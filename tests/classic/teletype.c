/*
 * Writes text at places on the graphics screen and saves the picture:
 *   teletype out|err PICTURE [COLUMN ROW TEXT]...
 * Each TEXT goes to stdout or stderr after gotoxy(COLUMN, ROW). Text
 * written before initgraph and after closegraph goes to stdout only; the
 * cursor at the end is reported after closegraph.
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
    int gdriver = DETECT, gmode, i, x, y;
    FILE *stream;

    if (argc < 3) return 2;
    printf("before|");
    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    stream = strcmp(argv[1], "err") == 0 ? stderr : stdout;
    for (i = 3; i + 2 < argc; i += 3) {
        gotoxy(atoi(argv[i]), atoi(argv[i + 1]));
        fputs(argv[i + 2], stream);
    }
    x = wherex();
    y = wherey();
    GrSaveContextToPng(NULL, argv[2]);
    closegraph();
    printf("|after|cursor %d,%d\n", x, y);
    return 0;
}
