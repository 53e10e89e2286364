/*
 * The mouse services of interrupt 0x33. While a window takes input the
 * pointer is the window's; without one the mouse is present but nothing
 * moves it, so it stays where the program put it, with no buttons held.
 * Positions are kept inside the ranges the program set, as the driver did;
 * no cursor is drawn, so show and hide have nothing to do.
 */
#include "consolestreams.h"
#include "dosservices.h"
#include "rirdriver.h"

#include <algorithm>

namespace {

struct Mouse {
    int x = 0, y = 0;
    int xmin = 0, xmax = 32767, ymin = 0, ymax = 32767;
};

Mouse mouse;

void put_pointer(int x, int y) {
    mouse.x = std::clamp(x, mouse.xmin, mouse.xmax);
    mouse.y = std::clamp(y, mouse.ymin, mouse.ymax);
    _GrMouseMoveTo(mouse.x, mouse.y);
}

void set_range(int &low, int &high, unsigned short a, unsigned short b) {
    low = std::min<short>(static_cast<short>(a), static_cast<short>(b));
    high = std::max<short>(static_cast<short>(a), static_cast<short>(b));
}

} // namespace

bool bgi::mouse_service(REGS &r) {
    // A program polling the mouse waits on it, as on the keys.
    console_sync();
    switch (r.x.ax) {
    case 0:
        mouse = Mouse{};
        put_pointer(0, 0);
        r.x.ax = 0xFFFF;
        // Two buttons, as the common driver answered: programs read bx as a
        // count, and some test it as a button mask later on.
        r.x.bx = 2;
        return true;
    case 1:
    case 2:
        return true;
    case 3: {
        int x = mouse.x, y = mouse.y, buttons = 0;
        if (_GrMousePointer(&x, &y, &buttons)) {
            mouse.x = std::clamp(x, mouse.xmin, mouse.xmax);
            mouse.y = std::clamp(y, mouse.ymin, mouse.ymax);
        }
        r.x.bx = static_cast<unsigned short>(buttons);
        r.x.cx = static_cast<unsigned short>(mouse.x);
        r.x.dx = static_cast<unsigned short>(mouse.y);
        return true;
    }
    case 4:
        put_pointer(static_cast<short>(r.x.cx), static_cast<short>(r.x.dx));
        return true;
    case 7:
        set_range(mouse.xmin, mouse.xmax, r.x.cx, r.x.dx);
        put_pointer(mouse.x, mouse.y);
        return true;
    case 8:
        set_range(mouse.ymin, mouse.ymax, r.x.cx, r.x.dx);
        put_pointer(mouse.x, mouse.y);
        return true;
    default:
        return false;
    }
}
