// The version strings agree on the version and each is one line.
#include "sundry.h"

#include <string>

#include <gtest/gtest.h>

TEST(Version, StringsAgreeAndAreSingleLines) {
    EXPECT_STREQ(shortVersion, "libsundry Ver: 0.52");
    EXPECT_STREQ(sdyver, "$sdyver 0.52");
    EXPECT_TRUE(std::string(Version).starts_with("libsundry 0.52 "));
    for (const char *line : {Version, Copyright, Bugs}) {
        EXPECT_FALSE(std::string(line).empty());
        EXPECT_EQ(std::string(line).find('\n'), std::string::npos) << line;
    }
}
