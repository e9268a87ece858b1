#include "platform/qt/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <optional>

#include "test_support.h"

namespace qv::qt {
namespace {

using testing::runUntil;

class QtSchedulerTest : public ::testing::Test {
protected:
    QtScheduler scheduler;
};

TEST_F(QtSchedulerTest, PeriodicTimerFiresAgainAndAgain) {
    int fired = 0;
    const auto id = scheduler.createTimer([&] { ++fired; });
    scheduler.startTimer(id, 50);
    EXPECT_TRUE(scheduler.running(id));
    ASSERT_TRUE(runUntil([&] { return fired >= 3; }));
    EXPECT_TRUE(scheduler.running(id));
    scheduler.stopTimer(id);
    EXPECT_FALSE(scheduler.running(id));
    scheduler.startTimer(id, 50);
    EXPECT_TRUE(scheduler.running(id));
    scheduler.destroyTimer(id);
    EXPECT_FALSE(scheduler.running(id));
}

TEST_F(QtSchedulerTest, HandlerMayDestroyItsOwnTimer) {
    int own = 0;
    int other = 0;
    std::optional<Scheduler::TimerId> self;
    self = scheduler.createTimer([&] {
        ++own;
        scheduler.destroyTimer(*self);
    });
    const auto witness = scheduler.createTimer([&] { ++other; });
    scheduler.startTimer(*self, 10);
    scheduler.startTimer(witness, 10);
    // The witness ticks on in the same loop; the destroyed timer never comes back.
    ASSERT_TRUE(runUntil([&] { return other >= 5; }));
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(scheduler.running(*self));
}

TEST_F(QtSchedulerTest, UnknownIdsAreIgnored) {
    scheduler.startTimer(999, 10);
    scheduler.stopTimer(999);
    scheduler.destroyTimer(999);
    EXPECT_FALSE(scheduler.running(999));
}

TEST_F(QtSchedulerTest, TickCountAndLocalTimeFollowTheClocks) {
    const std::uint32_t first = scheduler.tickCount();
    const LocalDateTime now = scheduler.now();
    const QDateTime qt = QDateTime::currentDateTime();
    const std::uint32_t second = scheduler.tickCount();
    EXPECT_LT(static_cast<std::uint32_t>(second - first), 1000u);  // wrap-safe difference
    EXPECT_EQ(now.year, qt.date().year());
    EXPECT_EQ(now.month, qt.date().month());
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
}

}  // namespace
}  // namespace qv::qt
