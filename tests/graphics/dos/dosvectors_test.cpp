// The interrupt vectors that classic programs hook: the timer tick called
// at the PC's rate, disable() holding it off, a handler that unhooks
// itself, vectors that are only kept, and Ctrl+C.
#include "dos.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Handler = void (*)(...);

std::atomic<int> ticks, other_calls;
void count_tick(...) {
    ++ticks;
}
void count_other(...) {
    ++other_calls;
}

// Waits for the condition, for at most ten seconds.
bool eventually(const std::function<bool()> &condition) {
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (Clock::now() > limit) return false;
        delay(1);
    }
    return true;
}

// Puts every vector a test touches back as it was.
class Vectors : public ::testing::Test {
  protected:
    void SetUp() override {
        ticks = 0;
        other_calls = 0;
    }
    void TearDown() override {
        setvect(0x1C, tick_before_);
        setvect(0x09, keyboard_before_);
        setvect(0x23, break_before_);
    }

  private:
    Handler tick_before_ = getvect(0x1C), keyboard_before_ = getvect(0x09),
            break_before_ = getvect(0x23);
};

TEST_F(Vectors, TimerTickComesEighteenTimesASecond) {
    setvect(0x1C, count_tick);
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(1)) delay(10);
    const int seen = ticks;
    EXPECT_GE(seen, 17);
    EXPECT_LE(seen, 20);
}

// The first handler of every vector may be called (a hook chains to it);
// other vectors are given back as set but never called, and a handler that
// replaces another takes every tick from then on.
TEST_F(Vectors, VectorsAreKeptAndOnlyTheTickIsCalled) {
    const Handler first = getvect(0x60);
    ASSERT_NE(first, nullptr);
    first();
    setvect(0x09, count_other);
    EXPECT_EQ(getvect(0x09), count_other);
    setvect(0x1C, count_other);
    ASSERT_TRUE(eventually([] { return other_calls >= 1; }));
    setvect(0x1C, count_tick);
    EXPECT_EQ(getvect(0x1C), count_tick);
    ASSERT_TRUE(eventually([] { return ticks >= 1; }));
    const int other_then = other_calls;
    ASSERT_TRUE(eventually([] { return ticks >= 4; }));
    EXPECT_EQ(other_calls, other_then);
}

// Between disable() and enable() no tick is taken; after them they come
// again.
TEST_F(Vectors, DisableHoldsTheTickOff) {
    setvect(0x1C, count_tick);
    ASSERT_TRUE(eventually([] { return ticks >= 1; }));
    disable();
    const int held = ticks;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(300)) delay(10);
    EXPECT_EQ(ticks, held);
    enable();
    EXPECT_TRUE(eventually([held] { return ticks >= held + 2; }));
}

// A handler that puts the old one back after five ticks, and calls the
// calls it masks from inside: hooking the tick again afterwards works.
Handler tick_before;
void five_ticks(...) {
    disable();
    if (++ticks == 5) setvect(0x1C, tick_before);
    enable();
    tick_before();
}

TEST_F(Vectors, HandlerUnhooksItselfAndCanBeHookedAgain) {
    tick_before = getvect(0x1C);
    setvect(0x1C, five_ticks);
    ASSERT_TRUE(eventually([] { return getvect(0x1C) == tick_before; }));
    EXPECT_EQ(ticks, 5);
    setvect(0x1C, count_tick);
    EXPECT_TRUE(eventually([] { return ticks >= 7; }));
}

// Ctrl+C runs the handler on the thread that set it, wherever the signal
// lands, and the program carries on; without it SIGINT is as it was.
std::atomic<int> breaks;
pthread_t break_thread;
void on_break(...) {
    break_thread = pthread_self();
    ++breaks;
}

TEST_F(Vectors, CtrlCCallsTheBreakHandler) {
    breaks = 0;
    struct sigaction before = {};
    sigaction(SIGINT, nullptr, &before);
    const Handler none = getvect(0x23);
    setvect(0x23, on_break);
    raise(SIGINT);
    EXPECT_EQ(breaks, 1);
    break_thread = {};
    std::thread([] { pthread_kill(pthread_self(), SIGINT); }).join();
    EXPECT_EQ(breaks, 2);
    EXPECT_TRUE(pthread_equal(break_thread, pthread_self()));
    setvect(0x23, none);
    struct sigaction after = {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

int carry_on() {
    ++breaks;
    return 1;
}
int stop() {
    return 0;
}

TEST_F(Vectors, CtrlbrkFunctionChoosesToCarryOnOrEnd) {
    breaks = 0;
    ctrlbrk(carry_on);
    raise(SIGINT);
    EXPECT_EQ(breaks, 1);
    EXPECT_EXIT(
        {
            ctrlbrk(stop);
            raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

} // namespace
