/*
 * conio.h - the console calls that old BGI programs include beside
 * graphics.h: pausing, and asking for a key. Keys come from the graphics
 * window or, without one, from standard input; see rir.h for the codes.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_CONIO_H
#define RIR_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Nonzero when a key is waiting. */
int kbhit(void);
/* The next key, waiting for one. */
int getch(void);

#ifdef __cplusplus
}
#endif

#endif /* RIR_CONIO_H */
