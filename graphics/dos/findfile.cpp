/*
 * findfirst and findnext. The search is kept in the caller's ffblk: the
 * pattern and attributes in ff_reserved, the last name given in ff_name.
 * Each call reads the folder again and gives the first matching name after
 * the last one in sort order, so nothing stays open between calls and an
 * abandoned search leaks nothing; folders that classic programs walk are
 * small enough for that.
 */
#include "dir.h"
#include "dos.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>

namespace {

struct Search {
    std::string folder, pattern;
    int attrib;
};

// A DOS name: separators either way, an optional drive letter to drop.
std::string local_name(const char *path) {
    std::string name = path;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        name.erase(0, 2);
    for (char &c : name)
        if (c == '\\') c = '/';
    return name;
}

Search search_of(const ffblk *f) {
    const std::string name = f->ff_reserved + 1;
    const std::size_t slash = name.rfind('/');
    Search s;
    s.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    s.pattern = slash == std::string::npos ? name : name.substr(slash + 1);
    if (s.pattern == "*.*") s.pattern = "*";
    s.attrib = static_cast<unsigned char>(f->ff_reserved[0]);
    return s;
}

int attributes_of(const char *name, const struct stat &st) {
    int a = 0;
    if (S_ISDIR(st.st_mode)) a |= FA_DIREC;
    if (S_ISREG(st.st_mode)) a |= FA_ARCH;
    if (!(st.st_mode & S_IWUSR)) a |= FA_RDONLY;
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        a |= FA_HIDDEN;
    return a;
}

void put_entry(ffblk *f, const char *name, const struct stat &st, int attrib) {
    std::tm t{};
    localtime_r(&st.st_mtime, &t);
    const int year = t.tm_year + 1900 < 1980 ? 0 : t.tm_year + 1900 - 1980;
    f->ff_attrib = static_cast<char>(attrib);
    f->ff_ftime = static_cast<unsigned>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
    f->ff_fdate = static_cast<unsigned>(year << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    f->ff_fsize = static_cast<long>(st.st_size);
    std::snprintf(f->ff_name, sizeof f->ff_name, "%s", name);
}

// The first entry after `after` (all of them for null) that the search
// takes, written into f.
int next_after(ffblk *f, const char *after) {
    const Search s = search_of(f);
    constexpr int special = FA_HIDDEN | FA_SYSTEM | FA_DIREC;
    DIR *dir = s.attrib == FA_LABEL ? nullptr : opendir(s.folder.c_str());
    if (!dir) {
        errno = ENOENT;
        return -1;
    }
    std::string best;
    struct stat best_stat {};
    int best_attrib = 0;
    while (const dirent *e = readdir(dir)) {
        if (after && std::strcmp(e->d_name, after) <= 0) continue;
        if (!best.empty() && best.compare(e->d_name) <= 0) continue;
        // A leading dot is matched by '*': hidden entries are told apart by
        // their attribute, as the classic search did.
        if (fnmatch(s.pattern.c_str(), e->d_name, FNM_CASEFOLD) != 0) continue;
        struct stat st {};
        if (stat((s.folder + '/' + e->d_name).c_str(), &st) != 0) continue;
        const int a = attributes_of(e->d_name, st);
        if ((a & special & ~s.attrib) != 0) continue;
        best = e->d_name;
        best_stat = st;
        best_attrib = a;
    }
    closedir(dir);
    if (best.empty()) {
        errno = ENOENT;
        return -1;
    }
    put_entry(f, best.c_str(), best_stat, best_attrib);
    return 0;
}

static_assert(sizeof(find_t::reserved) == sizeof(ffblk::ff_reserved) &&
              sizeof(find_t::name) == sizeof(ffblk::ff_name));

void to_find_t(const ffblk &b, find_t *f) {
    std::memcpy(f->reserved, b.ff_reserved, sizeof f->reserved);
    f->attrib = b.ff_attrib;
    f->wr_time = b.ff_ftime;
    f->wr_date = b.ff_fdate;
    f->size = b.ff_fsize;
    std::memcpy(f->name, b.ff_name, sizeof f->name);
}

unsigned dos_result(int result) {
    return result == 0 ? 0 : static_cast<unsigned>(errno);
}

} // namespace

extern "C" {

unsigned _dos_findfirst(const char *path, unsigned attrib, struct find_t *finfo) {
    ffblk b{};
    const int result = findfirst(path, &b, static_cast<int>(attrib));
    if (result == 0) to_find_t(b, finfo);
    return dos_result(result);
}

unsigned _dos_findnext(struct find_t *finfo) {
    ffblk b{};
    std::memcpy(b.ff_reserved, finfo->reserved, sizeof b.ff_reserved);
    std::memcpy(b.ff_name, finfo->name, sizeof b.ff_name);
    const int result = findnext(&b);
    if (result == 0) to_find_t(b, finfo);
    return dos_result(result);
}

int findfirst(const char *pathname, struct ffblk *ffblk, int attrib) {
    const std::string name = local_name(pathname);
    if (name.size() + 1 >= sizeof ffblk->ff_reserved) {
        errno = ENAMETOOLONG;
        return -1;
    }
    ffblk->ff_reserved[0] = static_cast<char>(attrib);
    std::memcpy(ffblk->ff_reserved + 1, name.c_str(), name.size() + 1);
    return next_after(ffblk, nullptr);
}

int findnext(struct ffblk *ffblk) {
    const std::string last = ffblk->ff_name;
    return next_after(ffblk, last.c_str());
}

} // extern "C"
