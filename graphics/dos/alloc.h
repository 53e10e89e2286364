/*
 * alloc.h - the classic memory calls. malloc, calloc, realloc and free are
 * the C library's (this header includes stdlib.h); the far forms are the
 * same calls, there being one kind of memory here:
 *   farmalloc, farcalloc, farrealloc, farfree  as malloc, calloc, realloc
 *     and free, with sizes of unsigned long;
 *   coreleft, farcoreleft  the memory the system has available, in bytes;
 *   heapcheck  _HEAPOK: the C library's heap checks itself on every call
 *     and stops a program whose heap it finds damaged.
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_ALLOC_H
#define RIR_ALLOC_H

#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

#define _HEAPEMPTY 1
#define _HEAPOK 2
#define _FREEENTRY 3
#define _USEDENTRY 4
#define _HEAPEND 5
#define _HEAPCORRUPT -1
#define _BADNODE -2
#define _BADVALUE -3

void *farmalloc(unsigned long nbytes);
void *farcalloc(unsigned long nunits, unsigned long unitsz);
void *farrealloc(void *oldblock, unsigned long nbytes);
void farfree(void *block);
unsigned long coreleft(void);
unsigned long farcoreleft(void);
int heapcheck(void);
int farheapcheck(void);

#ifdef __cplusplus
}
#endif

#endif /* RIR_ALLOC_H */
