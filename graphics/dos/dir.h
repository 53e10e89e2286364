/*
 * dir.h - the classic directory calls: file names taken apart and put
 * together (fnsplit, fnmerge), the current folder (getcurdir, and chdir,
 * getcwd and rmdir from unistd.h, which this header includes), the drive
 * (getdisk, setdisk: C:, the only one) and searching a folder (findfirst,
 * findnext).
 *
 * Names may use '/' or '\' between folders and may start with a drive
 * letter and a colon, which the search ignores. A name's extension is its
 * last dot and what follows, unless that dot begins the name (".profile"
 * is a name). The MAX sizes are those of this system's names, larger than
 * the classic ones; parts longer than them are cut.
 *
 * The search matches the name part as the classic one did: '*' and '?' as
 * wildcards, "*.*" every name, letters in either case. It gives the names
 * in sort order, one per call. Every normal file is found; directories,
 * hidden entries (whose names begin with a dot, but for "." and "..") and
 * system ones only when their attribute is asked for. The attributes found
 * are FA_DIREC, FA_HIDDEN, FA_RDONLY (not writable by its owner) and
 * FA_ARCH (a regular file). ff_ftime and ff_fdate are the time it was last
 * written, in local time, packed as the classic calls packed them. At the
 * end of the search both calls give -1 with errno ENOENT. A search holds
 * nothing open between calls, so it may be abandoned at any point.
 *
 * This header is plain C so that old programs in C can include it.
 */
#ifndef RIR_DIR_H
#define RIR_DIR_H

#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MAXPATH 1024
#define MAXDRIVE 3
#define MAXDIR 1024
#define MAXFILE 256
#define MAXEXT 256

/* What fnsplit found in a name. */
#define WILDCARDS 0x01
#define EXTENSION 0x02
#define FILENAME 0x04
#define DIRECTORY 0x08
#define DRIVE 0x10

#define FA_NORMAL 0x00
#define FA_RDONLY 0x01
#define FA_HIDDEN 0x02
#define FA_SYSTEM 0x04
#define FA_LABEL 0x08
#define FA_DIREC 0x10
#define FA_ARCH 0x20

struct ffblk {
    char ff_reserved[MAXPATH + 1]; /* the search asked for */
    char ff_attrib;
    unsigned ff_ftime; /* hours << 11 | minutes << 5 | seconds / 2 */
    unsigned ff_fdate; /* (year - 1980) << 9 | month << 5 | day */
    long ff_fsize;
    char ff_name[MAXFILE + MAXEXT];
};

/* 0 and the first entry, or -1 with errno (ENOENT: nothing matches). */
int findfirst(const char *pathname, struct ffblk *ffblk, int attrib);
int findnext(struct ffblk *ffblk);

/* Any of drive, dir, name and ext may be null. drive gets "X:", dir the
 * folders with their last separator, ext its dot. Gives the flags above. */
int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext);
/* The parts put together, a separator added after dir and a dot before ext
 * where they lack one. */
void fnmerge(char *path, const char *drive, const char *dir, const char *name, const char *ext);

/* The current folder of drive 0 (the current one) or 3 (C:), without its
 * leading '/', into directory (MAXDIR bytes): 0, or -1 for another drive or
 * a folder too long. */
int getcurdir(int drive, char *directory);
/* 2 (C:). */
int getdisk(void);
/* Changes nothing: C: is the only drive. Gives the number of drives, 3. */
int setdisk(int drive);
/* The file found in the working folder or along PATH, in a buffer that the
 * next call rewrites; null when it is nowhere. */
char *searchpath(const char *file);

#ifdef __cplusplus
}
#endif

#endif /* RIR_DIR_H */
