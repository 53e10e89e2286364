/*
 * Ending the process from a thread other than the one that saves pictures:
 * hold_saves waits for a save in progress to finish and keeps any other from
 * starting, so that the process never ends half-way through one. It does
 * not give the lock back; call it only just before the process ends.
 * Internal to the library.
 */
#ifndef RIR_SAVELOCK_H
#define RIR_SAVELOCK_H

namespace rir {

void hold_saves();

} // namespace rir

#endif
