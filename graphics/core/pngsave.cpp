/*
 * pngsave.cpp - writes the whole of a context to a named file as a PNG
 * picture, replacing an existing file of that name as overwriting it would:
 * the name's symbolic links are followed and their final target rewritten,
 * and that file keeps its inode, links, mode and owner.
 *
 * A failed save should not destroy the earlier picture, so wherever it can
 * the picture is written to a new file beside the target, given the old
 * file's mode and owner, and renamed over it once it is complete. Renaming
 * cannot serve a file with more than one hard link (the other names would
 * keep the old picture), a directory that takes no new files, or an owner
 * that cannot be given to the new file: then the whole picture is encoded
 * in memory first and only then written over the old file in place, so only
 * a failing write (a full disk) can leave a damaged file behind.
 *
 * A target that the caller may not write is refused, as opening it for
 * writing would refuse it. So is one that is not a regular file (a FIFO, a
 * device, a socket: ENOTSUP; a directory: EISDIR): opening a FIFO for
 * writing waits for a reader that may never come, and a picture does not
 * belong on a device. The file written in place is opened without waiting
 * and checked after it is open, so a name that changes meanwhile cannot
 * make the save block.
 *
 * A save runs under a lock that the process takes before it ends from
 * another thread (rir::hold_saves, for the window's close box), so that it
 * never ends half-way through a save: no new file is left behind, and the
 * old picture is never left half overwritten.
 *
 * On failure the result is -1 and errno says why (EIO when the encoder
 * failed without a system error). The current context is always restored.
 *
 * The vector pictures are placed by the same code (rir::place_file), with
 * their own writer in place of the PNG encoder.
 */
#include "placefile.h"
#include "rirdriver.h"
#include "savelock.h"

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
std::mutex &save_lock() {
    static std::mutex *lock = new std::mutex;
    return *lock;
}

// Why a file that exists cannot take the picture; 0 when it can.
int unsuitable(const struct stat &st) {
    if (S_ISREG(st.st_mode)) return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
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
        name = dir + ".pngsave.";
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

// Runs the encoder on `grc` (or the current context) with everything of the
// context switch undone afterwards. errno is EIO when the encoder failed
// without a system error of its own.
template <typename Sink> int encode_context(GrContext *grc, Sink &sink) {
    GrContext saved;
    GrSaveContext(&saved);
    if (grc) GrSetContext(grc);
    // The whole context is written, also when a narrower clip box is set on
    // it; the restore below brings that clip box back.
    GrResetClipBox();
    errno = 0;
    int result = rir::encode_current_context(sink);
    int err = errno ? errno : EIO;
    GrSetContext(&saved);
    errno = err;
    return result;
}

// Streams the picture into a new file and renames it over the target.
// Gives 1 when no new file could be set up, so the caller writes in place.
int save_by_rename(rir::FileContent &content, const Target &target) {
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
    int result = content.to_file(fp);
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
// Writing over the old blocks first means a picture no larger than the old
// one needs no new room on the disk.
bool overwrite(int fd, const rir::PngBytes &bytes) {
    size_t done = 0;
    while (done < bytes.size) {
        ssize_t n = write(fd, bytes.data + done, bytes.size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return ftruncate(fd, static_cast<off_t>(bytes.size)) == 0;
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

// Encodes the whole picture into memory, then writes it over the target.
// The file is opened first (opening without truncating changes nothing) so
// that a target that cannot be written costs no encoding.
int save_in_place(rir::FileContent &content, const Target &target) {
    int fd = open_regular(target.path);
    if (fd < 0) return -1;
    rir::PngBytes bytes;
    int result = content.to_memory(bytes);
    int err = errno;
    if (result == 0 && !overwrite(fd, bytes)) {
        result = -1;
        err = errno;
    }
    if (close(fd) != 0 && result == 0) {
        result = -1;
        err = errno;
    }
    std::free(bytes.data);
    errno = err;
    return result;
}

int save(rir::FileContent &content, const char *name) {
    Target target;
    if (!resolve(name, target)) return -1;
    // A new file needs room in its directory, however it is written.
    if (!target.exists) return save_by_rename(content, target) == 0 ? 0 : -1;
    if (int why = unsuitable(target.st)) {
        errno = why;
        return -1;
    }
    if (faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return -1;
    if (target.st.st_nlink == 1) {
        int result = save_by_rename(content, target);
        if (result != 1) return result;
    }
    return save_in_place(content, target);
}

class ContextPicture final : public rir::FileContent {
  public:
    explicit ContextPicture(GrContext *grc) : grc_(grc) {}
    int to_file(FILE *fp) override { return encode_context(grc_, fp); }
    int to_memory(rir::PngBytes &out) override { return encode_context(grc_, out); }

  private:
    GrContext *grc_;
};

} // namespace

int rir::place_file(const char *name, FileContent &content) {
    if (!name) {
        errno = EINVAL;
        return -1;
    }
    std::lock_guard hold(save_lock());
    try {
        return save(content, name);
    } catch (const std::bad_alloc &) {
        errno = ENOMEM;
        return -1;
    }
}

void rir::hold_saves() {
    save_lock().lock();
}

extern "C" int GrSaveContextToPng(GrContext *grc, const char *pngfn) {
    ContextPicture picture(grc);
    return rir::place_file(pngfn, picture);
}
