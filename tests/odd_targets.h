// Names that are not regular files, for the tests of saving over them: each
// maker puts one at the given path, in a directory of its own, and gives
// false when it cannot. Opening a FIFO for writing would wait for a reader,
// so a save that does not refuse these at once hangs.
#ifndef TESTS_ODD_TARGETS_H
#define TESTS_ODD_TARGETS_H

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

struct OddTarget {
    const char *name;
    bool (*make)(const std::filesystem::path &);
    int error; // errno of the refusal
};

inline bool make_socket(const std::filesystem::path &path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    const bool made = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return made;
}

/*
 * A device of its own, like the null device, in the scratch directory: a
 * save that wrongly renamed a new file over a device then destroys only
 * this one, where one behind a link to /dev/null would replace the system's
 * null device when the tests run as root. Only a user who cannot rename
 * anything into /dev is given that link instead.
 */
inline bool make_device(const std::filesystem::path &path) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
    return geteuid() != 0 && symlink("/dev/null", path.c_str()) == 0;
}

inline const OddTarget odd_targets[] = {
    {"FIFO", [](const std::filesystem::path &p) { return mkfifo(p.c_str(), 0666) == 0; }, ENOTSUP},
    {"FIFO behind a link",
     [](const std::filesystem::path &p) {
         return mkfifo((p.parent_path() / "fifo").c_str(), 0666) == 0 &&
                symlink("fifo", p.c_str()) == 0;
     },
     ENOTSUP},
    {"socket", make_socket, ENOTSUP},
    {"device", make_device, ENOTSUP},
    {"directory",
     [](const std::filesystem::path &p) { return std::filesystem::create_directory(p); }, EISDIR},
};

#endif
