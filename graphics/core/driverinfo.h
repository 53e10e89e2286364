/*
 * The frame driver in force while no graphics mode is set. Every drawing
 * operation of it stops the program (or gives GrColorNone while errors are
 * not fatal). Contexts that carry no frame driver of their own, such as the
 * screen before the first mode set, draw through it. Internal to the library.
 */
#ifndef RIR_DRIVERINFO_H
#define RIR_DRIVERINFO_H

#include "rirdriver.h"

namespace rir {

extern const GrFrameDriver undefined_frame_driver;

/* True for a sub-context made on a screen that has since been replaced: the
 * copy of the frame it holds no longer matches the screen's, or it no longer
 * fits inside it, so its frame memory may have been freed. */
bool stale_screen_subcontext(const GrContext &c);

/* _GrDummyFunction in the shapes of the two bank-switching slots of the
 * driver record, for modes that have no banks. */
void no_bank(int bank);
void no_rw_banks(int read_bank, int write_bank);

/* The window's scale from the driver setting's "scale N" (1 to
 * max_window_scale), or 0 when the setting names none. */
inline constexpr int max_window_scale = 4;
extern int window_scale_setting;

} // namespace rir

#endif
