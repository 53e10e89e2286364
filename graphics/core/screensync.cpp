/*
 * The hook that brings the screen up to date before the library waits for
 * a key or saves the screen (see rirdriver.h).
 */
#include "rirdriver.h"

extern "C" {
void (*_GrScreenSyncHook)(void) = nullptr;
}
