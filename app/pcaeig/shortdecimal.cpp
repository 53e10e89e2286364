// Short decimals read exactly (see shortdecimal.h).
#include "shortdecimal.h"

#include <cstdint>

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

bool is_digit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

} // namespace

bool read_short_decimal(std::string_view field, double &value) {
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
