/*
 * The font search path: directories split from a text such as the RIRFONT
 * variable. Entries are separated by ';', white space or ':' (the colon of
 * a drive letter, "c:", stays in its entry), backslashes become '/', and
 * every entry ends in '/'; entries keep their case, since directories whose
 * names differ only in case are different directories. At most 100 entries;
 * an entry longer than a working buffer is dropped rather than cut, since a
 * cut directory would name some other place.
 */
#include "fontpath.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct _GR_fontFileInfo _GrFontFileInfo = {-1, nullptr};

namespace {

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::vector<std::string> split_path(const char *text) {
    std::vector<std::string> entries;
    std::string entry;
    bool too_long = false;
    auto finish = [&] {
        if (!entry.empty() && !too_long) {
            if (entry.back() != '/') entry += '/';
            entries.push_back(entry);
        }
        entry.clear();
        too_long = false;
    };
    for (const char *p = text; *p && entries.size() < rir::fonts::kMaxFontPathEntries; ++p) {
        const char c = *p;
        const bool drive_colon =
            c == ':' && entry.size() == 1 && std::isalpha(static_cast<unsigned char>(entry[0]));
        if (c == ';' || is_space(c) || (c == ':' && !drive_colon)) {
            finish();
            continue;
        }
        if (entry.size() >= rir::fonts::kMaxFontNameLength)
            too_long = true;
        else
            entry += c == '\\' ? '/' : c;
    }
    if (entries.size() < rir::fonts::kMaxFontPathEntries) finish();
    return entries;
}

} // namespace

extern "C" void GrSetFontPath(const char *path) {
    if (!path || !*path) return;
    const std::vector<std::string> entries = split_path(path);

    std::free(_GrFontFileInfo.path);
    _GrFontFileInfo.path = nullptr;
    _GrFontFileInfo.path_count = 0;

    // The pointer array and the strings share one allocation.
    size_t bytes = entries.size() * sizeof(char *);
    for (const std::string &e : entries) bytes += e.size() + 1;
    auto *block = static_cast<char **>(std::malloc(bytes ? bytes : 1));
    if (!block) return;
    char *text = reinterpret_cast<char *>(block + entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        block[i] = text;
        std::memcpy(text, entries[i].c_str(), entries[i].size() + 1);
        text += entries[i].size() + 1;
    }
    _GrFontFileInfo.path = block;
    _GrFontFileInfo.path_count = static_cast<int>(entries.size());
}
