#pragma once
// The one source of time for a program: window timers, the 32-bit millisecond tick count
// (it wraps) and the local date and time. Tests drive a virtual one.
#include <compare>
#include <cstdint>
#include <functional>

namespace qv {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    // In time order, to the millisecond.
    auto operator<=>(const LocalDateTime&) const = default;
};

class Scheduler {
public:
    using TimerId = std::uint32_t;
    virtual ~Scheduler() = default;
    virtual TimerId createTimer(std::function<void()> onFire) = 0;
    // Starts the timer's period anew from now, whether it ran or not: it fires one period
    // later. Timers due at the same instant fire in the order they were armed (started, or
    // last fired), so timers started one after the other with equal periods fire in that
    // order, period after period.
    virtual void startTimer(TimerId id, std::uint32_t intervalMs) = 0;
    virtual void stopTimer(TimerId id) = 0;
    virtual void destroyTimer(TimerId id) = 0;
    // Marks a tick that runs from the program's start-up and looks at the state of things once
    // a period. A real scheduler may let the ticks started before its event loop first runs
    // count their first period from then, all together, so that they come due together and
    // the idle program wakes once for all of them. Every other start is exact.
    virtual void letShareWakeUps(TimerId /*id*/) {}
    virtual std::uint32_t tickCount() const = 0;
    virtual LocalDateTime now() const = 0;
};

}  // namespace qv
