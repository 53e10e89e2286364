// The classic string.h additions: reversal, case, filling and comparison
// without regard to case.
#include "mem.h"
#include "string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases include the empty string and lengths both odd and even. strrev reverses in place and
// returns its argument.
TEST(ClassicString, ReversalInPlace) {
    for (const std::string s : {"", "a", "ab", "abc", "racecar!", "12345678"}) {
        std::string buffer = s;
        EXPECT_EQ(strrev(buffer.data()), buffer.data());
        EXPECT_EQ(buffer, std::string(s.rbegin(), s.rend())) << s;
    }
}

// Byte 0xE9, outside ASCII, is left unchanged in both directions.
TEST(ClassicString, CaseOfAsciiLettersOnly) {
    char s[] = "Mixed 1 \xE9 Case";
    EXPECT_STREQ(strupr(s), "MIXED 1 \xE9 CASE");
    EXPECT_STREQ(strlwr(s), "mixed 1 \xE9 case");
}

// strnset stops at the terminating NUL, so a count of 50 fills only the six letters.
TEST(ClassicString, FillingStopsAtTheEndOfTheString) {
    char s[] = "abcdef";
    EXPECT_STREQ(strnset(s, '*', 3), "***def");
    EXPECT_STREQ(strnset(s, '-', 50), "------");
    EXPECT_STREQ(strset(s, 'x'), "xxxxxx");
}

TEST(ClassicString, ComparisonWithoutRegardToCase) {
    EXPECT_EQ(stricmp("Hello", "hELLO"), 0);
    EXPECT_EQ(strcmpi("Hello", "hELLO"), 0);
    EXPECT_LT(stricmp("apple", "BANANA"), 0);
    EXPECT_GT(stricmp("b", "A"), 0);
    // When one string is a prefix of the other, the shorter compares less.
    EXPECT_LT(stricmp("abc", "ABCD"), 0);
    EXPECT_EQ(strnicmp("HELLO world", "hello WORLD!", 11), 0);
    EXPECT_NE(strnicmp("HELLO world", "hello WORLD!", 12), 0);
    // memicmp goes past a NUL.
    EXPECT_NE(memicmp("A\0b", "a\0c", 3), 0);
    EXPECT_EQ(memicmp("A\0B", "a\0b", 3), 0);
}

} // namespace
