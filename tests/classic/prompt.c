/*
 * A prompt and a number read with scanf while the picture is shown, the
 * answer typed into the window and echoed there. The picture is saved
 * after the number was read, to the file named by the argument.
 */
#include <graphics.h>
#include <stdio.h>

int main(int argc, char **argv) {
    int gdriver = DETECT, gmode, n = -1, r;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    circle(320, 300, 100);
    printf("How many? ");
    r = scanf("%d", &n);
    if (argc > 1) GrSaveContextToPng(NULL, argv[1]);
    closegraph();
    printf("scanf %d n %d\n", r, n);
    return 0;
}
