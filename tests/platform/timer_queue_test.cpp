// The one rule by which both schedulers fire their timers.
#include "platform/time/timer_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// A timer fired late keeps its phase; one so late that it missed a whole period skips what it
// missed and counts its next period from when it fired.
TEST(TimerQueue, ALateTimerKeepsItsPhaseUnlessItMissedAPeriod) {
    struct Case {
        std::int64_t firedAt, nextDue;
    };
    const Case cases[] = {
        {1000, 2000},  // on time
        {1001, 2000},  // late: the phase holds
        {1999, 2000},  //
        {2000, 3000},  // a whole period missed
        {2500, 3500},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firedAt);
        TimerQueue queue;
        int fired = 0;
        const auto id = queue.create([&] { ++fired; });
        queue.start(id, 1000, 0);
        EXPECT_FALSE(queue.takeDue(999, 999));
        const auto fire = queue.takeDue(c.firedAt, c.firedAt);
        ASSERT_TRUE(fire);
        (*fire)();
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(queue.nextDue(), c.nextDue);
    }
}

// Due together, timers fire in the order they were armed: by their starts, not by when they
// were made, then as they last fired; a timer started anew goes behind the others.
TEST(TimerQueue, TimersDueTogetherFireInTheOrderTheyWereArmed) {
    TimerQueue queue;
    std::vector<std::string> fired;
    const auto run = [&](std::int64_t from, std::int64_t to) {
        fired.clear();
        for (std::int64_t now = from; now <= to; ++now)
            while (const auto fire = queue.takeDue(now, now)) (*fire)();
    };
    const auto c = queue.create([&] { fired.push_back("c"); });
    const auto b = queue.create([&] { fired.push_back("b"); });
    const auto a = queue.create([&] { fired.push_back("a"); });
    queue.start(a, 100, 0);
    queue.start(b, 100, 0);
    queue.start(c, 50, 50);
    run(0, 200);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "c", "a", "b", "c"}));
    queue.start(a, 100, 200);
    run(201, 300);
    EXPECT_EQ(fired, (std::vector<std::string>{"c", "b", "a", "c"}));
    queue.stop(c);
    queue.destroy(b);
    EXPECT_FALSE(queue.contains(b));
    EXPECT_FALSE(queue.running(c));
    EXPECT_EQ(queue.nextDue(), 400);  // a's
}

// A period of 0 takes a millisecond, so that no timer comes due again at the same instant.
TEST(TimerQueue, AZeroIntervalTakesAMillisecond) {
    TimerQueue queue;
    const auto id = queue.create([] {});
    queue.start(id, 0, 10);
    EXPECT_EQ(queue.interval(id), 1u);
    EXPECT_EQ(queue.nextDue(), 11);
}

}  // namespace
}  // namespace qv
