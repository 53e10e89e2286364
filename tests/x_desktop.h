// An X server of a test's own with a window manager on it, the desktop
// that the tests of real windows run on. DISPLAY is set to it, so the
// programs a test starts open their windows there.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "x_commands.h"
#include "x_server.h"

class XDesktop {
  public:
    // Empty once the server and the window manager are up; otherwise what
    // did not come up.
    std::string start() {
        server_ = std::make_unique<XServer>("1920x1200x24");
        if (server_->display().empty()) return "Xvfb did not start";
        setenv("DISPLAY", server_->display().c_str(), 1);
        window_manager_ = spawn({"openbox", "--sm-disable"});
        int status = -1;
        const bool managed = eventually([&] {
            run("wmctrl -m", &status);
            return status == 0;
        });
        return managed ? "" : "no window manager came up";
    }
    ~XDesktop() { stop(window_manager_); }

    const std::string &display() const { return server_->display(); }

  private:
    std::unique_ptr<XServer> server_;
    pid_t window_manager_ = -1;
};
