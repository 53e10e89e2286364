/*
 * A key with getch, then a number with scanf, as a game reads "press a key"
 * and then a move: both come from the one input, in order, so the number
 * is there for scanf after the key was taken.
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void) {
    int gdriver = DETECT, gmode, key, n = -1, r;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    key = getch();
    r = scanf("%d", &n);
    closegraph();
    printf("key %c scanf %d n %d\n", key, r, n);
    return 0;
}
