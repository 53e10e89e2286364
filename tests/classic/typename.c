/*
 * Asks for a name in graphics mode, a character at a time, through a
 * getkey of the program's own that gives a char, as small programs of the
 * time did; Backspace takes a character back and Return ends the name.
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <string.h>

char getkey(void) {
    while (!kbhit())
        ;
    return (char)getch();
}

int main(void) {
    int gdriver = DETECT, gmode;
    char name[40], c;
    int n = 0;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    outtextxy(10, 10, "Your name:");
    name[0] = '\0';
    while ((c = getkey()) != '\r') {
        if (c == '\b') {
            if (n > 0) name[--n] = '\0';
        } else if (n < 39) {
            name[n++] = c;
            name[n] = '\0';
        }
        setfillstyle(SOLID_FILL, BLACK);
        bar(100, 10, 420, 20);
        outtextxy(100, 10, name);
    }
    closegraph();
    printf("Hello, %s (%d letters)\n", name, (int)strlen(name));
    return 0;
}
