/*
 * File names taken apart and put together (fnsplit, fnmerge), the current
 * folder as getcurdir gives it, and searchpath. Either separator is taken;
 * fnmerge adds '/', this system's.
 */
#include "dir.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

bool separator(char c) {
    return c == '/' || c == '\\';
}

// Copies at most size - 1 bytes of [from, from + n) and ends the string.
void put(char *to, std::size_t size, const char *from, std::size_t n) {
    if (!to) return;
    // Past the buffer's room the copy is cut: with size 3 and n 5, two bytes and the terminator
    // are written. A null destination receives nothing, so a caller may skip any part it does not
    // want.
    if (n >= size) n = size - 1;
    std::memcpy(to, from, n);
    to[n] = '\0';
}

void append(std::string &path, const char *part) {
    if (part) path += part;
}

bool is_file(const std::string &path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// searchpath returns this one buffer, so each successful call overwrites the path the previous one
// gave.
char found_path[MAXPATH];

} // namespace

extern "C" {

int fnsplit(const char *path, char *drive, char *dir, char *name, char *ext) {
    int flags = 0;
    const char *p = path;
    // A letter and a colon make the drive: "C:\src\a.c" gives drive "C:" and the rest is read from
    // "\src\a.c".
    if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        flags |= DRIVE;
        put(drive, MAXDRIVE, p, 2);
        p += 2;
    } else {
        // With n 0 the drive buffer becomes an empty string.
        put(drive, MAXDRIVE, p, 0);
    }
    const char *base = p;
    // base ends just past the last separator of either kind, so "\src\a.c" gives dir "\src\" and
    // base "a.c".
    for (const char *c = p; *c; ++c)
        if (separator(*c)) base = c + 1;
    if (base != p) flags |= DIRECTORY;
    put(dir, MAXDIR, p, static_cast<std::size_t>(base - p));

    // The last dot starts the extension, unless only dots come before it.
    const char *dot = std::strrchr(base, '.');
    // For ".profile" the only dot lies before lead, so the name is ".profile" with no extension;
    // "a.b.c" gives name "a.b" and extension ".c".
    const char *lead = base;
    while (*lead == '.') ++lead;
    if (!dot || dot < lead) dot = base + std::strlen(base);
    if (*dot) flags |= EXTENSION;
    if (dot != base) flags |= FILENAME;
    put(name, MAXFILE, base, static_cast<std::size_t>(dot - base));
    put(ext, MAXEXT, dot, std::strlen(dot));
    // Wildcards are looked for in the whole path, including the drive and folder.
    if (std::strpbrk(path, "*?")) flags |= WILDCARDS;
    return flags;
}

void fnmerge(char *path, const char *drive, const char *dir, const char *name, const char *ext) {
    std::string merged;
    if (drive && *drive) {
        merged += drive;
        // A bare drive letter such as "C" gets its colon, giving "C:".
        if (merged.back() != ':') merged += ':';
    }
    if (dir && *dir) {
        merged += dir;
        if (!separator(merged.back())) merged += '/';
    }
    append(merged, name);
    if (ext && *ext) {
        // An extension given as "c" or ".c" both end up as ".c".
        if (*ext != '.') merged += '.';
        merged += ext;
    }
    put(path, MAXPATH, merged.data(), merged.size());
}

int getcurdir(int drive, char *directory) {
    char here[MAXPATH + 1];
    // Any drive number other than these two gives -1.
    if ((drive != 0 && drive != 3) || !getcwd(here, sizeof here)) return -1;
    // The leading '/' is dropped: "/home/u" is given as "home/u".
    const char *relative = here + (here[0] == '/');
    if (std::strlen(relative) >= MAXDIR) {
        errno = ERANGE;
        return -1;
    }
    std::strcpy(directory, relative);
    return 0;
}

char *searchpath(const char *file) {
    std::string candidate = file;
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t at = 0;
    // The name is tried as given first; a name containing '/' is tried only that way. Otherwise
    // PATH's ':'-separated entries follow, an empty entry meaning ".". For PATH "/bin::/usr/bin"
    // and "ls": "ls", "/bin/ls", "./ls", "/usr/bin/ls", then at passes the end and the result is
    // null.
    while (!is_file(candidate)) {
        if (std::strchr(file, '/') || at > folders.size()) return nullptr;
        const std::size_t end = std::min(folders.find(':', at), folders.size());
        const std::string folder = folders.substr(at, end - at);
        candidate = (folder.empty() ? std::string(".") : folder) + '/' + file;
        at = end + 1;
    }
    // A match too long for the buffer gives null as well.
    if (candidate.size() >= sizeof found_path) return nullptr;
    std::strcpy(found_path, candidate.c_str());
    return found_path;
}

} // extern "C"
