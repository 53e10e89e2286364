/*
 * delay, and the speaker calls beside it: the DOS companions that old
 * graphics programs pace their animations and beeps with. delay shows the
 * console's text, then sleeps; keys typed meanwhile wait in the queue. The
 * speaker is the sound device's (graphics/win/host/sdl_speaker.cpp), silent
 * where there is none.
 */
#include "consolestreams.h"
#include "dos.h"
#include "rirdriver.h"

#include <chrono>
#include <thread>

#include <unistd.h>

extern "C" unsigned int __rir_sleep(unsigned int seconds) {
    bgi::console_sync();
    return ::sleep(seconds);
}

extern "C" void delay(unsigned milliseconds) {
    bgi::console_sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

extern "C" void sound(unsigned frequency) {
    _GrSpeakerTone(frequency);
}

extern "C" void nosound(void) {
    _GrSpeakerTone(0);
}
