/*
 * The timer tick of vector 0x1C: while a handler is set, a thread of our
 * own calls it 18.2 times a second, the rate of the PC's timer, whatever
 * the program is doing. A thread rather than a signal on the program's
 * thread: a signal would cut short the program's sleep, select and reads
 * at every tick, and a handler run inside a signal could deadlock on a lock
 * that the interrupted code holds (the allocator's, the window's).
 *
 * The ticks keep to the clock: a tick that comes late (a slow handler, a
 * busy machine) is made up by the ones after it coming sooner, unless it is
 * more than a second behind, when the count starts afresh. The ticks that
 * come while disable() holds the calls off make one call at enable(), and
 * the count goes on from there. The thread ends when the handler is
 * removed, and at exit.
 */
#include "dosservices.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// 65536 periods of the timer's 1193182 Hz clock.
constexpr auto tick = std::chrono::nanoseconds(54'925'439);
constexpr auto longest_catch_up = std::chrono::seconds(1);

struct Timer {
    std::mutex lock;
    std::condition_variable changed;
    bgi::Vector handler = nullptr;
    bool running = false;    // the thread is there and has not seen a null handler
    bool masked = false;     // disable() holds the calls off
    bool in_handler = false; // a call is under way
    std::thread thread;
};

Timer timer;
// Asked by the handler's own calls, which must not wait for themselves.
std::atomic<std::thread::id> timer_thread_id;

bool on_timer_thread() {
    return std::this_thread::get_id() == timer_thread_id.load();
}

void run() {
    timer_thread_id = std::this_thread::get_id();
    std::unique_lock lock(timer.lock);
    auto next = Clock::now() + tick;
    for (;;) {
        if (timer.changed.wait_until(lock, next, [] { return !timer.handler; })) break;
        // Ticks that came while held off make one call, as the one
        // interrupt the controller kept.
        if (timer.masked) {
            timer.changed.wait(lock, [] { return !timer.masked || !timer.handler; });
            next = Clock::now();
        }
        const bgi::Vector handler = timer.handler;
        if (!handler) break;
        timer.in_handler = true;
        lock.unlock();
        handler();
        lock.lock();
        timer.in_handler = false;
        timer.changed.notify_all();
        next += tick;
        if (Clock::now() - next > longest_catch_up) next = Clock::now();
    }
    timer.running = false;
}

// At exit the handler, part of the program, is not called any more. An
// exit from the handler itself leaves its thread to end with the process.
void stop_at_exit() {
    std::unique_lock lock(timer.lock);
    timer.handler = nullptr;
    timer.changed.notify_all();
    lock.unlock();
    if (!timer.thread.joinable()) return;
    if (on_timer_thread())
        timer.thread.detach();
    else
        timer.thread.join();
}

} // namespace

void bgi::set_tick_handler(Vector handler) {
    [[maybe_unused]] static const bool stop_registered = std::atexit(stop_at_exit) == 0;
    std::unique_lock lock(timer.lock);
    timer.handler = handler;
    timer.changed.notify_all();
    if (!handler || timer.running) return;
    // A thread that saw its handler go has ended, or is about to.
    if (timer.thread.joinable()) {
        lock.unlock();
        timer.thread.join();
        lock.lock();
    }
    timer.running = true;
    timer.thread = std::thread(run);
}

extern "C" {

void disable(void) {
    if (on_timer_thread()) return;
    std::unique_lock lock(timer.lock);
    timer.masked = true;
    timer.changed.wait(lock, [] { return !timer.in_handler; });
}

void enable(void) {
    if (on_timer_thread()) return;
    std::lock_guard lock(timer.lock);
    timer.masked = false;
    timer.changed.notify_all();
}

} // extern "C"
