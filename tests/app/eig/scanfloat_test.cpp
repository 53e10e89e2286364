// scan_float must read exactly what sscanf("%f%n") reads: the same success,
// the same count of characters consumed and the same float, bit for bit
// (NaN: any NaN with the same sign). The C library on the test machine is
// the reference (mended where it misrounds, see float_reference.h), so every
// case is checked against it rather than against values written down here.
#include "app/eig/float_reference.h"
#include "scanfloat.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using Reading = FloatReading;

Reading with_scan_float(const std::string &text) {
    Reading r;
    const char *next = scan_float(text.data(), text.data() + text.size(), &r.value);
    r.ok = next != nullptr;
    r.consumed = r.ok ? static_cast<int>(next - text.data()) : 0;
    return r;
}

std::string describe(const Reading &r) {
    if (!r.ok) return "no number";
    char text[80];
    std::snprintf(text, sizeof text, "%a after %d characters", static_cast<double>(r.value),
                  r.consumed);
    return text;
}

::testing::AssertionResult reads_like_sscanf(const std::string &text) {
    const Reading expected = reference_reading(text);
    const Reading actual = with_scan_float(text);
    bool same = expected.ok == actual.ok && expected.consumed == actual.consumed;
    if (same && expected.ok) {
        if (std::isnan(expected.value))
            same = std::isnan(actual.value) &&
                   std::signbit(expected.value) == std::signbit(actual.value);
        else
            same = std::memcmp(&expected.value, &actual.value, sizeof(float)) == 0;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\": sscanf gives " << describe(expected) << ", scan_float "
           << describe(actual);
}

// Grouped by the rule each group exercises.
// clang-format off
const char *const kCases[] = {
    // plain numbers, signs, white space
    "0", "1", "-1", "+1", "  \t\r\n\v\f42", "3.25", "-0", "+0.0", ".5", "5.", "-.5", "007",
    "12345678901234567890", "0.1", "3.4028235e38", "1.17549435e-38",
    // not a number at all
    "", "   ", "-", "+", ".", "-.", "+-1", "--1", "-+1", "- 1", "x", ". 5", "e5", ".e5", "\x80",
    // exponents, complete and dangling
    "1e5", "1E5", "1e+5", "1e-5", "1.5e", "1.5e+", "1.5E-", "1e5e", "1e+-5", "1e5.3",
    "2.e3", ".5e1", "1e0000000000000000000000000000001", "1e", "1.5e x",
    // a number stops at the first character that cannot continue it
    "1..2", "1.5.", "10,20", "1-1", "1+1", "3x", "1\x80",
    // out of range: infinity, denormals, zero (with characters after them)
    "1e39", "-1e39", "3.4028236e38", "1e-40", "1e-45", "1e-46", "7e-46", "-1e-50",
    "1e4000", "1e-4000", "7e-4206e0e", "9e9999E", "0e999999", "1e99999999999999999999",
    "0.0000000000000000000000000000000000000000000000000000000001e-99999",
    "100000000000000000000000000000000000000000000000000000000000e-9999",
    "0.00000000000000000000000000000000000000000000000000000001e100",
    // infinity and NaN
    "inf", "INF", "-Inf", "+inf", "infinity", "INFINITY", "-infinity", "infx", "infi",
    "infin", "infinit", "infinityy", "in", "i", "nan", "NaN", "-nan", "+NAN", "nan(12)",
    "na", "n", "nanx",
    // hexadecimal
    "0x1p3", "0X1P3", "-0x1.8p1", "0x.8p1", "0xA", "0xff.ffp-4", "0x1p", "0x1p+", "0x1.8p",
    "0x", "0X", "-0x", "0xg", "0xp1", "0x.", "0x.p1", "0x1p-149", "0x1p-150", "0x1.8p-150",
    "0x1p128", "-0x1p128", "0x1.fffffep127", "0x1.ffffffp127", "0x1e", "0x1e5", "0x1p3.5",
    "0x0p99999", "0x0.0000000001p-99999", "0x1p99999999999999999999", "0x1p-999p9",
    // hexadecimal denormals that need rounding up, and a tie that stays even
    "0x.000000000000000000000000000000004444444", "-0x4444444p-156", "0x3p-150",
    "0x1.00000000000000000000001p-149",
    // plain decimals at the edges of what one float division converts exactly
    "16777216", "16777217", "16777218", "1677721.7", "0.16777215", "0.16777217",
    "0.0000000001", "0.00000000001", "1.10000000000", "4.000000000000000000",
    "9999999999999999999", "99999999999999999999", "123456.7e0", "0.1234567e", "1.5.5",
};
// clang-format on

TEST(ScanFloat, ReadsTableOfCasesLikeSscanf) {
    for (const char *text : kCases) EXPECT_TRUE(reads_like_sscanf(text));
}

// Random strings over an alphabet built to reach the corners of the grammar
// (signs, points, both exponent letters, hex prefixes, the letters of "inf",
// "infinity" and "nan"); the seed is fixed so that a failure repeats.
TEST(ScanFloat, ReadsRandomTokensLikeSscanf) {
    const std::string alphabet = "0159.+-eEpPxXaAfFiInNtTy \t";
    std::mt19937 random(20240613);
    std::uniform_int_distribution<size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    int failures = 0;
    for (int trial = 0; trial < 300000 && failures < 10; ++trial) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[letter(random)];
        const auto same = reads_like_sscanf(text);
        if (!same) {
            ++failures;
            ADD_FAILURE() << same.message();
        }
    }
}

// Long mantissas and exponents near the edges of the float range, where
// rounding and the choice between infinity, denormal and zero happen.
TEST(ScanFloat, ReadsRandomNumbersNearTheRangeLikeSscanf) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9), digits(1, 40), exponent(-20, 20);
    for (int trial = 0; trial < 100000; ++trial) {
        std::string mantissa;
        for (int n = digits(random); n > 0; --n) mantissa += static_cast<char>('0' + digit(random));
        std::string text = trial % 2 ? "-" : "+";
        const size_t point = trial % 3 == 0 ? mantissa.size() / 2 : mantissa.size();
        text.append(mantissa, 0, point);
        text += '.';
        text.append(mantissa, point, std::string::npos);
        // Aim the leading digit at the largest floats, the denormals and 1.
        const int aim = trial % 4 == 0 ? -45 : trial % 4 == 1 ? 38 : 0;
        text += 'e';
        text += std::to_string(aim + exponent(random) - static_cast<int>(point));
        ASSERT_TRUE(reads_like_sscanf(text));
    }
}

// Plain decimals as analysis programs write them, from a few digits to
// more than a 24-bit whole number holds, the point anywhere: the values
// the fast path converts and those just beyond it.
TEST(ScanFloat, ReadsRandomPlainDecimalsLikeSscanf) {
    std::mt19937 random(1600);
    std::uniform_int_distribution<int> digit(0, 9), digits(1, 12);
    for (int trial = 0; trial < 200000; ++trial) {
        std::string text = trial % 2 ? "-" : "";
        const int n = digits(random);
        const int point = static_cast<int>(random() % static_cast<unsigned>(n + 1));
        for (int i = 0; i < n; ++i) {
            if (i == point) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        text += trial % 3 ? " " : "";
        ASSERT_TRUE(reads_like_sscanf(text));
    }
}

TEST(ScanFloat, StopsAtTheEndItIsGiven) {
    // The text goes on past end; nothing beyond it may be read.
    const char text[] = "12345";
    float value = 0;
    const char *next = scan_float(text, text + 2, &value);
    ASSERT_EQ(next, text + 2);
    EXPECT_EQ(value, 12.0f);
    EXPECT_EQ(scan_float(text, text, &value), nullptr);
    const char exponent[] = "1e55";
    EXPECT_EQ(scan_float(exponent, exponent + 2, &value), exponent + 2);
    EXPECT_EQ(value, 1.0f);
}

} // namespace
