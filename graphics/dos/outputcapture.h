/*
 * What a program writes to descriptors 1 and 2 while the console is on: each
 * byte still reaches the real output, unchanged and in order, and is handed
 * to a sink as well (the teletype, which draws it). See outputcapture.cpp
 * for how. Internal to the library.
 */
#ifndef BGI_OUTPUTCAPTURE_H
#define BGI_OUTPUTCAPTURE_H

#include <string_view>

namespace bgi {

/* Receives the bytes in the order each descriptor had them; called on the
 * capture's own thread or on the thread that drains. */
using CaptureSink = void (*)(std::string_view bytes);

/* Starts following descriptors 1 and 2 (those that are open). */
void capture_start(CaptureSink sink);
/* Everything written to the descriptors so far has reached the real output
 * and the sink when this returns. Cheap when nothing is waiting. */
void capture_drain();
/* Drains, puts back the descriptors that still lead to the capture (a
 * program that pointed one elsewhere keeps it there) and stops. With
 * to_sink false the last bytes go to the real output only. */
void capture_stop(bool to_sink);

} // namespace bgi

#endif
