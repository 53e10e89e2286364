/*
 * The classic additions of stdlib.h: random numbers below a bound from
 * rand()'s sequence, seeding it from the clock, and integers written in a
 * radix. Every definition is weak, so that a program's own function of one
 * of these names (a textbook itoa, say) takes its place while the program
 * still gets the others from here. C programs reach itoa, ltoa and ultoa
 * through the __rir_ names (see stdlib.h), C++ programs directly.
 */
#include "stdlib.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

char *write_number(unsigned long magnitude, bool negative, char *string, int radix) {
    if (radix < 2 || radix > 36) {
        string[0] = '\0';
        return string;
    }
    char *at = string;
    if (negative) *at++ = '-';
    // Enough for 64 bits in radix 2; the caller's buffer is the classic
    // contract, as large as the number written.
    char digits[CHAR_BIT * sizeof(unsigned long)];
    const char *end = std::to_chars(digits, digits + sizeof digits, magnitude, radix).ptr;
    for (const char *d = digits; d != end; ++d) *at++ = *d;
    *at = '\0';
    return string;
}

// A sign only in radix 10; in the others the value's own bits, of the
// width of its type, as the classic calls wrote them.
template <class Unsigned> char *write_signed(long value, char *string, int radix) {
    if (radix != 10) return write_number(static_cast<Unsigned>(value), false, string, radix);
    const bool negative = value < 0;
    const unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    return write_number(magnitude, negative, string, radix);
}

} // namespace

extern "C" {

// Scaling rather than a remainder keeps the low bits of rand(), the
// weakest, from deciding small bounds.
[[gnu::weak]] int __rir_random(int n) {
    if (n < 1) return 0;
    return static_cast<int>(static_cast<double>(std::rand()) * n / (double{RAND_MAX} + 1));
}

[[gnu::weak]] void randomize(void) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

[[gnu::weak]] char *__rir_itoa(int value, char *string, int radix) {
    return write_signed<unsigned>(value, string, radix);
}

[[gnu::weak]] char *__rir_ltoa(long value, char *string, int radix) {
    return write_signed<unsigned long>(value, string, radix);
}

[[gnu::weak]] char *__rir_ultoa(unsigned long value, char *string, int radix) {
    return write_number(value, false, string, radix);
}

[[gnu::weak]] char *itoa(int value, char *string, int radix) {
    return __rir_itoa(value, string, radix);
}

[[gnu::weak]] char *ltoa(long value, char *string, int radix) {
    return __rir_ltoa(value, string, radix);
}

[[gnu::weak]] char *ultoa(unsigned long value, char *string, int radix) {
    return __rir_ultoa(value, string, radix);
}

} // extern "C"
