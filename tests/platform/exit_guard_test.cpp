// The last action of a program whose end skips main's own: run once by every way out that runs
// exit handlers and by std::terminate, and not at all once its guard is gone. Each way out ends
// a child process of the test's; the action leaves a line in a file that outlives it.
#include "platform/process/exit_guard.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/platform/temp_folder_test.h"

namespace qv {
namespace {

void failsDeepDown() {
    throw std::runtime_error("nobody catches this");
}

// Hands the exception on to std::terminate, as a handler outside every catch would.
void letsNothingThrough() noexcept {
    failsDeepDown();
}

class ExitGuardTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Forked, so that the child writes where the test reads.
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    std::function<void()> switchOff() const {
        return [file = path("runs")] { std::ofstream(file, std::ios::app) << "off\n"; };
    }
    int runs() const {
        std::ifstream in(path("runs"));
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

TEST_F(ExitGuardTest, EveryWayOutPastMainRunsTheLastActionOnce) {
    struct Way {
        const char* name;
        std::function<void(const std::function<void()>& action)> end;
        std::function<bool(int)> status;
        int runs;
    };
    const Way ways[] = {
        {"exit() from inside a library",
         [](const auto& action) {
             const ExitGuard guard(action);
             std::exit(1);
         },
         ::testing::ExitedWithCode(1), 1},
        {"an exception that nobody catches",
         [](const auto& action) {
             const ExitGuard guard(action);
             letsNothingThrough();
         },
         ::testing::KilledBySignal(SIGABRT), 1},
        {"asked before, then exit()",
         [](const auto& action) {
             const ExitGuard guard(action);
             ExitGuard::runLastAction();
             std::exit(2);
         },
         ::testing::ExitedWithCode(2), 1},
        {"an action that fails: the end goes on",
         [](const auto& action) {
             const ExitGuard guard([&] {
                 action();
                 throw std::runtime_error("the card does not answer");
             });
             std::exit(3);
         },
         ::testing::ExitedWithCode(3), 1},
        {"the guard gone before exit()",
         [](const auto& action) {
             { const ExitGuard guard(action); }
             std::exit(4);
         },
         ::testing::ExitedWithCode(4), 0},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(path("runs"));
        EXPECT_EXIT(way.end(switchOff()), way.status, "");
        EXPECT_EQ(runs(), way.runs);
    }
}

TEST_F(ExitGuardTest, OneGuardAtATime) {
    {
        const ExitGuard first(switchOff());
        EXPECT_THROW(ExitGuard second(switchOff()), std::logic_error);
    }
    EXPECT_NO_THROW(ExitGuard again(switchOff()));
    EXPECT_EQ(runs(), 0);
}

}  // namespace
}  // namespace qv
