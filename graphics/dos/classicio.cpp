/*
 * The classic low-level file calls that the C library spells otherwise,
 * on POSIX descriptors.
 */
#include "io.h"

#include <cerrno>

extern "C" {

long filelength(int handle) {
    struct stat st {};
    if (fstat(handle, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

int eof(int handle) {
    struct stat st {};
    const off_t at = lseek(handle, 0, SEEK_CUR);
    if (at < 0 || fstat(handle, &st) != 0) return -1;
    return at >= st.st_size ? 1 : 0;
}

long tell(int handle) {
    return static_cast<long>(lseek(handle, 0, SEEK_CUR));
}

int chsize(int handle, long size) {
    return ftruncate(handle, size) == 0 ? 0 : -1;
}

int setmode(int handle, int mode) {
    if ((mode != O_TEXT && mode != O_BINARY) || fcntl(handle, F_GETFD) < 0) {
        errno = EINVAL;
        return -1;
    }
    return O_BINARY;
}

} // extern "C"
