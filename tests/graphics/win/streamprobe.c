/*
 * A small C program for the tests of keys and stdio sharing standard input:
 * opens graphics mode, says "ready", then does the reads its arguments name,
 * in order, and prints one line for each:
 *   key    GrKeyRead          "key N"
 *   getch  getch              "getch N"
 *   kbhit  kbhit              "kbhit N" (N 0 or 1)
 *   scanf  scanf("%d")        "scanf R N" (R what scanf returned, N -1 if unset)
 *   fgets  fgets of a line    "fgets TEXT" (without its line end; "fgets NULL")
 */
#include <conio.h>
#include <graphics.h>
#include <rir.h>
#include <stdio.h>
#include <string.h>

static void do_read(const char *what) {
    if (strcmp(what, "key") == 0) {
        printf("key %d\n", (int)GrKeyRead());
    } else if (strcmp(what, "getch") == 0) {
        printf("getch %d\n", getch());
    } else if (strcmp(what, "kbhit") == 0) {
        printf("kbhit %d\n", kbhit() != 0);
    } else if (strcmp(what, "scanf") == 0) {
        int n = -1;
        const int r = scanf("%d", &n);
        printf("scanf %d %d\n", r, n);
    } else if (strcmp(what, "fgets") == 0) {
        char line[80];
        if (fgets(line, sizeof line, stdin)) {
            line[strcspn(line, "\n")] = '\0';
            printf("fgets %s\n", line);
        } else {
            printf("fgets NULL\n");
        }
    } else {
        printf("unknown %s\n", what);
    }
    fflush(stdout);
}

int main(int argc, char **argv) {
    int gdriver = DETECT, gmode, i;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (i = 1; i < argc; ++i) do_read(argv[i]);
    closegraph();
    return 0;
}
