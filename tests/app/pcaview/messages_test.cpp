// The console messages: their leads, which of them end in a newline, that
// error ends the process with status 1, and the detail line that follows
// a fatal message while one is in force.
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
                "^\nError: variable nr missmatch\n$");
}

TEST(MessagesDeathTest, DetailLineFollowsTheError) {
    EXPECT_EXIT(error_about("in a.eig, line 5: 2 numbers, 3 expected", "variable nr missmatch"),
                ::testing::ExitedWithCode(1),
                "^\nError: variable nr missmatch\n  in a.eig, line 5: 2 numbers, 3 expected\n$");
    // A detail in force reaches errors raised where the file is not known,
    // and only while it lives.
    EXPECT_EXIT(
        {
            { const ErrorDetail gone("in old.eig"); }
            const ErrorDetail outer("in a.eig");
            const ErrorDetail inner("a.eig holds one variable");
            end_run();
        },
        ::testing::ExitedWithCode(1), "^  a.eig holds one variable\n$");
    EXPECT_EXIT(
        {
            const ErrorDetail outer("in a.eig");
            { const ErrorDetail inner("a.eig holds one variable"); }
            error("x");
        },
        ::testing::ExitedWithCode(1), "^\nError: x\n  in a.eig\n$");
}

} // namespace
