/*
 * Whole-file reading for the font file drivers.
 */
#include "fontfile.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace rir::fontfile {

namespace {
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
} // namespace

bool read_file(const char *path, Bytes &out, std::size_t max_bytes) {
    out.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file) return false;
    struct stat info;
    if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > max_bytes)
        return false;
    // Read in pieces up to the limit instead of trusting that size, which
    // pipes and special files do not have.
    std::uint8_t piece[16384];
    std::size_t got;
    while ((got = std::fread(piece, 1, sizeof piece, file.get())) > 0) {
        if (out.size() + got > max_bytes) return false;
        out.insert(out.end(), piece, piece + got);
    }
    return !std::ferror(file.get());
}

std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) return path.substr(slash + 1);
    const std::size_t colon = path.rfind(':');
    if (colon != std::string_view::npos && colon + 1 < path.size()) return path.substr(colon + 1);
    return path;
}

} // namespace rir::fontfile
