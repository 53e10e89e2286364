/*
 * io.h - the classic low-level file calls. open, read, write, close,
 * lseek, creat, dup, dup2, access, unlink, isatty and chmod are the C
 * library's (from fcntl.h, unistd.h and sys/stat.h, which this header
 * includes); these are added, on the same descriptors:
 *   filelength  the file's size, or -1;
 *   eof         1 at the end of the file, 0 before it, -1 on an error;
 *   tell        the position, or -1;
 *   chsize      cuts or lengthens (with zeros) the file: 0, or -1;
 *   setmode     text and binary are one here: O_TEXT or O_BINARY gives the
 *               mode it had (O_BINARY), anything else -1 with errno EINVAL.
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_IO_H
#define RIR_IO_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_TEXT
#define O_TEXT 0x4000
#endif
#ifndef O_BINARY
#define O_BINARY 0x8000
#endif

#ifdef __cplusplus
extern "C" {
#endif

long filelength(int handle);
int eof(int handle);
long tell(int handle);
int chsize(int handle, long size);
int setmode(int handle, int mode);

#ifdef __cplusplus
}
#endif

#endif /* RIR_IO_H */
