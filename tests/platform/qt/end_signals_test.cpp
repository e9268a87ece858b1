// The end signals reach the program on its GUI thread: each of the four, every time it comes,
// and only once an event loop runs.
#include "platform/qt/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "test_support.h"

namespace qv {
namespace {

TEST(EndSignals, EachSignalReachesTheProgramEveryTimeItComes) {
    std::vector<int> heard;
    const qt::EndSignals endSignals([&](int number) { heard.push_back(number); });
    std::vector<int> expected;
    for (const int number : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(::testing::Message() << "signal " << number << ", time " << time);
            ::raise(number);
            EXPECT_EQ(heard, expected) << "heard inside the signal handler";
            expected.push_back(number);
            EXPECT_TRUE(qt::testing::runUntil([&] { return heard.size() == expected.size(); }));
            EXPECT_EQ(heard, expected);
        }
    }
}

}  // namespace
}  // namespace qv
