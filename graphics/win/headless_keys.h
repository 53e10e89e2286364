/*
 * Key reads where no window can deliver keys. With no graphics mode ever
 * set there is no picture to look at, so a key read is Return at once. With
 * a mode on a driver without a window, keys come from standard input
 * through stdin's own buffer, in turn with the program's stdio reads: each
 * byte a key, the escape sequences a terminal sends for the cursor block
 * and the function keys as their extended codes, a line end and the end of
 * input as Return. A terminal is switched to unbuffered, unechoed input for
 * the read only.
 * Internal to the library.
 */
#ifndef RIR_HEADLESS_KEYS_H
#define RIR_HEADLESS_KEYS_H

#include "rir.h"

namespace rir::win {

GrKeyType headless_key_read();
int headless_key_waiting();

/* The keys of the text screen (conio's getch and kbhit while no graphics
 * mode is set): standard input's keys as above, whatever the driver, and
 * -1 at the end of input rather than Return. */
int terminal_key_read();
int terminal_key_waiting();

} // namespace rir::win

#endif
