/*
 * The mouse-cursor protection of the common drawing frame: a displayed mouse
 * cursor is hidden over the rectangle about to be drawn on an on-screen
 * context and shown again when the drawing is done. This library never
 * displays a mouse cursor, so there is nothing to hide; drawing operations
 * still open a guard over their clipped rectangle so that the protection has
 * one place to live. Internal to the library.
 */
#ifndef RIR_MOUSEGUARD_H
#define RIR_MOUSEGUARD_H

#include "rir.h"

namespace rir {

class MouseCursorGuard {
  public:
    MouseCursorGuard(const GrContext &, int, int, int, int) {}
    MouseCursorGuard(const MouseCursorGuard &) = delete;
    MouseCursorGuard &operator=(const MouseCursorGuard &) = delete;
};

} // namespace rir

#endif
