#pragma once
// Virtual time for tests: advance() fires due timers in the order of their deadlines.
// It may be called again from inside a handler (a modal box that lets time pass), as a real
// modal loop keeps the window timers firing, the same timer's handler included.
// Unknown timers are ignored, as by the Qt scheduler.
#include <cstdint>
#include <functional>

#include "platform/time/scheduler.h"
#include "platform/time/timer_queue.h"

namespace qv::testing {

class VirtualScheduler : public Scheduler {
public:
    explicit VirtualScheduler(LocalDateTime start = {2026, 12, 21, 10, 0, 0, 0});

    TimerId createTimer(std::function<void()> onFire) override;
    void startTimer(TimerId id, std::uint32_t intervalMs) override;
    void stopTimer(TimerId id) override;
    void destroyTimer(TimerId id) override;
    std::uint32_t tickCount() const override;
    LocalDateTime now() const override;

    // Lets `ms` milliseconds pass, firing every timer that comes due on the way.
    void advance(std::uint64_t ms);
    std::uint64_t elapsed() const { return now_; }
    bool running(TimerId id) const;
    // Lets `ms` pass at every now() read without firing timers, as a wall clock moves on while
    // a handler runs: a handler that reads the time twice sees two times.
    void setTimePerRead(std::uint32_t ms) { timePerRead_ = ms; }
    // Sets the tick count's start, to test its wrap-around.
    void setTickBase(std::uint32_t base) { tickBase_ = base; }

private:
    TimerQueue timers_;
    mutable std::uint64_t now_ = 0;  // now() moves it on by timePerRead_
    std::uint32_t timePerRead_ = 0;
    std::uint32_t tickBase_ = 1000000;
    LocalDateTime start_;
};

}  // namespace qv::testing
