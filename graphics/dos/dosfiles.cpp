/*
 * The _dos_ file calls, on POSIX descriptors: each gives 0, or the errno
 * value of the call that failed. A file made with the read-only attribute
 * is made without write permission; the other attributes have no meaning
 * here and are ignored.
 */
#include "dir.h"
#include "dos.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned failed() {
    return static_cast<unsigned>(errno);
}

mode_t permissions(unsigned attrib) {
    return (attrib & FA_RDONLY) ? 0444 : 0666;
}

unsigned make(const char *path, unsigned attrib, int extra, int *handlep) {
    const int fd = open(path, O_RDWR | O_CREAT | extra, permissions(attrib));
    if (fd < 0) return failed();
    *handlep = fd;
    return 0;
}

} // namespace

extern "C" {

unsigned _dos_open(const char *path, unsigned oflags, int *handlep) {
    const int fd = open(path, static_cast<int>(oflags & O_ACCMODE));
    if (fd < 0) return failed();
    *handlep = fd;
    return 0;
}

unsigned _dos_creat(const char *path, unsigned attrib, int *handlep) {
    return make(path, attrib, O_TRUNC, handlep);
}

unsigned _dos_creatnew(const char *path, unsigned attrib, int *handlep) {
    return make(path, attrib, O_EXCL, handlep);
}

unsigned _dos_close(int handle) {
    return close(handle) == 0 ? 0 : failed();
}

unsigned _dos_read(int handle, void *buf, unsigned len, unsigned *nread) {
    const ssize_t n = read(handle, buf, len);
    if (n < 0) return failed();
    *nread = static_cast<unsigned>(n);
    return 0;
}

unsigned _dos_write(int handle, const void *buf, unsigned len, unsigned *nwritten) {
    const ssize_t n = write(handle, buf, len);
    if (n < 0) return failed();
    *nwritten = static_cast<unsigned>(n);
    return 0;
}

unsigned _dos_getfileattr(const char *path, unsigned *attribp) {
    struct stat st {};
    if (stat(path, &st) != 0) return failed();
    unsigned a = 0;
    if (S_ISDIR(st.st_mode)) a |= FA_DIREC;
    if (S_ISREG(st.st_mode)) a |= FA_ARCH;
    if (!(st.st_mode & S_IWUSR)) a |= FA_RDONLY;
    *attribp = a;
    return 0;
}

} // extern "C"
