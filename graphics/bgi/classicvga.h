/*
 * The classic VGA driver that DETECT stands for in programs written for the
 * old adapters: which initgraph calls ask for it, its three 16-colour modes
 * (640 x 200, 640 x 350 and 640 x 480), and its names. While it is in use
 * the BGI mode numbers are its own; otherwise they are this library's.
 * Internal to the library.
 */
#ifndef BGI_CLASSICVGA_H
#define BGI_CLASSICVGA_H

namespace bgi::vga {

/* True when initgraph with this driver number means the classic driver:
 * VGA itself, or DETECT while the program has not chosen this library's
 * own screen (see DETECT in graphics.h). */
bool asked(int driver);

/* Whether the last initgraph chose the classic driver; its names and mode
 * count answer until the next one. */
bool in_use();
void use(bool on);

/* Whether the driver has this mode number (VGALO … VGAHI). */
bool has_mode(int mode);
/* Sets one of its modes, with a second page for the two lower ones when the
 * display gives one. */
void set_mode(int mode);
/* Pages of the mode set last: 1 or 2. */
int pages();

const char *driver_name();
/* Null for a mode the driver does not have. */
const char *mode_name(int mode);

} // namespace bgi::vga

#endif
