/*
 * The classic memory calls of alloc.h and mem.h, on the C library's heap
 * and, for movedata, the far addresses of dos.h.
 */
#include "alloc.h"
#include "dos.h"
#include "mem.h"

#include <unistd.h>

namespace {

unsigned long available_bytes() {
    const long pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    return pages > 0 && page > 0 ? static_cast<unsigned long>(pages) * page : 0;
}

} // namespace

extern "C" {

void *farmalloc(unsigned long nbytes) {
    return malloc(nbytes);
}

void *farcalloc(unsigned long nunits, unsigned long unitsz) {
    return calloc(nunits, unitsz);
}

void *farrealloc(void *oldblock, unsigned long nbytes) {
    return realloc(oldblock, nbytes);
}

void farfree(void *block) {
    free(block);
}

unsigned long coreleft(void) {
    return available_bytes();
}

unsigned long farcoreleft(void) {
    return available_bytes();
}

int heapcheck(void) {
    return _HEAPOK;
}

int farheapcheck(void) {
    return _HEAPOK;
}

void movmem(const void *src, void *dest, unsigned length) {
    memmove(dest, src, length);
}

void setmem(void *dest, unsigned length, char value) {
    memset(dest, value, length);
}

void movedata(unsigned srcseg, unsigned srcoff, unsigned destseg, unsigned destoff, size_t n) {
    memmove(MK_FP(destseg, destoff), MK_FP(srcseg, srcoff), n);
}

} // extern "C"
