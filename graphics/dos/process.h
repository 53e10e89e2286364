/*
 * process.h - the process calls of the classic header: exit, abort and
 * system (from stdlib.h), getpid and the exec family (from unistd.h, which
 * this header includes), and spawnl, spawnlp, spawnv and spawnvp, which
 * start a program and, with P_WAIT, wait for it and give its exit status
 * (-1 when it could not be started or did not exit normally); with P_NOWAIT
 * they give its process id and with P_OVERLAY they replace the caller, as
 * exec does.
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_PROCESS_H
#define RIR_PROCESS_H

#include <stdlib.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif

#define P_WAIT 0
#define P_NOWAIT 1
#define P_OVERLAY 2

/* The argument lists end with a null pointer. The ...p forms look for a
 * path without a slash in PATH. */
int spawnl(int mode, const char *path, const char *arg0, ...);
int spawnlp(int mode, const char *path, const char *arg0, ...);
int spawnv(int mode, const char *path, char *const argv[]);
int spawnvp(int mode, const char *path, char *const argv[]);

#ifdef __cplusplus
}
#endif

#endif /* RIR_PROCESS_H */
