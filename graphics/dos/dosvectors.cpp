/*
 * The interrupt vector table of dosvectors.h. It only keeps the handlers;
 * the timer tick and Ctrl+C are handed to the modules that call theirs
 * (dostimer.cpp, dosbreak.cpp). Meant for the program thread, and for the
 * tick handler, which may set vectors too.
 */
#include "dosservices.h"

#include <array>
#include <mutex>

namespace {

constexpr int timer_tick = 0x1C, ctrl_c = 0x23;

// What every vector holds until the program sets it.
void no_handler(...) {}

std::mutex table_lock;
std::array<bgi::Vector, 256> table;

} // namespace

extern "C" {

bgi::Vector getvect(int interruptno) {
    std::lock_guard lock(table_lock);
    const bgi::Vector handler = table[static_cast<unsigned>(interruptno) & 0xFF];
    return handler ? handler : no_handler;
}

void setvect(int interruptno, bgi::Vector isr) {
    const unsigned n = static_cast<unsigned>(interruptno) & 0xFF;
    // The handler that was there at first (or none at all) means no calls.
    const bgi::Vector handler = isr == no_handler ? nullptr : isr;
    {
        std::lock_guard lock(table_lock);
        table[n] = handler;
    }
    if (n == timer_tick) bgi::set_tick_handler(handler);
    if (n == ctrl_c) bgi::set_break_handler(handler);
}

} // extern "C"
