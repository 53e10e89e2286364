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

#ifdef __cplusplus
}
#endif

#endif /* RIR_BIOS_H */
