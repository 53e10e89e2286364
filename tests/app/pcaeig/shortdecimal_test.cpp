// The short way to read plain decimals must give the very double that a
// full conversion gives, and must take the fields it is there for.
#include "shortdecimal.h"

#include <charconv>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// The same bits, so that -0.0 and 0.0 differ.
bool same_double(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

double full_conversion(const std::string &s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    EXPECT_EQ(end, s.data() + s.size()) << s;
    EXPECT_EQ(ec, std::errc()) << s;
    return v;
}

TEST(ShortDecimal, ReadsPlainDecimalsExactly) {
    for (const char *field :
         {"0", "-0", "-0.000000", "7", "1234567", "0.1", "-1.234567", "12.345678", "0.000123",
          "9007199254740992", "123456789012345.6", "1e22", "1E-22", "-2.5e+3", "3.0e-7", "0e999",
          "000000001.5", "0.3000000000000000"}) {
        double v = 0;
        ASSERT_TRUE(pcaeig::read_short_decimal(field, v)) << field;
        EXPECT_TRUE(same_double(v, full_conversion(field))) << field << " gave " << v;
    }
}

// What the short way leaves to the full conversion: other forms, and
// values it could round wrongly.
TEST(ShortDecimal, LeavesTheRestToTheFullConversion) {
    for (const char *field : {"",
                              "-",
                              "+1",
                              ".5",
                              "1.",
                              "-.5",
                              "1e",
                              "1e+",
                              "1e5x",
                              "1.2.3",
                              "1,5",
                              " 1",
                              "1 ",
                              "0x10",
                              "inf",
                              "nan",
                              "NA",
                              "9007199254740993",
                              "12345678901234567890",
                              "1e23",
                              "1e-23",
                              "0.00000000000000000001",
                              "1e99999999999"}) {
        double v = 0;
        EXPECT_FALSE(pcaeig::read_short_decimal(field, v)) << field;
    }
}

// Random decimals of every length and exponent: whatever the short way
// takes, it reads as the full conversion does, and it takes every one
// whose digits and power of ten are exact.
TEST(ShortDecimal, AgreesWithTheFullConversionOnRandomDecimals) {
    std::mt19937_64 engine(29);
    std::uniform_int_distribution<int> length(1, 21), coin(0, 1), digit(0, 9), power(-30, 30);
    size_t taken = 0;
    for (int k = 0; k < 200000; ++k) {
        std::string s = coin(engine) ? "-" : "";
        const int whole = length(engine), fraction = coin(engine) ? length(engine) - 1 : 0;
        for (int i = 0; i < whole; ++i) s += static_cast<char>('0' + digit(engine));
        if (fraction > 0) s += '.';
        for (int i = 0; i < fraction; ++i) s += static_cast<char>('0' + digit(engine));
        int exponent = 0;
        if (coin(engine)) {
            exponent = power(engine);
            s += 'e' + std::to_string(exponent);
        }
        double v = 0;
        const bool short_way = pcaeig::read_short_decimal(s, v);
        if (short_way) {
            ++taken;
            ASSERT_TRUE(same_double(v, full_conversion(s))) << s << " gave " << v;
        }
        const int scale = exponent - fraction;
        if (whole + fraction <= 15 && scale >= -22 && scale <= 22) {
            EXPECT_TRUE(short_way) << s;
        }
    }
    EXPECT_GT(taken, 50000u);
}

} // namespace

namespace {

// A number followed by what may come after it in a table, and the room
// read_plain_decimal may read beyond.
std::string in_a_row(const std::string &number, const std::string &after) {
    return number + after + std::string(pcaeig::kPlainDecimalOverread, '9');
}

// Eight digits at a time: every plain number of up to 7 digits on either
// side of the point, with and without a sign, is read as the full
// conversion reads it, and ends where it ends, whatever follows.
TEST(ShortDecimal, ReadsPlainNumbersEightDigitsAtATime) {
    std::mt19937_64 engine(31);
    std::uniform_int_distribution<int> places(0, 7), digit(0, 9), follower(0, 5);
    const char *after[] = {",", ";", "\t", "\n", "\r\n", "x"};
    for (int k = 0; k < 200000; ++k) {
        std::string number = k % 2 ? "-" : "";
        const int whole = 1 + places(engine) % 7, fraction = places(engine);
        for (int i = 0; i < whole; ++i) number += static_cast<char>('0' + digit(engine));
        if (fraction > 0) number += '.';
        for (int i = 0; i < fraction; ++i) number += static_cast<char>('0' + digit(engine));
        const std::string text = in_a_row(number, after[follower(engine)]);
        double v = 0;
        const char *end = pcaeig::read_plain_decimal(text.data(), v);
        ASSERT_EQ(end, text.data() + number.size()) << number;
        ASSERT_TRUE(same_double(v, full_conversion(number))) << number << " gave " << v;
    }
}

// What it leaves to the longer way, which reads a whole field: other forms,
// and more digits than eight at a time take. A plain number followed by
// more ends where the plain part does, so the caller sees what follows.
TEST(ShortDecimal, LeavesOtherNumbersToTheWholeField) {
    for (const char *number : {"", "-", "+1", ".5", "-.5", "1.", "1.,", "NA", " 1", "12345678",
                               "1.12345678", "-12345678.5", "\"1\""}) {
        const std::string text = in_a_row(number, ",");
        double v = 0;
        EXPECT_EQ(pcaeig::read_plain_decimal(text.data(), v), nullptr) << number;
    }
    const struct {
        const char *field;
        size_t plain;
    } longer[] = {{"1e5", 1}, {"-2.5E-3", 4}, {"0x10", 1}, {"1.5.5", 3}, {"7 ", 1}};
    for (const auto &c : longer) {
        const std::string text = in_a_row(c.field, ",");
        double v = 0;
        EXPECT_EQ(pcaeig::read_plain_decimal(text.data(), v), text.data() + c.plain) << c.field;
    }
}

} // namespace
