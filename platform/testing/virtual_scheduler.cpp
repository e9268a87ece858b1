/*
 * Keeps a millisecond clock that moves only when advance() is called or, with a time per read set,
 * when now() is read. Timers are entries with a deadline and a start order; advance() picks the
 * earliest one due, sets the clock to its deadline, re-arms it and runs its handler, until none is
 * due up to the target. The tick count and the calendar time are both derived from the same now_.
 */
#include "platform/testing/virtual_scheduler.h"

#include <chrono>

namespace qv::testing {

VirtualScheduler::VirtualScheduler(LocalDateTime start) : start_(start) {}

Scheduler::TimerId VirtualScheduler::createTimer(std::function<void()> onFire) {
    const TimerId id = nextId_++;
    timers_[id].fire = std::move(onFire);
    return id;
}

void VirtualScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = it->second;
    e.running = true;
    e.interval = intervalMs;
    e.due = now_ + intervalMs;
    // A restart takes a new order number, so the timer falls behind others that share its
    // deadline.
    e.order = nextOrder_++;
}

void VirtualScheduler::stopTimer(TimerId id) {
    if (const auto it = timers_.find(id); it != timers_.end()) it->second.running = false;
}

void VirtualScheduler::destroyTimer(TimerId id) {
    timers_.erase(id);
}

std::uint32_t VirtualScheduler::tickCount() const {
    // The cast keeps the low 32 bits, which gives the wrap-around: a base of 4294967290 with 10 ms
    // elapsed reads 4.
    return static_cast<std::uint32_t>(tickBase_ + now_);
}

bool VirtualScheduler::running(TimerId id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.running;
}

LocalDateTime VirtualScheduler::now() const {
    using namespace std::chrono;
    // Moves the clock before reading it, so the first read already includes the step. Timers that
    // become due this way wait for the next advance().
    now_ += timePerRead_;
    const sys_days startDay = year{start_.year} / month{static_cast<unsigned>(start_.month)} /
                              day{static_cast<unsigned>(start_.day)};
    const auto t = startDay + hours{start_.hour} + minutes{start_.minute} + seconds{start_.second} +
                   milliseconds{start_.millisecond + now_};
    const sys_days d = floor<days>(t);
    const year_month_day ymd{d};
    const hh_mm_ss hms{floor<milliseconds>(t - d)};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count()),
            static_cast<int>(hms.subseconds().count())};
}

void VirtualScheduler::advance(std::uint64_t ms) {
    const std::uint64_t target = now_ + ms;
    // Searches afresh after each handler, as a handler may create, stop or destroy timers. With an
    // interval of 100 started at 0, advance(250) fires at 100 and 200 and ends at 250.
    while (true) {
        TimerId nextId = 0;
        const Entry* next = nullptr;
        for (const auto& [id, e] : timers_) {
            if (!e.running || e.due > target) continue;
            if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) {
                next = &e;
                nextId = id;
            }
        }
        if (!next) break;
        // A handler may have moved the clock past this deadline already; the timer then fires late
        // and time does not run backwards.
        if (next->due > now_) now_ = next->due;
        auto& e = timers_.at(nextId);
        // Re-arm before firing: the handler may stop it, restart it or run a modal box.
        e.due = now_ + (e.interval > 0 ? e.interval : 1);
        e.order = nextOrder_++;
        // Copied because the handler may destroy its own timer, which would erase the function
        // while it runs.
        const auto fire = e.fire;
        fire();
    }
    // A nested advance() can have gone beyond this call's target, and its time stands.
    if (target > now_) now_ = target;
}

}  // namespace qv::testing
