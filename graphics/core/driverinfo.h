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

} // namespace rir

#endif
