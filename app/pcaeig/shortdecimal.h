// Most numbers in a table of data are short decimals like -1.234567: few
// enough digits that the digits, read as an integer, are exact in a double,
// and a power of ten small enough to be exact too. Then one multiplication
// or division, rounded once, gives the correctly rounded value (Clinger's
// fast path), the same double a full decimal conversion would give, at a
// fraction of its cost.
#ifndef PCAEIG_SHORTDECIMAL_H
#define PCAEIG_SHORTDECIMAL_H

#include <cstddef>
#include <string_view>

namespace pcaeig {

inline bool is_digit(char c) {
    return static_cast<unsigned char>(c - '0') < 10;
}

// Reads a whole field of the form -?digits[.digits][(e|E)[+-]digits] whose
// value the fast path gives exactly; false for anything else, which is left
// to a full conversion.
bool read_short_decimal(std::string_view field, double &value);

// How many bytes read_plain_decimal may read beyond the end of the number.
constexpr size_t kPlainDecimalOverread = 24;

// Reads a number of the form -?digits[.digits], at most 8 digits on each
// side of the point, that begins at `p`, eight digits at a time; returns
// where the number ends, or nullptr when it does not have that form or the
// fast path cannot give its value. The same value as read_short_decimal.
// It may read up to kPlainDecimalOverread bytes beyond the number's end, so
// the text must go on that far.
const char *read_plain_decimal(const char *p, double &value);

} // namespace pcaeig

#endif
