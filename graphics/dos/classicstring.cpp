/*
 * The classic additions of string.h: case conversion, comparison without
 * regard to case, reversal and filling, in the C locale. Weak, so that a
 * program's own function of one of these names takes the place of ours.
 */
#include "string.h"

#include <algorithm>

namespace {

// Bytes, not the locale: the classic calls knew only ASCII letters.
int lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

int upper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

int compare_lower(const unsigned char *a, const unsigned char *b, size_t n, bool stop_at_end) {
    for (size_t i = 0; i < n; ++i) {
        const int d = lower(a[i]) - lower(b[i]);
        if (d != 0) return d;
        if (stop_at_end && a[i] == '\0') return 0;
    }
    return 0;
}

int compare_strings(const char *a, const char *b, size_t n) {
    return compare_lower(reinterpret_cast<const unsigned char *>(a),
                         reinterpret_cast<const unsigned char *>(b), n, true);
}

} // namespace

extern "C" {

[[gnu::weak]] char *strupr(char *s) {
    for (char *p = s; *p; ++p) *p = static_cast<char>(upper(static_cast<unsigned char>(*p)));
    return s;
}

[[gnu::weak]] char *strlwr(char *s) {
    for (char *p = s; *p; ++p) *p = static_cast<char>(lower(static_cast<unsigned char>(*p)));
    return s;
}

[[gnu::weak]] char *strrev(char *s) {
    std::reverse(s, s + strlen(s));
    return s;
}

[[gnu::weak]] char *strset(char *s, int ch) {
    return static_cast<char *>(memset(s, ch, strlen(s)));
}

[[gnu::weak]] char *strnset(char *s, int ch, size_t n) {
    return static_cast<char *>(memset(s, ch, strnlen(s, n)));
}

[[gnu::weak]] int stricmp(const char *s1, const char *s2) {
    return compare_strings(s1, s2, static_cast<size_t>(-1));
}

[[gnu::weak]] int strcmpi(const char *s1, const char *s2) {
    return compare_strings(s1, s2, static_cast<size_t>(-1));
}

[[gnu::weak]] int strnicmp(const char *s1, const char *s2, size_t n) {
    return compare_strings(s1, s2, n);
}

[[gnu::weak]] int memicmp(const void *s1, const void *s2, size_t n) {
    return compare_lower(static_cast<const unsigned char *>(s1),
                         static_cast<const unsigned char *>(s2), n, false);
}

} // extern "C"
