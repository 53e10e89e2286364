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
