/*
 * delay, and the speaker calls beside it: the DOS companions that old
 * graphics programs pace their animations and beeps with. delay shows the
 * console's text, then sleeps; keys typed meanwhile wait in the queue.
 * There is no speaker.
 */
#include "consolestreams.h"
#include "dos.h"

#include <chrono>
#include <thread>

extern "C" void delay(unsigned milliseconds) {
    bgi::console_sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

extern "C" void sound(unsigned) {}

extern "C" void nosound(void) {}
