// Bounded copy and append: the result is cut to the buffer, always
// terminated, and the return value is the length of the full result.
#include "sundry.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

struct Bounded {
    const char *start; // destination's content before (strlcat only)
    const char *source;
    size_t bufsize;
    const char *result;
    size_t returned;
};

TEST(Strlcpy, CopiesWhatFits) {
    const Bounded kCases[] = {
        {"", "abcdef", 4, "abc", 6},
        {"", "abc", 4, "abc", 3},
        {"", "", 4, "", 0},
        {"", "abcdef", 1, "", 6},
    };
    for (const Bounded &c : kCases) {
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(strlcpy(buffer, c.source, c.bufsize), c.returned);
        EXPECT_STREQ(buffer, c.result);
        EXPECT_EQ(buffer[c.bufsize], '#') << "nothing written past the buffer";
    }
    char untouched[2] = "x";
    EXPECT_EQ(strlcpy(untouched, "abc", 0), 3u);
    EXPECT_STREQ(untouched, "x");
}

TEST(Strlcat, AppendsWhatFits) {
    const Bounded kCases[] = {
        {"abc", "def", 5, "abcd", 6}, {"abc", "def", 4, "abc", 6}, {"abc", "def", 7, "abcdef", 6},
        {"abc", "", 4, "abc", 3},     {"", "def", 3, "de", 3},
    };
    for (const Bounded &c : kCases) {
        char buffer[8];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, c.start, std::strlen(c.start) + 1);
        EXPECT_EQ(strlcat(buffer, c.source, c.bufsize), c.returned);
        EXPECT_STREQ(buffer, c.result);
        EXPECT_EQ(buffer[c.bufsize], '#') << "nothing written past the buffer";
    }
}

} // namespace
