/*
 * The services behind int86, one file each. Each takes the registers as
 * they came in, in r, and changes them to what the service gives back;
 * false when it does not know the function asked for. Beside them, what
 * the DOS files share: the keyboard's scan codes and the hooked vectors.
 */
#ifndef BGI_DOSSERVICES_H
#define BGI_DOSSERVICES_H

#include "dos.h"

namespace bgi {

bool mouse_service(REGS &r);
bool keyboard_service(REGS &r);
bool clock_service(REGS &r);

/* The scan code of the key that types character c on a US keyboard; 0 for
 * a character that no key types alone. */
unsigned char scan_code(int c);

/* A handler of an interrupt vector, as the C++ view of dosvectors.h has it. */
using Vector = void (*)(...);
/* The handlers that run: of the timer tick, from a timer thread, and of
 * Ctrl+C, on SIGINT. Null stops the calls. */
void set_tick_handler(Vector handler);
void set_break_handler(Vector handler);

constexpr unsigned short carry_flag = 0x01, zero_flag = 0x40;

} // namespace bgi

#endif
