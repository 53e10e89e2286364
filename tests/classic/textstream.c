/*
 * Coloured lines written where the terminal's cursor is, without taking
 * the screen over: code page 437 shades and arrows, a word of UTF-8, and a
 * box edge written as one cprintf, which must stay code page 437.
 */
#include <conio.h>

int main(void) {
    textcolor(LIGHTGREEN);
    cputs("ok \xB0\xB1\xB2 \x18\x19\x1A\x1B\r\n");
    normvideo();
    cputs("caf\xC3\xA9 na\xC3\xAFve\r\n");
    textcolor(YELLOW);
    textbackground(BLUE);
    cprintf("%c%c%c%c", 218, 196, 196, 191);
    normvideo();
    cputs("\r\n");
    return 0;
}
