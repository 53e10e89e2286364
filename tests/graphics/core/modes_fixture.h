/*
 * Shared set-up of the mode-setting tests. Mode state is process-wide: the
 * fixture closes whatever driver a test installed and puts the driver
 * record, the contexts and the memory driver back as they were before the
 * first test, so that tests do not see each other's modes. Tests whose mode
 * set may fail run in a death-test child, since a failed mode stays dropped.
 */
#ifndef MODES_FIXTURE_H
#define MODES_FIXTURE_H

#include "rirdriver.h"

#include <gtest/gtest.h>

#include <cstdlib>

class ModeState : public ::testing::Test {
  protected:
    void SetUp() override {
        pristine();
        unsetenv("RIR20DRV");
        // Detection must not find the window driver on a machine that has
        // a display: these tests are about the choice, not the window.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }

    void TearDown() override {
        _GrCloseVideoDriver();
        const Saved &p = pristine();
        _GrDriverInfo = p.info;
        _GrContextInfo = p.contexts;
        _GrDriverMEM = p.memory;
    }

    // A driver installed without going through GrSetDriver.
    static void install(GrVideoDriver *drv) { _GrDriverInfo.video_driver = drv; }

  private:
    struct Saved {
        _GR_driverInfo info;
        _GR_contextInfo contexts;
        GrVideoDriver memory;
    };
    static const Saved &pristine() {
        static const Saved saved = {_GrDriverInfo, _GrContextInfo, _GrDriverMEM};
        return saved;
    }
};

#endif
