/*
 * Words for numbers: a distinct message for every error code and one that
 * names an unknown code, the names of the driver and of modes, detection
 * on the memory driver, and the stub for loadable drivers.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class Names : public BgiScreen {};

TEST_F(Names, EveryErrorCodeHasItsOwnMessage) {
    const int codes[] = {grOk,
                         grNoInitGraph,
                         grNotDetected,
                         grFileNotFound,
                         grInvalidDriver,
                         grNoLoadMem,
                         grNoScanMem,
                         grNoFloodMem,
                         grFontNotFound,
                         grNoFontMem,
                         grInvalidMode,
                         grError,
                         grIOerror,
                         grInvalidFont,
                         grInvalidFontNum,
                         grInvalidDeviceNum,
                         grInvalidVersion};
    // The messages are held while the others are asked for, as two
    // arguments of one printf are.
    std::vector<const char *> held;
    for (int code : codes) held.push_back(grapherrormsg(code));
    const char *unknown = grapherrormsg(-99);
    std::set<std::string> seen;
    for (const char *text : held) {
        EXPECT_NE(text[0], '\0');
        EXPECT_TRUE(seen.insert(text).second) << "repeats " << text;
    }
    EXPECT_NE(std::string(unknown).find("-99"), std::string::npos);
    EXPECT_STREQ(held[0], "No error");
}

TEST_F(Names, DriverAndModeNames) {
    EXPECT_STREQ(getdrivername(), "memory");
    EXPECT_STREQ(getmodename(3), "640 x 480, 256 colours");
    EXPECT_STREQ(getmodename(0), "640 x 480, 16 colours") << "the memory driver's default";
    EXPECT_STREQ(getmodename(getmaxmode() + 1), "Invalid mode");
    EXPECT_STREQ(getmodename(-1), "Invalid mode");
}

TEST_F(Names, LoadableDriversAreRefused) {
    EXPECT_EQ(installuserdriver("EGAVGA", nullptr), grError);
}

} // namespace
