#pragma once
// The window timers of one scheduler on a clock of milliseconds: when each comes due and which
// one fires next. The virtual and the Qt scheduler both keep their timers here, so tests on
// virtual time and the programs on the event loop fire them by one rule: a period ends one
// interval after it began, and timers due at the same millisecond fire in the order they were
// armed (on each start, and again each time they fire). So timers that one handler starts
// with equal periods fire in the order it started them, period after period.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/time/scheduler.h"

namespace qv {

class TimerQueue {
public:
    using Id = Scheduler::TimerId;

    Id create(std::function<void()> onFire);
    // Begins a period of `intervalMs` (at least 1 ms) at `nowMs`, whether the timer ran or not.
    // Unknown timers are ignored here and below.
    void start(Id id, std::uint32_t intervalMs, std::int64_t nowMs);
    void stop(Id id);
    void destroy(Id id);
    bool contains(Id id) const { return timers_.contains(id); }
    bool running(Id id) const;
    std::uint32_t interval(Id id) const;
    // When the first running timer comes due.
    std::optional<std::int64_t> nextDue() const;
    // Of the timers due by `dueByMs`, the first: its next period is armed before it is handed
    // out, from its due time, or from `nowMs` when it is so late that it missed periods (it
    // skips them rather than catching up). The caller runs the handler it returns.
    std::optional<std::function<void()>> takeDue(std::int64_t dueByMs, std::int64_t nowMs);

private:
    struct Entry {
        std::function<void()> fire;
        bool running = false;
        std::uint32_t interval = 0;
        std::int64_t due = 0;
        std::uint64_t order = 0;
    };
    // The running timer that comes due first; of those due together, the one armed first.
    template <class Timers>
    static auto* first(Timers& timers);
    std::map<Id, Entry> timers_;
    Id nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace qv
