/*
 * Software interrupts as classic programs call them, without a display:
 * the byte halves of the registers, the date and time (checked against the
 * C library's clock), the mouse of a window-less graphics mode, the
 * keyboard (keys from standard input) and a service nobody answers.
 * Prints one line each.
 */
#include <bios.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <time.h>

static void clock_check(void) {
    union REGS in, out;
    struct tm *now;
    time_t t = time(NULL);
    long ours, theirs;

    now = localtime(&t);
    /* DOS function 2Ah returns the year in CX, the month in DH, the day in DL and the weekday (0
       is Sunday) in AL, matching tm_year+1900, tm_mon+1, tm_mday and tm_wday. */
    in.h.ah = 0x2A;
    intdos(&in, &out);
    printf("date: %s, weekday %s",
           out.x.cx == now->tm_year + 1900 && out.h.dh == now->tm_mon + 1 &&
                   out.h.dl == now->tm_mday
               ? "today"
               : "wrong",
           out.h.al == now->tm_wday ? "right" : "wrong");
    /* Function 2Ch gives hour in CH, minute in CL, second in DH and hundredths in DL. */
    in.h.ah = 0x2C;
    int86(0x21, &in, &out);
    /* Both times become seconds since midnight; DOS is read after time(), so it may lead by up to
       2: 10:00:01 against 10:00:00 gives 1. */
    ours = out.h.ch * 3600L + out.h.cl * 60L + out.h.dh;
    theirs = now->tm_hour * 3600L + now->tm_min * 60L + now->tm_sec;
    printf(", time %s, hundredths %s\n", ours - theirs >= 0 && ours - theirs <= 2 ? "now" : "wrong",
           out.h.dl < 100 ? "below 100" : "wrong");
}

static void mouse_check(void) {
    union REGS r;
    struct SREGS s;

    /* In and out share r, so each call's results replace the request; reset reports status in AX
       and buttons in BX. */
    r.x.ax = 0;
    int86(0x33, &r, &r);
    printf("mouse: reset %x %u", r.x.ax, r.x.bx);
    r.x.ax = 1;
    int86(0x33, &r, &r);
    r.x.ax = 3;
    int86(0x33, &r, &r);
    printf(", at %u,%u buttons %u", r.x.cx, r.x.dx, r.x.bx);
    r.x.ax = 4;
    r.x.cx = 100;
    r.x.dx = 50;
    int86(0x33, &r, &r);
    r.x.ax = 3;
    int86x(0x33, &r, &r, &s);
    printf(", put at %u,%u", r.x.cx, r.x.dx);
    /* Function 7 limits x to CX..DX, 10 to 60, after the pointer was put at x 100. */
    r.x.ax = 7;
    r.x.cx = 10;
    r.x.dx = 60;
    int86(0x33, &r, &r);
    r.x.ax = 3;
    int86(0x33, &r, &r);
    printf(", ranged to %u,%u, carry %u\n", r.x.cx, r.x.dx, r.x.cflag);
}

static void keyboard_check(void) {
    union REGS r;
    int waiting;

    /* Function 1 peeks; a set zero flag (0x40) means no key, so flags start cleared. */
    r.h.ah = 1;
    r.x.flags = 0;
    int86(0x16, &r, &r);
    waiting = !(r.x.flags & 0x40);
    /* Function 0 removes the key: scan code in AH, character in AL. */
    r.h.ah = 0;
    int86(0x16, &r, &r);
    printf("keys: waiting %d, first %02x %c", waiting, r.h.ah, r.h.al);
    printf(", second %04x, shift %d\n", bioskey(0), bioskey(2));
}

int main(void) {
    int gdriver = DETECT, gmode = 0;
    union REGS in, out;

    /* The byte halves overlay AX: 0x1234 gives ah 12, al 34. */
    in.x.ax = 0x1234;
    printf("halves: %x %x\n", in.h.ah, in.h.al);
    in.x.ax = 0x9900;
    in.x.bx = 7;
    in.x.cflag = 0;
    int86(0x99, &in, &out);
    printf("unknown: carry %u, ax %x bx %u\n", out.x.cflag, out.x.ax, out.x.bx);
    clock_check();

    initgraph(&gdriver, &gmode, "");
    if (graphresult() != grOk) {
        printf("no graphics\n");
        return 1;
    }
    mouse_check();
    keyboard_check();
    closegraph();
    return 0;
}
