// The window driver installed over a fake host, with the mode state put
// back after each test. Input is started by the tests that read keys, since
// starting it empties the queues.
#ifndef TESTS_WINDOW_FIXTURE_H
#define TESTS_WINDOW_FIXTURE_H

#include "fake_host.h"
#include "graphics/core/modes_fixture.h"
#include "w32.h"

class WindowDriver : public ModeState {
  protected:
    void SetUp() override {
        ModeState::SetUp();
        rir::win::use_host(&host);
        ASSERT_EQ(GrSetDriver("win32"), 1);
    }
    void TearDown() override {
        ModeState::TearDown();
        rir::win::use_host(nullptr);
    }

    // A 640 x 480 window with input started (the fake has a mouse, so input
    // stays started until the next mode set).
    void open_window_with_input() {
        ASSERT_EQ(GrSetMode(9, 640, 480, 256), 1);
        GrMouseInitN(128);
    }

    FakeHost host;
};

#endif
