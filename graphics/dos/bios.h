/*
 * bios.h - the keyboard call of the BIOS header: bioskey(0) waits for a key
 * and gives its scan code in the high byte and its character in the low
 * one (0 for a key without a character), bioskey(1) is nonzero when a key
 * is waiting and leaves it waiting, bioskey(2) gives the shift state (1
 * right Shift, 2 left Shift, 4 Ctrl, 8 Alt, ...). These are the keyboard
 * services of int86 (dos.h) and share getch and kbhit's keys.
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_BIOS_H
#define RIR_BIOS_H

#ifdef __cplusplus
extern "C" {
#endif

int bioskey(int cmd);

/* The rest of the BIOS as a program finds it on a machine with no serial
 * port, printer or diskette and nothing to write to:
 *   biostime(0, 0) the timer's ticks since midnight (18.2 a second, local
 *     time); biostime(1, t) does not set the clock and gives 0;
 *   biosequip() the equipment word 0x26: a coprocessor, a pointing device,
 *     80 x 25 colour text, no diskettes, serial ports or printers;
 *   biosmemory() 640 (KiB);
 *   bioscom 0x8000, a time-out, for every command and port;
 *   biosprint 0x09, time-out and I/O error, for every command and port;
 *   biosdisk 0x80, drive not ready, for every command, reading or writing
 *     nothing. */
long biostime(int cmd, long newtime);
int biosequip(void);
int biosmemory(void);
int bioscom(int cmd, char abyte, int port);
int biosprint(int cmd, int abyte, int port);
int biosdisk(int cmd, int drive, int head, int track, int sector, int nsects, void *buffer);

#ifdef __cplusplus
}
#endif

#endif /* RIR_BIOS_H */
