/*
 * The register-passing forms of int86: intr with struct REGPACK, intdosx,
 * segread, and geninterrupt with the pseudo-registers _AX, _DS and the rest,
 * which are two records of this module.
 */
#include "dos.h"

union REGS __rir_pseudo_regs;
struct SREGS __rir_pseudo_sregs;

namespace {

unsigned short word(unsigned value) {
    return static_cast<unsigned short>(value);
}

} // namespace

extern "C" {

void intr(int intno, struct REGPACK *preg) {
    REGS r{};
    r.x.ax = word(preg->r_ax);
    r.x.bx = word(preg->r_bx);
    r.x.cx = word(preg->r_cx);
    r.x.dx = word(preg->r_dx);
    r.x.si = word(preg->r_si);
    r.x.di = word(preg->r_di);
    r.x.flags = word(preg->r_flags);
    SREGS s{};
    s.ds = word(preg->r_ds);
    s.es = word(preg->r_es);
    int86x(intno, &r, &r, &s);
    preg->r_ax = r.x.ax;
    preg->r_bx = r.x.bx;
    preg->r_cx = r.x.cx;
    preg->r_dx = r.x.dx;
    preg->r_si = r.x.si;
    preg->r_di = r.x.di;
    preg->r_flags = r.x.flags;
    preg->r_ds = s.ds;
    preg->r_es = s.es;
}

int intdosx(union REGS *inregs, union REGS *outregs, struct SREGS *segregs) {
    return int86x(0x21, inregs, outregs, segregs);
}

void segread(struct SREGS *segp) {
    *segp = SREGS{};
}

void geninterrupt(int intno) {
    int86x(intno, &__rir_pseudo_regs, &__rir_pseudo_regs, &__rir_pseudo_sregs);
}

} // extern "C"
