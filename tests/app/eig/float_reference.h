// The reading that scan_float is checked against: what the C library's
// sscanf("%f%n") reads, with one mend. This C library rounds hexadecimal
// numbers that land among the float denormals to the wrong neighbour now
// and then ("0x.000000000000000000000000000000004444444" reads as
// 0x1.1111p-130, where the nearest float is 0x1.11112p-130), so there the
// reference value is worked out here: the leading hex digits are kept
// exactly, every digit after them folds into one sticky bit, and a single
// conversion of that exact value rounds it to the nearest float.
#ifndef FLOAT_REFERENCE_H
#define FLOAT_REFERENCE_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

struct FloatReading {
    bool ok = false;
    int consumed = 0;
    float value = 0.0f;
};

namespace float_reference {

inline int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The nearest float to the hexadecimal number whose digits start at p
// (just after its "0x"), ignoring the sign.
inline float nearest_float_of_hex(const char *p) {
    std::uint64_t kept = 0;
    std::int64_t exponent = 0;
    bool point = false, sticky = false;
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        const int digit = hex_digit_value(*p);
        if (digit < 0) break;
        if (kept >> 32) {
            sticky |= digit != 0;
            if (!point) exponent += 4;
        } else {
            kept = kept * 16 + static_cast<unsigned>(digit);
            if (point) exponent -= 4;
        }
    }
    if ((*p == 'p' || *p == 'P')) {
        const char *q = p + 1;
        const bool negative = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        std::int64_t power = 0;
        for (; *q >= '0' && *q <= '9'; ++q)
            if (power < 1'000'000) power = power * 10 + (*q - '0');
        exponent += negative ? -power : power;
    }
    // At most 37 significant bits: exact in a long double, far below the
    // 24 bits a float keeps, so the one rounding below is the only one.
    const std::uint64_t with_sticky = kept << 1 | (sticky ? 1u : 0u);
    return static_cast<float>(
        std::ldexp(static_cast<long double>(with_sticky), static_cast<int>(exponent - 1)));
}

// Start of the hex digits when text holds a hexadecimal number, else null.
inline const char *hex_digits(const std::string &text) {
    const char *p = text.c_str();
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (*p == '+' || *p == '-') ++p;
    return p[0] == '0' && (p[1] | 0x20) == 'x' ? p + 2 : nullptr;
}

} // namespace float_reference

inline FloatReading reference_reading(const std::string &text) {
    FloatReading r;
    int n = 0;
    r.ok = std::sscanf(text.c_str(), "%f%n", &r.value, &n) == 1;
    r.consumed = r.ok ? n : 0;
    const char *digits = r.ok ? float_reference::hex_digits(text) : nullptr;
    if (digits && std::isfinite(r.value) && std::fabs(r.value) <= FLT_MIN) {
        const float magnitude = float_reference::nearest_float_of_hex(digits);
        r.value = std::signbit(r.value) ? -magnitude : magnitude;
    }
    return r;
}

#endif
