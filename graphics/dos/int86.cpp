/*
 * Software interrupts: int86 hands the registers to the service asked for
 * and reports an unknown one with the carry flag, registers otherwise
 * untouched. The text cursor service lives here, being one call.
 */
#include "conio.h"
#include "dosservices.h"

namespace {

bool video_service(REGS &r) {
    if (r.h.ah != 0x02) return false;
    gotoxy(r.h.dl + 1, r.h.dh + 1);
    return true;
}

bool call(int intno, REGS &r) {
    switch (intno) {
    case 0x10:
        return video_service(r);
    case 0x16:
        return bgi::keyboard_service(r);
    case 0x21:
        return bgi::clock_service(r);
    case 0x33:
        return bgi::mouse_service(r);
    default:
        return false;
    }
}

} // namespace

extern "C" {

int int86(int intno, union REGS *inregs, union REGS *outregs) {
    REGS r = *inregs;
    r.x.cflag = 0;
    r.x.flags &= static_cast<unsigned short>(~bgi::carry_flag);
    if (!call(intno, r)) {
        r = *inregs;
        r.x.cflag = 1;
        r.x.flags |= bgi::carry_flag;
    }
    *outregs = r;
    return outregs->x.ax;
}

int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *) {
    return int86(intno, inregs, outregs);
}

int intdos(union REGS *inregs, union REGS *outregs) {
    return int86(0x21, inregs, outregs);
}

} // extern "C"
