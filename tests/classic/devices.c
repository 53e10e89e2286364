/*
 * The hardware as classic programs poll and hook it, without a display: a
 * timer tick handler that chains to the one it replaced, counting for a
 * second; the wait for the VGA retrace; the palette set and read through
 * its ports; the scan code of a key read from standard input; a port with
 * nothing behind it; and a beep, silent here. Prints one line each.
 */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

static volatile int ticks;
static void interrupt (*old_tick)();

static void interrupt tick() {
    ++ticks;
    old_tick();
}

static void timer_check(void) {
    int seen;

    old_tick = getvect(0x1C);
    setvect(0x1C, tick);
    delay(1000);
    disable();
    seen = ticks;
    enable();
    setvect(0x1C, old_tick);
    printf("timer: %s, vector back %s\n", seen >= 15 && seen <= 40 ? "ticking" : "wrong",
           getvect(0x1C) == old_tick ? "yes" : "no");
}

static void retrace_check(void) {
    int frame;
    for (frame = 0; frame < 3; ++frame) {
        while (inp(0x3DA) & 8) continue;
        while (!(inp(0x3DA) & 8)) continue;
    }
    printf("retrace: 3 frames waited\n");
}

static void palette_check(void) {
    int gd = DETECT, gm = 0, r, g, b;
    initgraph(&gd, &gm, "");
    outportb(0x3C8, 1);
    outportb(0x3C9, 63);
    outportb(0x3C9, 32);
    outportb(0x3C9, 0);
    outp(0x3C7, 1);
    r = inp(0x3C9);
    g = inp(0x3C9);
    b = inp(0x3C9);
    printf("palette: %d %d %d\n", r, g, b);
}

static void key_check(void) {
    int c = getch();
    printf("key: %c scan %x, absent port %x %x\n", c, inp(0x60), inportb(0x201), inport(0x378));
}

int main(void) {
    timer_check();
    retrace_check();
    palette_check();
    key_check();
    sound(440);
    delay(10);
    nosound();
    closegraph();
    printf("sound: done\n");
    return 0;
}
