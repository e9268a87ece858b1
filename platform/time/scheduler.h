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
    // Starts the timer's period anew from now, whether it ran or not.
    virtual void startTimer(TimerId id, std::uint32_t intervalMs) = 0;
    virtual void stopTimer(TimerId id) = 0;
    virtual void destroyTimer(TimerId id) = 0;
    // Marks a tick: a timer that looks at the state of things once a period and switches no
    // pulse of its own. A real scheduler may let a tick of whole seconds come due up to a
    // second late when it is started (never early), on the whole second, so that the ticks
    // come due together and the program wakes once for all of them; later periods are exact.
    // Pulse timers (the output pairs) keep their start to the millisecond. The virtual
    // scheduler keeps every timer exact.
    virtual void letShareWakeUps(TimerId /*id*/) {}
    virtual std::uint32_t tickCount() const = 0;
    virtual LocalDateTime now() const = 0;
};

}  // namespace qv
