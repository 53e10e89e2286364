// Fuzzes the search-path parser with arbitrary RIRFONT texts: every result
// must be at most 100 entries, each non-empty (a lone "/" is the root), free of separators, no
// longer than the working bound plus its '/', and ending in '/'.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "rir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    GrSetFontPath(text.c_str());
    if (_GrFontFileInfo.path_count > 100) __builtin_trap();
    for (int i = 0; i < _GrFontFileInfo.path_count; ++i) {
        const char *e = _GrFontFileInfo.path[i];
        const size_t n = std::strlen(e);
        if (n < 1 || n > 201 || e[n - 1] != '/') __builtin_trap();
        for (size_t k = 0; k < n; ++k)
            if (e[k] == ';' || e[k] == '\\' || std::isspace(static_cast<unsigned char>(e[k])) ||
                (e[k] == ':' && k != 1))
                __builtin_trap();
    }
    return 0;
}
