/*
 * Time here is a millisecond count from zero, moved by advance() and, when a time per read is set,
 * by now(). Timer starts, the tick count and the calendar time all derive from that count.
 * Handlers run only inside advance().
 */
#include "platform/testing/virtual_scheduler.h"

#include <chrono>

namespace qv::testing {

VirtualScheduler::VirtualScheduler(LocalDateTime start) : start_(start) {}

Scheduler::TimerId VirtualScheduler::createTimer(std::function<void()> onFire) {
    return timers_.create(std::move(onFire));
}

void VirtualScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    timers_.start(id, intervalMs, static_cast<std::int64_t>(now_));
}

void VirtualScheduler::stopTimer(TimerId id) {
    timers_.stop(id);
}

void VirtualScheduler::destroyTimer(TimerId id) {
    timers_.destroy(id);
}

std::uint32_t VirtualScheduler::tickCount() const {
    // The sum is 64 bits wide and the cast keeps the low 32: a base of 4294967290 after 10 ms
    // gives 4.
    return static_cast<std::uint32_t>(tickBase_ + now_);
}

bool VirtualScheduler::running(TimerId id) const {
    return timers_.running(id);
}

LocalDateTime VirtualScheduler::now() const {
    using namespace std::chrono;
    now_ += timePerRead_;
    const sys_days startDay = year{start_.year} / month{static_cast<unsigned>(start_.month)} /
                              day{static_cast<unsigned>(start_.day)};
    // Adding to a time point carries into the date: 23:59:59.900 plus 200 ms gives 00:00:00.100 on
    // the next day.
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
    for (auto due = timers_.nextDue(); due && static_cast<std::uint64_t>(*due) <= target;
         due = timers_.nextDue()) {
        // A deadline can lie behind the clock after a nested advance() or a now() read; the clock
        // must not run back to it.
        if (static_cast<std::uint64_t>(*due) > now_) now_ = static_cast<std::uint64_t>(*due);
        const auto now = static_cast<std::int64_t>(now_);
        // A handler may let time pass itself (a box), firing timers on the way.
        if (const auto fire = timers_.takeDue(now, now); fire && *fire) (*fire)();
    }
    // From 0, an advance(100) whose handler at 30 calls advance(200) finds the clock at 230 and
    // leaves it there.
    if (target > now_) now_ = target;
}

}  // namespace qv::testing
