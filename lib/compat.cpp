// Bounded string copy and append.
//
// Both always leave a terminated string in a buffer of at least one byte and
// return the length the full result would have had, so a caller sees that
// the result was cut when the return value is at least the buffer size.
#include "sundry.h"

#include <cstring>

extern "C" size_t strlcpy(char *d, const char *s, size_t bufsize) {
    const size_t n = std::strlen(s);
    if (bufsize > 0) {
        const size_t copied = n < bufsize ? n : bufsize - 1;
        std::memcpy(d, s, copied);
        d[copied] = '\0';
    }
    return n;
}

extern "C" size_t strlcat(char *d, const char *s, size_t bufsize) {
    const size_t n1 = std::strlen(d);
    const size_t n2 = std::strlen(s);
    if (n1 + 1 < bufsize) {
        const size_t room = bufsize - n1 - 1;
        const size_t copied = n2 < room ? n2 : room;
        std::memcpy(d + n1, s, copied);
        d[n1 + copied] = '\0';
    }
    return n1 + n2;
}
