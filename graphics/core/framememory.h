/*
 * Zero-filled memory for a whole frame, taken straight from the system
 * rather than cleared by hand: fresh pages read as zero, so a new frame
 * costs no clearing pass. A frame of some size is laid on huge pages where
 * the system offers them, which turns hundreds of first-touch page faults
 * into one. Internal to the library.
 */
#ifndef RIR_FRAMEMEMORY_H
#define RIR_FRAMEMEMORY_H

#include <cstddef>

namespace rir {

/* `bytes` (at least 1) zero bytes, or null when the system has no room. */
char *map_zeroed_frame(std::size_t bytes);
/* Gives back what map_zeroed_frame(bytes) returned; null is ignored. */
void unmap_frame(char *frame, std::size_t bytes);

} // namespace rir

#endif
