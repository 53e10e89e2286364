/*
 * Words for numbers: a distinct message for every error code and one that
 * names an unknown code, the names of the driver and of modes, detection
 * on the memory driver, and the stub for loadable drivers.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    std::set<std::string> seen;
    for (int code : codes) {
        const std::string text = grapherrormsg(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_TRUE(seen.insert(text).second) << code << " repeats " << text;
    }
    EXPECT_NE(std::string(grapherrormsg(-99)).find("-99"), std::string::npos);
}

TEST_F(Names, DriverAndModeNames) {
    EXPECT_STREQ(getdrivername(), "memory");
    EXPECT_STREQ(getmodename(3), "640 x 480, 256 colours");
    EXPECT_STREQ(getmodename(0), "640 x 480, 16 colours") << "the memory driver's default";
    EXPECT_STREQ(getmodename(getmaxmode() + 1), "Invalid mode");
    EXPECT_STREQ(getmodename(-1), "Invalid mode");
}

TEST_F(Names, DetectgraphGivesTheDisplaysDriverAndTheModeInitgraphWouldUse) {
    int gd = -7, gm = -7;
    detectgraph(&gd, &gm);
    EXPECT_EQ(gd, 9) << "the memory driver's adapter";
    EXPECT_EQ(gm, 0);
    EXPECT_EQ(installuserdriver("EGAVGA", nullptr), grError);
}

} // namespace
