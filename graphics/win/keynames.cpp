/*
 * getkey and getkbstat, the short names of GrKeyRead and GrKeyStat. They
 * sit in an object of their own so that linking kbhit or getch never brings
 * them in: classic programs often define a getkey of their own, with a type
 * of their choosing, and must still link statically against the library.
 * Nothing in the library calls these two names.
 */
#include "rir.h"

extern "C" int getkbstat(void) {
    return GrKeyStat();
}

extern "C" int getkey(void) {
    return GrKeyRead();
}
