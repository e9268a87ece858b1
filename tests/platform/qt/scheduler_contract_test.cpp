// One contract for both schedulers: the virtual one the tests drive and the Qt one the
// programs run. A "box" is a nested event loop, as a modal message box runs one: virtual time
// passes inside the handler, or Qt's loop runs inside it.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_scheduler.h"
#include "platform/testing/virtual_scheduler.h"
#include "test_support.h"

namespace qv {
namespace {

class VirtualDriver {
public:
    static constexpr const char* name = "Virtual";
    Scheduler& scheduler() { return clock_; }
    bool running(Scheduler::TimerId id) const { return clock_.running(id); }
    void pass(int ms) { clock_.advance(static_cast<std::uint64_t>(ms)); }
    // Lets time pass until `done` holds; gives up after `limitMs`.
    bool runUntil(const std::function<bool()>& done, int limitMs = 5000) {
        for (int t = 0; t < limitMs && !done(); ++t) clock_.advance(1);
        return done();
    }
    // A box opened from a handler: time passes under it until `closeWhen` holds.
    bool box(const std::function<bool()>& closeWhen, int limitMs = 5000) {
        return runUntil(closeWhen, limitMs);
    }
    // The loop is kept from running, as by a slow handler; virtual time does not pass.
    void holdLoop(int /*ms*/) {}

private:
    testing::VirtualScheduler clock_;
};

class QtDriver {
public:
    static constexpr const char* name = "Qt";
    Scheduler& scheduler() { return scheduler_; }
    bool running(Scheduler::TimerId id) const { return scheduler_.running(id); }
    void pass(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    bool runUntil(const std::function<bool()>& done, int limitMs = 5000) {
        return qt::testing::runUntil(done, limitMs);
    }
    bool box(const std::function<bool()>& closeWhen, int limitMs = 5000) {
        return qt::testing::runUntil(closeWhen, limitMs);
    }
    void holdLoop(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    qt::QtScheduler scheduler_;
};

template <class Driver>
class SchedulerContract : public ::testing::Test {
protected:
    Driver driver;
    Scheduler& scheduler() { return driver.scheduler(); }
};

using Drivers = ::testing::Types<VirtualDriver, QtDriver>;
TYPED_TEST_SUITE(SchedulerContract, Drivers, qt::testing::DriverNames);

TYPED_TEST(SchedulerContract, RepeatsUntilStoppedAndStartsAgain) {
    int fired = 0;
    const auto id = this->scheduler().createTimer([&] { ++fired; });
    EXPECT_FALSE(this->driver.running(id));
    this->scheduler().startTimer(id, 20);
    EXPECT_TRUE(this->driver.running(id));
    ASSERT_TRUE(this->driver.runUntil([&] { return fired >= 3; }));
    this->scheduler().stopTimer(id);
    EXPECT_FALSE(this->driver.running(id));
    const int stoppedAt = fired;
    this->driver.pass(100);
    EXPECT_EQ(fired, stoppedAt);
    this->scheduler().startTimer(id, 20);
    ASSERT_TRUE(this->driver.runUntil([&] { return fired > stoppedAt; }));
    this->scheduler().destroyTimer(id);
    EXPECT_FALSE(this->driver.running(id));
}

TYPED_TEST(SchedulerContract, AStartOfARunningTimerBeginsItsPeriodAnew) {
    for (const int interval : {600, 1000}) {
        SCOPED_TRACE(interval);
        int fired = 0;
        const auto id = this->scheduler().createTimer([&] { ++fired; });
        const int part = interval * 58 / 100;
        this->scheduler().startTimer(id, static_cast<std::uint32_t>(interval));
        this->driver.pass(part);
        this->scheduler().startTimer(id, static_cast<std::uint32_t>(interval));
        this->driver.pass(part);  // more than the period after the first start
        EXPECT_EQ(fired, 0);
        ASSERT_TRUE(this->driver.runUntil([&] { return fired == 1; }));
        this->scheduler().destroyTimer(id);
    }
}

// The heart of it: the handler opens a box, and its own timer fires on under the box, as do
// the others. The second firing finds the box still up.
TYPED_TEST(SchedulerContract, TheTimerWhoseHandlerOpenedABoxFiresAgainUnderIt) {
    int own = 0;
    int other = 0;
    int ownUnderBox = -1;
    int otherUnderBox = -1;
    bool boxUp = false;
    bool closedByItself = false;
    const auto id = this->scheduler().createTimer([&] {
        ++own;
        if (own != 1) return;
        boxUp = true;
        closedByItself = this->driver.box([&] { return own >= 3 && other >= 3; });
        ownUnderBox = own;
        otherUnderBox = other;
        boxUp = false;
    });
    int otherWhileBoxUp = 0;
    const auto witness = this->scheduler().createTimer([&] {
        ++other;
        if (boxUp) ++otherWhileBoxUp;
    });
    this->scheduler().startTimer(id, 20);
    this->scheduler().startTimer(witness, 15);
    ASSERT_TRUE(this->driver.runUntil([&] { return ownUnderBox >= 0; }));
    EXPECT_TRUE(closedByItself);
    EXPECT_GE(ownUnderBox, 3);
    EXPECT_GE(otherUnderBox, 3);
    EXPECT_GE(otherWhileBoxUp, 3);
    // After the box the timer runs on as before.
    ASSERT_TRUE(this->driver.runUntil([&] { return own >= ownUnderBox + 2; }));
    EXPECT_TRUE(this->driver.running(id));
}

// A handler that stops its own timer first (the brewer-call check) is not run again while its
// box is up, and runs again once started anew.
TYPED_TEST(SchedulerContract, AHandlerThatStoppedItsTimerIsNotRunUnderItsBox) {
    int own = 0;
    int other = 0;
    int ownWhenClosed = -1;
    std::optional<Scheduler::TimerId> id;
    id = this->scheduler().createTimer([&] {
        ++own;
        if (own != 1) return;
        this->scheduler().stopTimer(*id);
        this->driver.box([&] { return other >= 5; });
        ownWhenClosed = own;
    });
    const auto witness = this->scheduler().createTimer([&] { ++other; });
    this->scheduler().startTimer(*id, 10);
    this->scheduler().startTimer(witness, 10);
    ASSERT_TRUE(this->driver.runUntil([&] { return ownWhenClosed >= 0; }));
    EXPECT_EQ(ownWhenClosed, 1);
    EXPECT_FALSE(this->driver.running(*id));
    this->scheduler().startTimer(*id, 10);
    ASSERT_TRUE(this->driver.runUntil([&] { return own == 2; }));
}

TYPED_TEST(SchedulerContract, AHandlerMayDestroyItsOwnTimer) {
    int own = 0;
    int other = 0;
    std::optional<Scheduler::TimerId> id;
    id = this->scheduler().createTimer([&] {
        ++own;
        this->scheduler().destroyTimer(*id);
    });
    const auto witness = this->scheduler().createTimer([&] { ++other; });
    this->scheduler().startTimer(*id, 10);
    this->scheduler().startTimer(witness, 10);
    ASSERT_TRUE(this->driver.runUntil([&] { return other >= 5; }));
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(this->driver.running(*id));
}

// Two timers come due together; the first one's handler stops or destroys the second, which
// then does not run, although it was due already.
TYPED_TEST(SchedulerContract, ATimerStoppedWhileDueDoesNotRun) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        int first = 0;
        int second = 0;
        const auto victim = this->scheduler().createTimer([&] { ++second; });
        const auto killer = this->scheduler().createTimer([&] {
            ++first;
            if (destroy)
                this->scheduler().destroyTimer(victim);
            else
                this->scheduler().stopTimer(victim);
        });
        this->scheduler().startTimer(killer, 20);
        this->scheduler().startTimer(victim, 20);
        this->driver.holdLoop(60);  // both are overdue when the loop runs again
        ASSERT_TRUE(this->driver.runUntil([&] { return first >= 1; }));
        this->driver.pass(50);
        EXPECT_EQ(second, 0);
        this->scheduler().destroyTimer(killer);
        if (!destroy) this->scheduler().destroyTimer(victim);
    }
}

// What a click does: one handler starts timers one after the other, here a tick that may share
// wake-ups (the heating control) before a pulse timer of the same period (the heater's
// on-switch), and another pulse with a longer period. Each first fires one period after its
// start, never earlier, and those due together fire in start order, period after period, so
// the tick can switch the pulse off before it ever fires.
TYPED_TEST(SchedulerContract, TimersStartedInOneHandlerFireInStartOrderOnePeriodLater) {
    for (const int period : {40, 1000}) {
        SCOPED_TRACE(period);
        std::vector<std::string> fired;
        std::optional<std::uint32_t> startedAt;
        std::vector<std::uint32_t> after;  // ms from the start to each firing
        const auto record = [&](const char* name) {
            fired.push_back(name);
            after.push_back(this->scheduler().tickCount() - startedAt.value_or(0));
        };
        // Made in the reverse order, so that only the order of the starts can give the order.
        const auto longer = this->scheduler().createTimer([&] { record("longer"); });
        const auto pulse = this->scheduler().createTimer([&] { record("pulse"); });
        const auto tick = this->scheduler().createTimer([&] { record("tick"); });
        this->scheduler().letShareWakeUps(tick);
        const auto click = this->scheduler().createTimer([&] {
            startedAt = this->scheduler().tickCount();
            this->scheduler().startTimer(tick, static_cast<std::uint32_t>(period));
            this->scheduler().startTimer(pulse, static_cast<std::uint32_t>(period));
            this->scheduler().startTimer(longer, static_cast<std::uint32_t>(period * 3 / 2));
        });
        this->scheduler().startTimer(click, 10);
        ASSERT_TRUE(this->driver.runUntil([&] { return startedAt.has_value(); }));
        this->scheduler().stopTimer(click);
        ASSERT_TRUE(this->driver.runUntil([&] { return fired.size() >= 5; }, 5 * period + 5000));
        fired.resize(5);
        EXPECT_EQ(fired, (std::vector<std::string>{"tick", "pulse", "longer", "tick", "pulse"}));
        EXPECT_GE(after[0], static_cast<std::uint32_t>(period));
        EXPECT_GE(after[2], static_cast<std::uint32_t>(period * 3 / 2));
        EXPECT_GE(after[3], static_cast<std::uint32_t>(2 * period));
        for (const auto id : {click, tick, pulse, longer}) this->scheduler().destroyTimer(id);
    }
}

TYPED_TEST(SchedulerContract, UnknownTimersAreIgnored) {
    this->scheduler().startTimer(999, 10);
    this->scheduler().stopTimer(999);
    this->scheduler().destroyTimer(999);
    EXPECT_FALSE(this->driver.running(999));
}

}  // namespace
}  // namespace qv
