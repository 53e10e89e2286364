/*
 * A loading bar: the bar grows in graphics while the percentage is written
 * beside it with gotoxy and printf, as on the old console. The picture is
 * saved at the end, to the file named by the argument.
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(int argc, char **argv) {
    int gdriver = DETECT, gmode, percent;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    rectangle(100, 200, 302, 220);
    setfillstyle(SOLID_FILL, GREEN);
    for (percent = 0; percent <= 100; percent += 25) {
        bar(101, 201, 101 + 2 * percent, 219);
        gotoxy(40, 13);
        printf("%3d%%", percent);
        fflush(stdout);
        delay(1);
    }
    if (argc > 1) GrSaveContextToPng(NULL, argv[1]);
    closegraph();
    printf("\ndone\n");
    return 0;
}
