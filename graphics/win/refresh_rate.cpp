/*
 * The refresh rate of the display under the window, for the programs that
 * pace themselves by the VGA retrace: they poll it through the DOS runtime's
 * status port.
 */
#include "host/host.h"
#include "w32.h"

extern "C" int _GrWindowRefreshRate(void) {
    return rir::win::window_input_active() ? rir::win::window_host().refresh_rate() : 0;
}
