/*
 * A small C program for the window tests of the interrupt 0x33 mouse:
 * opens graphics mode, resets the mouse and prints "reset AX BX W H" (hex
 * ax, decimal bx, the picture's size), then answers one line of standard input at a time:
 *   pos             function 3       "pos X Y BUTTONS"
 *   set X Y         function 4       "set"
 *   xrange MIN MAX  function 7       "xrange"
 *   yrange MIN MAX  function 8       "yrange"
 *   quit            closes graphics and ends.
 * Every answer is flushed at once: the test waits for it.
 */
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <string.h>

static void mouse_call(int function, int cx, int dx, union REGS *out) {
    union REGS in;

    memset(&in, 0, sizeof in);
    in.x.ax = (unsigned short)function;
    in.x.cx = (unsigned short)cx;
    in.x.dx = (unsigned short)dx;
    int86(0x33, &in, out);
}

static void answer(const char *line) {
    union REGS out;
    int a = 0, b = 0;

    if (strcmp(line, "pos") == 0) {
        mouse_call(3, 0, 0, &out);
        printf("pos %d %d %d\n", (short)out.x.cx, (short)out.x.dx, out.x.bx);
    } else if (sscanf(line, "set %d %d", &a, &b) == 2) {
        mouse_call(4, a, b, &out);
        printf("set\n");
    } else if (sscanf(line, "xrange %d %d", &a, &b) == 2) {
        mouse_call(7, a, b, &out);
        printf("xrange\n");
    } else if (sscanf(line, "yrange %d %d", &a, &b) == 2) {
        mouse_call(8, a, b, &out);
        printf("yrange\n");
    } else {
        printf("unknown %s\n", line);
    }
    fflush(stdout);
}

int main(void) {
    int gdriver = DETECT, gmode;
    char line[80];
    union REGS out;

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    mouse_call(0, 0, 0, &out);
    printf("reset %x %u %d %d\n", out.x.ax, out.x.bx, getmaxx() + 1, getmaxy() + 1);
    mouse_call(1, 0, 0, &out);
    fflush(stdout);
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = '\0';
        if (strcmp(line, "quit") == 0) break;
        answer(line);
    }
    closegraph();
    return 0;
}
