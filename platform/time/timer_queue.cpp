/*
 * Holds the timers in a map by id and finds the next one by scanning those that run, so starting
 * or stopping a timer needs no re-sorting. Both start and takeDue draw from the same nextOrder_
 * counter, which settles ties between equal due times.
 */
#include "platform/time/timer_queue.h"

#include <algorithm>

namespace qv {

TimerQueue::Id TimerQueue::create(std::function<void()> onFire) {
    const Id id = nextId_++;
    timers_[id].fire = std::move(onFire);
    return id;
}

void TimerQueue::start(Id id, std::uint32_t intervalMs, std::int64_t nowMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = it->second;
    e.running = true;
    // With an interval of 0 the timer would still be due after each takeDue, and a caller that
    // loops until nothing is due would never finish.
    e.interval = std::max<std::uint32_t>(intervalMs, 1);
    e.due = nowMs + e.interval;
    e.order = nextOrder_++;
}

void TimerQueue::stop(Id id) {
    if (const auto it = timers_.find(id); it != timers_.end()) it->second.running = false;
}

void TimerQueue::destroy(Id id) {
    timers_.erase(id);
}

bool TimerQueue::running(Id id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.running;
}

std::uint32_t TimerQueue::interval(Id id) const {
    const auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.interval;
}

template <class Timers>
auto* TimerQueue::first(Timers& timers) {
    decltype(&timers.begin()->second) next = nullptr;
    for (auto& [id, e] : timers) {
        if (!e.running) continue;
        if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    return next;
}

std::optional<std::int64_t> TimerQueue::nextDue() const {
    const Entry* const next = first(timers_);
    if (!next) return std::nullopt;
    return next->due;
}

std::optional<std::function<void()>> TimerQueue::takeDue(std::int64_t dueByMs, std::int64_t nowMs) {
    // The handler may stop, restart or destroy any timer, its own included, or run a box in
    // which timers fire on: the timer is re-armed and its handler copied first.
    Entry* const next = first(timers_);
    if (!next || next->due > dueByMs) return std::nullopt;
    next->due += next->interval;
    // Due at 100 with an interval of 50: taken at 120 it moves to 150 and keeps its rhythm; taken
    // at 170 the 150 has passed, so it moves to 220.
    if (next->due <= nowMs) next->due = nowMs + next->interval;
    next->order = nextOrder_++;
    return next->fire;
}

}  // namespace qv
