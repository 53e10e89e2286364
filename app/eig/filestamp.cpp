// What tells whether a file changed since it was read: the device and inode
// it lives on, its size and its modification time. A file replaced under
// the same name, or written since, gets another stamp.
#include "eigfile.h"

#include <sys/stat.h>

namespace {

file_stamp stamp(const struct stat &st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

} // namespace

std::optional<file_stamp> stamp_of(const char *fname) {
    struct stat st;
    if (stat(fname, &st) != 0) return std::nullopt;
    return stamp(st);
}

std::optional<file_stamp> stamp_of(std::FILE *open_file) {
    struct stat st;
    if (fstat(fileno(open_file), &st) != 0) return std::nullopt;
    return stamp(st);
}
