// A fatal Qt message aborts without exit handlers: the exit guard's action runs all the same,
// once, after the message has been told.
#include "platform/qt/exit_guard.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdio>

namespace qv {
namespace {

TEST(QtExitGuard, AFatalMessageIsToldThenTheLastActionRunsOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_DEATH(
        {
            int runs = 0;
            const qt::ExitGuard guard([&runs] { std::fprintf(stderr, "off %d\n", ++runs); });
            qWarning("told as before");
            qFatal("the display is gone");
        },
        "told as before.*the display is gone.*off 1\n$");
}

}  // namespace
}  // namespace qv
