/*
 * dosvectors.h - the interrupt vectors as classic programs use them: hooking
 * the timer tick and Ctrl+C, masking interrupts, and the break flag.
 *
 *   0x1C  the timer tick: a handler set here is called 18.2 times a second
 *         while the program runs, from a timer thread of the library's own,
 *         so the program needs to call nothing for it to run. disable()
 *         holds the calls off until enable(): a program that shares more
 *         than one variable with its handler reads them between the two,
 *         and declares them volatile, as on DOS.
 *   0x23  Ctrl+C: a handler set here is called when the program gets
 *         SIGINT (Ctrl+C at its terminal), and the program carries on.
 * Every other vector is kept, and given back by getvect, but never called.
 * Until the program sets a vector, getvect gives a handler that does
 * nothing, so a handler that chains to the one it replaced may always call
 * it; setting that handler back ends the calls.
 *
 * In C++ a handler is declared `void interrupt handler(...)`; in C
 * `void interrupt handler()`. The interrupt qualifier compiles away.
 *
 * This header is plain C so that old BGI programs in C can include it.
 */
#ifndef RIR_DOSVECTORS_H
#define RIR_DOSVECTORS_H

#define interrupt

#ifdef __cplusplus
extern "C" {
#define RIR_VECTOR_ARGS ...
#else
#define RIR_VECTOR_ARGS
#endif

/* The handler of the vector, and a new handler for it. */
void interrupt (*getvect(int interruptno))(RIR_VECTOR_ARGS);
void setvect(int interruptno, void interrupt (*isr)(RIR_VECTOR_ARGS));

#undef RIR_VECTOR_ARGS

/* Holds the timer calls off, and lets them run again. */
void disable(void);
void enable(void);

/* Ctrl+C calls handler instead: when it gives 0 the program ends as Ctrl+C
 * ends it, otherwise it carries on. */
void ctrlbrk(int (*handler)(void));

/* The break flag: whether DOS looked for Ctrl+C at every call (1) or only
 * at console input and output (0, the default). Kept for the program to
 * read back; Ctrl+C is seen at any time here. setcbrk gives the new value. */
int getcbrk(void);
int setcbrk(int cbrkvalue);

#ifdef __cplusplus
}
#endif

#endif /* RIR_DOSVECTORS_H */
