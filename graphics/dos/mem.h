/*
 * mem.h - the classic memory-block calls. memcpy, memmove, memset, memcmp,
 * memchr and memccpy are the C library's and memicmp the classic string.h's
 * (this header includes string.h); added here:
 *   movmem    copies length bytes from src to dest, which may overlap;
 *   setmem    sets length bytes of dest to value;
 *   movedata  copies n bytes from segment:offset to segment:offset, the
 *             addresses as MK_FP of dos.h takes them (so FP_SEG and FP_OFF
 *             of the program's own pointers work).
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_MEM_H
#define RIR_MEM_H

#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

void movmem(const void *src, void *dest, unsigned length);
void setmem(void *dest, unsigned length, char value);
void movedata(unsigned srcseg, unsigned srcoff, unsigned destseg, unsigned destoff, size_t n);

#ifdef __cplusplus
}
#endif

#endif /* RIR_MEM_H */
