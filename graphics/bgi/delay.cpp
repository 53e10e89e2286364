/*
 * delay: the console companion that old graphics programs pace their
 * animations with. It sleeps; keys typed meanwhile wait in the queue.
 */
#include "conio.h"

#include <chrono>
#include <thread>

extern "C" void delay(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
