/*
 * replacefile.cpp - writes a named file as a whole or not at all, replacing
 * an existing file of that name as overwriting it would: the name's
 * symbolic links are followed and their final target rewritten, keeping
 * its links, mode and owner.
 *
 * Wherever it can, the content is written to a new file beside the target,
 * given the old file's mode and owner, and renamed over it once it is
 * complete, so a failed write leaves the earlier file as it was; the name
 * then stands for a new inode. Renaming cannot serve a file with more than
 * one hard link (the other names would keep the old content), a mount point
 * (a single file bound into a container: rename gives EBUSY), a directory
 * that takes no new files, or an owner that cannot be given to the new
 * file: then the whole content is produced in memory first, through the
 * same writer, and only then written over the old file in place, which
 * keeps its inode; only a failing write (a full disk) can leave it damaged.
 *
 * A target that the caller may not write is refused, as opening it for
 * writing would refuse it. So is one that is not a regular file (a FIFO, a
 * device, a socket: ENOTSUP; a directory: EISDIR): opening a FIFO for
 * writing waits for a reader that may never come, and a whole-or-nothing
 * file does not belong on a device. The file written in place is opened
 * without waiting and checked after it is open, so a name that changes
 * meanwhile cannot make the call block.
 *
 * Every call runs under one process-wide lock, which replace_file_hold takes
 * for good before the process ends from another thread (the window's close
 * box), so that the process never ends half-way through a write: no new
 * file is left behind, and no old one is left half overwritten.
 *
 * On failure the result is -1 and errno says why (EIO when the writer failed
 * without a system error).
 */
#include "sundry.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinkHops = 40;

// Never destroyed: the process may end while a thread holds it.
std::mutex &write_lock() {
    static std::mutex *lock = new std::mutex;
    return *lock;
}

// Set on the thread that took the lock for good: a write it started would
// wait for itself.
thread_local bool holding_for_good = false;

// Why a file that exists cannot be replaced; 0 when it can.
int unsuitable(const struct stat &st) {
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
}

// Whether the file is the root of a mount of its own, as a single file bound
// into a container is. A kernel that cannot tell gives false; renaming over
// such a file then fails with EBUSY.
bool is_mount_point(const std::string &path) {
    struct statx stx;
    return statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, 0, &stx) == 0 &&
           (stx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (stx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// The file a name finally stands for, after its symbolic links.
struct Target {
    std::string path;
    bool exists = false;
    struct stat st {};
};

std::string directory_of(const std::string &path) {
    std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links as opening the name would; a name that does not
// exist yet (also behind a dangling link) is where a new file goes.
bool resolve(const char *name, Target &t) {
    t.path = name;
    for (int hop = 0;; ++hop) {
        if (lstat(t.path.c_str(), &t.st) != 0) return errno == ENOENT;
        if (!S_ISLNK(t.st.st_mode)) {
            t.exists = true;
            return true;
        }
        if (hop == kMaxLinkHops) {
            errno = ELOOP;
            return false;
        }
        std::string link(static_cast<size_t>(t.st.st_size > 0 ? t.st.st_size : 255) + 1, '\0');
        ssize_t n = readlink(t.path.c_str(), link.data(), link.size());
        if (n < 0) return false;
        link.resize(static_cast<size_t>(n));
        t.path = link.front() == '/' ? link : directory_of(t.path) + link;
    }
}

/*
 * Creates a new, hidden file in the directory of `target`. It is opened with
 * O_EXCL and mode 0666 like a plainly created file, so the umask and any
 * default ACL of the directory apply as they would to the target itself.
 */
int create_file_beside(const std::string &target, std::string &name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string dir = directory_of(target);
    uint64_t seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<uint64_t>(getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = dir + ".replace.";
        for (int i = 0; i < 6; ++i) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            name += letters[(seed >> 33) % (sizeof letters - 1)];
        }
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the old one's mode and owner; false when the owner
// cannot be given (the caller then writes in place).
bool take_over_attributes(int fd, const struct stat &old) {
    struct stat now;
    if (fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return fchmod(fd, old.st_mode & 0777) == 0;
}

// Runs the writer; errno is EIO when it failed without a system error.
int run_writer(replace_file_writer write, void *arg, FILE *fp) {
    errno = 0;
    int result = write(fp, arg) == 0 && std::fflush(fp) == 0 && !std::ferror(fp) ? 0 : -1;
    if (result != 0 && errno == 0) errno = EIO;
    return result;
}

// Streams the content into a new file and renames it over the target.
// Gives 1 when no new file could be set up, so the caller writes in place.
int replace_by_rename(const Target &target, replace_file_writer write, void *arg) {
    std::string temp_name;
    int fd = create_file_beside(target.path, temp_name);
    if (fd < 0) return 1;
    if (target.exists && !take_over_attributes(fd, target.st)) {
        close(fd);
        unlink(temp_name.c_str());
        return 1;
    }
    FILE *fp = fdopen(fd, "wb");
    if (!fp) {
        int err = errno;
        close(fd);
        unlink(temp_name.c_str());
        errno = err;
        return -1;
    }
    int result = run_writer(write, arg, fp);
    int err = errno;
    if (std::fclose(fp) != 0 && result == 0) {
        result = -1;
        err = errno;
    }
    if (result == 0 && std::rename(temp_name.c_str(), target.path.c_str()) != 0) {
        result = -1;
        err = errno;
    }
    if (result != 0) unlink(temp_name.c_str());
    errno = err;
    return result;
}

// Writes all of `bytes` at the start of `fd`, then cuts the file there.
// Writing over the old blocks first means content no larger than the old
// one needs no new room on the disk.
bool overwrite(int fd, const char *bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ftruncate(fd, static_cast<off_t>(size)) == 0;
}

// Opens a regular file for writing in place, without waiting: a FIFO put
// there since it was looked at gives ENXIO or opens without a reader, and
// either way is refused, as is anything else that is not a regular file.
int open_regular(const std::string &path) {
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO) errno = ENOTSUP;
        return -1;
    }
    struct stat st;
    int why = fstat(fd, &st) != 0 ? errno : unsuitable(st);
    if (why == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) why = errno;
    if (why != 0) {
        close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// Produces the whole content in memory, then writes it over the target.
// The file is opened first (opening without truncating changes nothing) so
// that a target that cannot be written costs no work.
int replace_in_place(const Target &target, replace_file_writer write, void *arg) {
    int fd = open_regular(target.path);
    if (fd < 0) return -1;
    char *bytes = nullptr;
    size_t size = 0;
    int result = -1, err = ENOMEM;
    if (FILE *memory = open_memstream(&bytes, &size)) {
        result = run_writer(write, arg, memory);
        err = errno;
        if (std::fclose(memory) != 0 && result == 0) {
            result = -1;
            err = errno;
        }
    }
    if (result == 0 && !overwrite(fd, bytes, size)) {
        result = -1;
        err = errno;
    }
    if (close(fd) != 0 && result == 0) {
        result = -1;
        err = errno;
    }
    std::free(bytes);
    errno = err;
    return result;
}

int replace(const char *name, replace_file_writer write, void *arg) {
    Target target;
    if (!resolve(name, target)) return -1;
    // A new file needs room in its directory, however it is written.
    if (!target.exists) return replace_by_rename(target, write, arg) == 0 ? 0 : -1;
    if (int why = unsuitable(target.st)) {
        errno = why;
        return -1;
    }
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return -1;
    if (target.st.st_nlink == 1 && !is_mount_point(target.path)) {
        int result = replace_by_rename(target, write, arg);
        if (result != 1) return result;
    }
    return replace_in_place(target, write, arg);
}

} // namespace

extern "C" int replace_file(const char *name, replace_file_writer write, void *arg) {
    if (!name || !write) {
        errno = EINVAL;
        return -1;
    }
    if (holding_for_good) {
        errno = EDEADLK;
        return -1;
    }
    std::lock_guard hold(write_lock());
    try {
        return replace(name, write, arg);
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

extern "C" void replace_file_hold(void) {
    if (holding_for_good) return;
    write_lock().lock();
    holding_for_good = true;
}
