/*
 * dos.h - the calls of the DOS header that graphics programs use: pausing,
 * the speaker, and software interrupts. The speaker plays through the
 * sound device where there is one.
 *
 * int86 answers the services that classic programs call, from the window
 * and the system:
 *   0x33 mouse: ax 0 reset (ax 0xFFFF, bx 3 buttons; the pointer goes to
 *        0,0), 1 show and 2 hide (no cursor is drawn), 3 position and
 *        buttons (bx buttons, cx x, dx y), 4 set position (cx, dx), 7 and 8
 *        horizontal and vertical range (cx to dx). The window's pointer
 *        while a window is open; without one a mouse that stays where it
 *        was put, with no buttons held.
 *   0x21 ah 0x2A date (cx year, dh month, dl day, al weekday from 0 for
 *        Sunday), ah 0x2C time (ch hour, cl minute, dh second, dl
 *        hundredths). intdos calls these.
 *   0x16 keyboard: ah 0 reads a key (al its character, ah its scan code; a
 *        key without a character gives al 0 and ah getch's code), ah 1 has
 *        the zero flag clear when a key is waiting, leaving it waiting, with
 *        ax 0 rather than the key, ah 2 gives the shift state in al. These
 *        share getch and kbhit's keys.
 *   0x10 ah 2 places the text cursor at row dh, column dl, from 0, as
 *        gotoxy does.
 * Any other service leaves the registers as they were and sets the carry
 * flag. The segment registers of int86x pass through unchanged.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_DOS_H
#define RIR_DOS_H

#include "dosports.h"
#include "dosvectors.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The registers, as 16-bit words or their byte halves; flags has the carry
 * (bit 0) and zero (bit 6) flags, cflag the carry alone. */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag, flags;
};
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
struct BYTEREGS {
    unsigned char ah, al, bh, bl, ch, cl, dh, dl;
};
#else
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
#endif
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};
struct SREGS {
    unsigned short es, cs, ss, ds;
};

/* Calls the service, reading inregs and writing outregs (which may be the
 * same); gives outregs' ax. */
int int86(int intno, union REGS *inregs, union REGS *outregs);
int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs);
/* int86 of 0x21. */
int intdos(union REGS *inregs, union REGS *outregs);

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Sounds the speaker at this frequency in hertz, a square wave, until
 * nosound; 0, and frequencies above 22050 that no one heard, are silence.
 * Silent without a display or SDL_AUDIODRIVER, or with no sound device. */
void sound(unsigned frequency);
/* Silences the speaker. */
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif /* RIR_DOS_H */
