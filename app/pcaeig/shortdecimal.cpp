// Short decimals read exactly (see shortdecimal.h).
#include "shortdecimal.h"

#include <cstdint>
#include <cstring>

namespace pcaeig {

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
// Integers up to 2^53 are exact in a double.
constexpr uint64_t kMaxExactInteger = uint64_t{1} << 53;
// More digits than this might not fit in 64 bits.
constexpr size_t kMaxDigits = 19;

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
constexpr uint64_t kEachByte = 0x0101010101010101;

// Eight bytes of text, the first in the lowest byte.
uint64_t load8(const char *p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The high bit of each byte that is not 0..9, in bytes taken less '0'
// (by exclusive or, so that no byte borrows from the next).
uint64_t non_digits(uint64_t less_zero) {
    return (((less_zero & kEachByte * 0x7F) + kEachByte * 0x76) | less_zero) & kEachByte * 0x80;
}

// The number that eight digit values (0..9) make, the first the most
// significant: pairs, then fours, then the eight, each with one multiply.
uint64_t eight_digits(uint64_t v) {
    v = v * 10 + (v >> 8);
    return (((v & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32))) +
            (((v >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32)))) >>
           32;
}

// The digits at `p`, at most 7: their count and value; a count of 0 or 8
// leaves the number to the longer way.
unsigned leading_digits(const char *p, uint64_t &value) {
    const uint64_t less_zero = load8(p) ^ kEachByte * '0';
    const uint64_t odd = non_digits(less_zero);
    if (odd == 0) return 8;
    const unsigned count = static_cast<unsigned>(__builtin_ctzll(odd)) / 8;
    // Shifted to the top, with zero digits before them.
    value = count == 0 ? 0 : eight_digits(less_zero << (64 - 8 * count));
    return count;
}

// The value of `digits` with `places` of them after the point (at most
// 14 digits in all, so exact), rounded once.
double decimal_value(uint64_t digits, unsigned places, bool negative) {
    const double v = static_cast<double>(static_cast<int64_t>(digits)) / kExactPowers[places];
    return negative ? -v : v;
}

// The most common field, -?digits.digits with at most 7 digits on either
// side and at least 8 bytes after the sign, read with two loads inside it:
// the digits before the point from its start, those after from its end.
bool read_point_decimal(std::string_view field, double &value) {
    const char *p = field.data(), *const end = p + field.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    if (end - p < 8) return false;
    uint64_t digits;
    const unsigned whole = leading_digits(p, digits);
    if (whole == 0 || whole == 8 || p[whole] != '.') return false;
    const auto places = static_cast<unsigned>(end - (p + whole + 1));
    if (places == 0 || places > 7) return false;
    const uint64_t kept = ~uint64_t{0} << (64 - 8 * places);
    const uint64_t less_zero = (load8(end - 8) ^ kEachByte * '0') & kept;
    if (non_digits(less_zero) & kept) return false;
    value =
        decimal_value(digits * kPowersOfTen[places] + eight_digits(less_zero), places, negative);
    return true;
}

} // namespace

const char *read_plain_decimal(const char *p, double &value) {
    const bool negative = *p == '-';
    p += negative;
    uint64_t digits, fraction = 0;
    const unsigned whole = leading_digits(p, digits);
    if (whole == 0 || whole == 8) return nullptr;
    p += whole;
    unsigned places = 0;
    if (*p == '.') {
        places = leading_digits(p + 1, fraction);
        if (places == 0 || places == 8) return nullptr;
        p += 1 + places;
        digits = digits * kPowersOfTen[places] + fraction;
    }
    value = decimal_value(digits, places, negative);
    return p;
}

bool read_short_decimal(std::string_view field, double &value) {
    if (read_point_decimal(field, value)) return true;
    const char *p = field.data(), *const end = p + field.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char *const first = p;
    uint64_t digits = 0;
    for (; p < end && is_digit(*p); ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    size_t count = static_cast<size_t>(p - first);
    if (count == 0) return false;
    int exponent = 0;
    if (p < end && *p == '.') {
        const char *const fraction = ++p;
        for (; p < end && is_digit(*p); ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        if (p == fraction) return false;
        exponent = -static_cast<int>(p - fraction);
        count += static_cast<size_t>(p - fraction);
    }
    // Leading zeros count too, which leaves a rare long one to the full
    // conversion but keeps this loop free of tests.
    if (count > kMaxDigits) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        const char *const written_from = p;
        int written = 0;
        for (; p < end && is_digit(*p) && written <= 1000; ++p) written = written * 10 + (*p - '0');
        if (p == written_from) return false;
        exponent += down ? -written : written;
    }
    if (p != end || digits > kMaxExactInteger) return false;
    if (exponent < -kMaxExactPower || exponent > kMaxExactPower) {
        if (digits != 0) return false;
        exponent = 0;
    }
    double v = static_cast<double>(digits);
    v = exponent < 0 ? v / kExactPowers[-exponent] : v * kExactPowers[exponent];
    value = negative ? -v : v;
    return true;
}

} // namespace pcaeig
