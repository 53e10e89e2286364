// The "%f" reader: first find the extent of the token exactly as the
// conversion does (it consumes greedily and never backs up more than one
// character), then convert that token with std::from_chars, which reads the
// longest number it can from it, as the conversion's final step does.
// Plain decimals short enough to convert exactly with one float division
// take a fast path first.
#include "scanfloat.h"

#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex_digit(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return is_digit(c) || (lower >= 'a' && lower <= 'f');
}
// Case-insensitive test for one lower-case letter.
bool is_letter(char c, char lower) {
    return (c | 0x20) == lower;
}

// True when [p, end) starts with word (lower-case letters, any case).
bool starts_with_word(const char *p, const char *end, const char *word) {
    for (; *word; ++word, ++p)
        if (p == end || !is_letter(*p, *word)) return false;
    return true;
}

// Reads the decimal exponent digits of [p, end) into a saturated value, so
// that a thousand-digit exponent still tells its sign and size.
std::int64_t exponent_value(const char *p, const char *end) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::int64_t value = 0;
    for (; p < end && is_digit(*p); ++p) {
        if (value < 1'000'000'000) value = value * 10 + (*p - '0');
    }
    return negative ? -value : value;
}

// Position of the leading non-zero digit relative to the point, in digits:
// 1 for "1.0", 0 for "0.5", -1 for "0.05". Only called for a mantissa that
// holds a non-zero digit (otherwise the value is 0 and always in range).
std::int64_t leading_digit_order(const char *p, const char *end) {
    std::int64_t integer_digits = 0, fraction_zeros = 0;
    bool after_point = false, seen_nonzero = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            after_point = true;
            continue;
        }
        if (*p != '0') seen_nonzero = true;
        if (after_point && seen_nonzero) break;
        if (!after_point && seen_nonzero) ++integer_digits;
        if (after_point) ++fraction_zeros;
    }
    return integer_digits > 0 ? integer_digits : -fraction_zeros;
}

// The value std::from_chars declined as out of range: beyond the largest
// float (infinity) or below the smallest (zero). The number's order of
// magnitude tells which, since every out-of-range value lies far from 1.
float out_of_range_value(std::int64_t order) {
    return order > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
}

// True when the number [p, q) that std::from_chars read ends in an exponent:
// digits preceded by an optional sign and an 'e'.
bool ends_in_exponent(const char *p, const char *q) {
    const char *r = q;
    while (r > p && is_digit(r[-1])) --r;
    if (r == q) return false;
    if (r > p && (r[-1] == '+' || r[-1] == '-')) --r;
    return r > p && is_letter(r[-1], 'e');
}

// Plain decimals ("0.812345", "13.5", "-2"), which make up nearly every
// file, without the general conversion: when the digits, trailing zeros of
// the fraction dropped, form a whole number M of at most 24 bits and at
// most ten of them follow the point, M and 10^k are both exact floats and
// one IEEE division M / 10^k is the correctly rounded value, the same float
// std::from_chars gives. Anything else (an exponent, more digits, no digit)
// is left to the exact reader: null then.
constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                  1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr std::uint64_t kExactInFloat = std::uint64_t{1} << 24;
constexpr int kMostDigits = 19; // still fits a 64-bit whole number

const char *scan_plain_decimal(const char *p, const char *end, float *value) {
    std::uint64_t m = 0;
    int digits = 0, fraction = 0;
    const char *q = p;
    for (; q < end && is_digit(*q); ++q, ++digits) m = m * 10 + static_cast<unsigned>(*q - '0');
    if (q < end && *q == '.') {
        for (++q; q < end && is_digit(*q); ++q, ++digits, ++fraction)
            m = m * 10 + static_cast<unsigned>(*q - '0');
    }
    if (digits == 0 || digits > kMostDigits || (q < end && is_letter(*q, 'e'))) return nullptr;
    while (fraction > 0 && m % 10 == 0) m /= 10, --fraction;
    if (m > kExactInFloat || fraction >= static_cast<int>(std::size(kPowersOfTen))) return nullptr;
    *value = static_cast<float>(m) / kPowersOfTen[fraction];
    return q;
}

// Decimal number at p (after the sign). std::from_chars reads exactly the
// numbers "%f" reads, with one difference: an exponent letter (and its sign)
// without digits after a number that has none yet is consumed by "%f" and
// left alone by from_chars, which also takes a '-' that "%f" would see as a
// second sign.
const char *scan_decimal(const char *p, const char *end, float *value) {
    if (*p == '-') return nullptr;
    if (const char *q = scan_plain_decimal(p, end, value)) return q;
    const auto result = std::from_chars(p, end, *value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return nullptr;
    const char *q = result.ptr;
    if (q < end && is_letter(*q, 'e') && !ends_in_exponent(p, q)) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
    }
    if (result.ec == std::errc::result_out_of_range) {
        const bool has_exponent = ends_in_exponent(p, result.ptr);
        const char *mantissa_end = result.ptr;
        if (has_exponent) {
            --mantissa_end;
            while (!is_letter(*mantissa_end, 'e')) --mantissa_end;
        }
        const std::int64_t exponent =
            has_exponent ? exponent_value(mantissa_end + 1, result.ptr) : 0;
        *value = out_of_range_value(leading_digit_order(p, mantissa_end) + exponent);
    }
    return q;
}

// Hexadecimal number at p, just after its "0x". The token is hex digits with
// at most one point, then, once a digit has been seen, 'p', a sign right
// after it, and decimal digits. "0x" alone is no number; "0x." reads as 0
// (the conversion then reads the leading "0").
const char *scan_hex(const char *p, const char *end, float *value) {
    const char *q = p;
    bool point = false;
    while (q < end && (is_hex_digit(*q) || (*q == '.' && !point))) point |= *q++ == '.';
    if (q == p) return nullptr;
    if (q - p == 1 && point) {
        *value = 0.0f;
        return q;
    }
    const char *mantissa_end = q;
    if (q < end && is_letter(*q, 'p')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        while (q < end && is_digit(*q)) ++q;
    }

    const auto result = std::from_chars(p, q, *value, std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range) {
        const bool has_exponent = result.ptr > mantissa_end;
        const std::int64_t exponent = has_exponent ? exponent_value(mantissa_end + 1, q) : 0;
        *value = out_of_range_value(4 * leading_digit_order(p, mantissa_end) + exponent);
    }
    return q;
}

} // namespace

const char *scan_float(const char *p, const char *end, float *value) {
    while (p < end && is_space(*p)) ++p;
    if (p == end) return nullptr;

    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p++ == '-';
        if (p == end) return nullptr;
    }

    float magnitude = 0.0f;
    const char *next = nullptr;
    if (is_letter(*p, 'n')) {
        if (!starts_with_word(p, end, "nan")) return nullptr;
        magnitude = std::numeric_limits<float>::quiet_NaN();
        next = p + 3;
    } else if (is_letter(*p, 'i')) {
        // "inf" may go on to "infinity", but once its 'i' follows it must.
        if (!starts_with_word(p, end, "inf")) return nullptr;
        next = p + 3;
        if (next < end && is_letter(*next, 'i')) {
            if (!starts_with_word(next, end, "inity")) return nullptr;
            next += 5;
        }
        magnitude = std::numeric_limits<float>::infinity();
    } else if (*p == '0' && end - p >= 2 && is_letter(p[1], 'x')) {
        next = scan_hex(p + 2, end, &magnitude);
    } else {
        next = scan_decimal(p, end, &magnitude);
    }
    if (!next) return nullptr;
    *value = negative ? -magnitude : magnitude;
    return next;
}
