// The console messages: their leads, which of them end in a newline, and
// that error ends the process with status 1.
#include "pcaview.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, WarningAndMessageReturn) {
    ::testing::internal::CaptureStderr();
    warning("%d roots", 3);
    message("%s", "done");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\nWarning: 3 roots\nMessage: done\n");
}

TEST(MessagesDeathTest, ErrorEndsTheRunWithStatus1) {
    EXPECT_EXIT(error("variable nr %s", "missmatch"), ::testing::ExitedWithCode(1),
                "^\nError: variable nr missmatch$");
}

} // namespace
