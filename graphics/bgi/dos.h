/*
 * dos.h - the calls of the DOS header that graphics programs use: pausing
 * and the speaker. There is no speaker to drive, so sound and nosound are
 * silent.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_DOS_H
#define RIR_DOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Waits this many milliseconds. */
void delay(unsigned milliseconds);
/* Would sound the speaker at this frequency in hertz; does nothing. */
void sound(unsigned frequency);
/* Would silence the speaker; does nothing. */
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif /* RIR_DOS_H */
