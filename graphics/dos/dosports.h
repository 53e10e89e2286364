/*
 * dosports.h - reading and writing the PC's I/O ports, as the classic
 * programs that poll the hardware do. There is no hardware behind them;
 * the ports that such programs actually use answer as the devices did:
 *   0x3DA  VGA input status: bit 3 (vertical retrace) is set for a short
 *          part of every frame, at the refresh rate of the display that
 *          the window shows on, or 70 times a second without a window;
 *          bit 0 is set with it (the display is blanked during retrace).
 *   0x60   the keyboard's data port: the scan code of the last key pressed,
 *          0 before the first. Only presses are seen: no release codes.
 *   0x3C8  palette write index; three writes to 0x3C9 (red, green, blue,
 *          0 ... 63 each) then set that colour register as setrgbpalette
 *          does, and move on to the next one.
 *   0x3C7  palette read index; three reads of 0x3C9 then give that entry
 *          of the colour table's red, green and blue (0 ... 63) and move on
 *          to the next entry.
 * Palette writes change only a graphics mode with a colour table; reads
 * without one give 0. Any other port reads as an absent device did, 0xFF
 * (0xFFFF for a word), and a write to it changes nothing. A word is the
 * byte at the port and the byte at the next port, low byte first.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_DOSPORTS_H
#define RIR_DOSPORTS_H

#ifdef __cplusplus
extern "C" {
#endif

/* A byte or a word from the port. */
int inp(unsigned portid);
unsigned inpw(unsigned portid);
int inport(int portid);
unsigned char inportb(int portid);

/* A byte or a word to the port; outp and outpw give back the value. */
int outp(unsigned portid, int value);
unsigned outpw(unsigned portid, unsigned value);
void outport(int portid, int value);
void outportb(int portid, unsigned char value);

#ifdef __cplusplus
}
#endif

#endif /* RIR_DOSPORTS_H */
