// Path splitting and joining.
//
// Both directions accept DOS-style and POSIX separators alike: '\\' and '/'
// end a directory, ':' ends a drive. They work on the caller's buffers with
// explicit lengths; a part that does not fit is cut, terminated and reported
// with 38, and the parts after it stay empty. The split works in place on
// the input (it only reads it), so it never needs a working copy.
#include "sundry.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int kNameTooLong = 38;

bool is_dir_separator(char c) {
    return c == '/' || c == '\\';
}
bool is_separator(char c) {
    return is_dir_separator(c) || c == ':';
}

void clear(char *buffer, size_t len) {
    if (buffer && len > 0) buffer[0] = '\0';
}

// Copies part into buffer (when given); false when it had to be cut.
bool put_part(std::string_view part, char *buffer, size_t len) {
    if (!buffer) return true;
    if (len == 0) return part.empty();
    const size_t n = part.size() < len ? part.size() : len - 1;
    std::memcpy(buffer, part.data(), n);
    buffer[n] = '\0';
    return part.size() < len;
}

} // namespace

extern "C" int explode_path_n(const char *real_path, char *drive, size_t drive_len, char *directory,
                              size_t directory_len, char *filename, size_t filename_len,
                              char *extension, size_t extension_len) {
    clear(drive, drive_len);
    clear(directory, directory_len);
    clear(filename, filename_len);
    clear(extension, extension_len);
    if (!real_path) return 0;

    const std::string_view path(real_path);
    size_t end = path.size();
    if (end == 0) return 0;

    // The extension starts at the last '.' of the last component; the scan
    // stops at the first character at the latest, so ".eig" is all extension.
    size_t dot = end - 1;
    while (dot > 0 && path[dot] != '.' && !is_separator(path[dot])) --dot;
    if (path[dot] == '.') {
        if (!put_part(path.substr(dot), extension, extension_len)) return kNameTooLong;
        end = dot;
    }

    size_t name_start = end;
    while (name_start > 0 && !is_separator(path[name_start - 1])) --name_start;
    if (!put_part(path.substr(name_start, end - name_start), filename, filename_len))
        return kNameTooLong;
    if (name_start == 0) return 0;

    // The directory keeps its trailing separator; a ':' at its place means
    // there is a drive and no directory ("C:run1.eig").
    size_t dir_start = name_start;
    while (dir_start > 0 && path[dir_start - 1] != ':') --dir_start;
    if (!put_part(path.substr(dir_start, name_start - dir_start), directory, directory_len))
        return kNameTooLong;
    if (dir_start == 0) return 0;

    if (!put_part(path.substr(0, dir_start), drive, drive_len)) return kNameTooLong;
    return 0;
}

extern "C" int explode_path(const char *path, char *drive, char *directory, char *filename,
                            char *extension) {
    return explode_path_n(path, drive, 3, directory, 256, filename, 256, extension, 256);
}

namespace {

// Writes into [next, stop) and always keeps one byte for the terminator.
class PathWriter {
  public:
    PathWriter(char *path, size_t len) : next_(path), last_(path + len - 1) {}

    bool put(char c) {
        if (next_ >= last_) return false;
        *next_++ = c;
        return true;
    }
    bool put(const char *s) {
        while (*s)
            if (!put(*s++)) return false;
        return true;
    }
    // Ends the path; on overflow the last byte of the buffer is the end.
    int finish(bool complete) {
        *next_ = '\0';
        return complete ? 0 : kNameTooLong;
    }

  private:
    char *next_;
    char *const last_;
};

bool non_empty(const char *s) {
    return s && *s;
}
char last_char(const char *s) {
    return s[std::strlen(s) - 1];
}

} // namespace

extern "C" int combine_path_n(char *path, size_t path_len, const char *drive, const char *directory,
                              const char *filename, const char *extension) {
    if (!path) return 0;
    if (path_len == 0) return kNameTooLong;

    PathWriter out(path, path_len);
    bool ok = true;
    if (non_empty(drive)) {
        ok = out.put(drive) && (last_char(drive) == ':' || out.put(':'));
    }
    if (ok && non_empty(directory)) {
        ok = out.put(directory) && (is_dir_separator(last_char(directory)) || out.put('/'));
    }
    if (ok && non_empty(filename)) ok = out.put(filename);
    if (ok && non_empty(extension))
        ok = (extension[0] == '.' || out.put('.')) && out.put(extension);
    return out.finish(ok);
}

extern "C" int combine_path(char *path, const char *drive, const char *directory,
                            const char *filename, const char *extension) {
    return combine_path_n(path, 260, drive, directory, filename, extension);
}
