/*
 * Ctrl+C: the handler of vector 0x23 (or ctrlbrk's function) runs when the
 * program gets SIGINT, on the thread that set it, inside the signal, as
 * DOS called it between the program's statements; the program then carries
 * on where it was. Without one, SIGINT does what it did before, which the
 * program's own signal handling may have chosen. The break flag is only
 * kept: Ctrl+C is seen at any time, not only at console calls.
 */
#include "dosservices.h"

#include <atomic>
#include <csignal>

#include <pthread.h>
#include <signal.h>

namespace {

std::atomic<bgi::Vector> break_handler{nullptr};
pthread_t handler_thread;
struct sigaction before;
bool installed;
int (*break_function)(void);
int break_flag;

void on_interrupt(int) {
    // Another thread (the window's, the timer's) passes it on to the one
    // that the program set the handler from.
    if (!pthread_equal(pthread_self(), handler_thread)) {
        pthread_kill(handler_thread, SIGINT);
        return;
    }
    if (const bgi::Vector handler = break_handler.load()) handler();
}

// Ends the program as Ctrl+C ends it: SIGINT, with its default action, is
// taken as soon as the handler that is running returns.
void end_by_interrupt() {
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigaction(SIGINT, &plain, nullptr);
    raise(SIGINT);
}

void call_break_function(...) {
    if (break_function && break_function() == 0) end_by_interrupt();
}

} // namespace

void bgi::set_break_handler(Vector handler) {
    break_handler = handler;
    if (handler && !installed) {
        handler_thread = pthread_self();
        struct sigaction ours = {};
        ours.sa_handler = on_interrupt;
        ours.sa_flags = SA_RESTART;
        sigemptyset(&ours.sa_mask);
        installed = sigaction(SIGINT, &ours, &before) == 0;
    } else if (!handler && installed) {
        sigaction(SIGINT, &before, nullptr);
        installed = false;
    }
}

extern "C" {

void ctrlbrk(int (*handler)(void)) {
    break_function = handler;
    setvect(0x23, call_break_function);
}

int getcbrk(void) {
    return break_flag;
}

int setcbrk(int cbrkvalue) {
    break_flag = cbrkvalue != 0;
    return cbrkvalue;
}

} // extern "C"
