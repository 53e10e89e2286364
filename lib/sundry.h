/* sundry: the utility library.
 *
 * Path splitting and joining for DOS-style and POSIX paths alike, the run
 * log ("logfile" in the current directory, one line per run), bounded string
 * copy and append, writing a file whole or not at all, and the library's
 * version strings. Plain C interface; the path and string functions never
 * allocate more than one working string and report trouble by a return code
 * (0 success, 12 out of memory, 38 a part too long for its buffer).
 */
#ifndef SUNDRY_H
#define SUNDRY_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the file `name` through `write` (which returns 0 when it wrote
 * everything) as a whole or not at all: a new file is renamed over the old
 * one once complete (the name then stands for a new inode), or, where that
 * cannot keep the old file's links, mode and owner, or the file is a mount
 * point, the complete content is written over it in place.
 * Symbolic links are followed. A target that is not a regular file is
 * refused (ENOTSUP; a directory EISDIR). 0 on success; -1 with errno
 * otherwise (EIO when the writer failed without a system error), the
 * earlier file left as it was unless writing over it in place failed.
 * Calls are serialised by a process-wide lock; a writer must not call
 * replace_file itself. */
typedef int (*replace_file_writer)(FILE *out, void *arg);
int replace_file(const char *name, replace_file_writer write, void *arg);

/* Waits for a replace_file in progress to finish and holds every later save
 * until the process ends, so that ending the process from another thread
 * never leaves a file half-written. It never lets go: call it only just
 * before the process ends. A later replace_file on the same thread fails
 * with EDEADLK rather than wait for itself. */
void replace_file_hold(void);

/* Splits a path into drive ("C:"), directory (with its trailing separator),
 * file name and extension (with its dot). Any output may be null. */
int explode_path_n(const char *real_path, char *drive, size_t drive_len, char *directory,
                   size_t directory_len, char *filename, size_t filename_len, char *extension,
                   size_t extension_len);
/* The same with buffers of 3, 256, 256 and 256 bytes. */
int explode_path(const char *path, char *drive, char *directory, char *filename, char *extension);

/* Joins the parts back into a path; any part may be null or empty. */
int combine_path_n(char *path, size_t path_len, const char *drive, const char *directory,
                   const char *filename, const char *extension);
/* The same into a buffer of 260 bytes. */
int combine_path(char *path, const char *drive, const char *directory, const char *filename,
                 const char *extension);

/* Appends one line (date, time, the arguments) to "logfile" in the current
 * directory, or to the named file. Best effort: a log that cannot be opened
 * costs one message on the standard error stream. */
void logfile(int argc, char **argv);
void flogfile(const char *logfile, int argc, char **argv);

/* A newly allocated copy of s with a backslash before every backslash and
 * double quote; release it with free. Null when memory runs out. */
char *quote_string(const char *s);

/* Bounded copy and append: the result is always terminated (when bufsize is
 * not 0) and the return value is the length the full result would have. */
size_t strlcpy(char *d, const char *s, size_t bufsize);
size_t strlcat(char *d, const char *s, size_t bufsize);

extern const char *Version;      /* one line: name, version, build date and number */
extern const char *shortVersion; /* "libsundry Ver: 0.52" */
extern const char *sdyver;       /* marker "$sdyver 0.52" */
extern const char *Copyright;    /* one line */
extern const char *Bugs;         /* one line: where bug reports go */

#ifdef __cplusplus
}
#endif

#endif
