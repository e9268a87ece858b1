#include "platform/qt/qt_scheduler.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>

namespace qv::qt {
namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Qt takes a timer's delay as an int.
int delayUntil(std::int64_t dueMs, std::int64_t now) {
    return static_cast<int>(std::clamp<std::int64_t>(dueMs - now, 0, INT_MAX));
}

}  // namespace

std::int64_t tickDue(std::int64_t dueMs, std::int64_t intervalMs) {
    if (intervalMs <= 0 || intervalMs % 1000 != 0) return dueMs;
    const std::int64_t phase = ((dueMs % 1000) + 1000) % 1000;
    return phase == 0 ? dueMs : dueMs + (1000 - phase);
}

struct QtScheduler::Entry {
    std::function<void()> fire;
    QTimer* timer = nullptr;  // owned by the scheduler's owner_
    std::int64_t intervalMs = 0;
    std::int64_t dueMs = 0;  // when the current period ends, on the steady clock
    bool tick = false;       // may start on the second (letShareWakeUps)
};

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() = default;

void QtScheduler::timedOut(const std::shared_ptr<Entry>& entry) {
    // The next period is armed before the handler runs, as a new single shot: Qt does not
    // deliver a timer again while its timeout is being handled, but a new one is delivered
    // under a box the handler opens. Periods keep their phase; a late timer skips what it
    // missed rather than catching up.
    const std::int64_t now = steadyMs();
    entry->dueMs += entry->intervalMs;
    if (entry->dueMs <= now) {
        entry->dueMs = now + entry->intervalMs;
        if (entry->tick) entry->dueMs = tickDue(entry->dueMs, entry->intervalMs);
    }
    entry->timer->start(delayUntil(entry->dueMs, now));
    const std::shared_ptr<Entry> keep = entry;  // the handler may destroy its own timer
    if (keep->fire) keep->fire();
}

Scheduler::TimerId QtScheduler::createTimer(std::function<void()> onFire) {
    const TimerId id = nextId_++;
    auto entry = std::make_shared<Entry>();
    entry->fire = std::move(onFire);
    entry->timer = new QTimer(&owner_);
    entry->timer->setTimerType(Qt::PreciseTimer);
    entry->timer->setSingleShot(true);
    QObject::connect(entry->timer, &QTimer::timeout, [weak = std::weak_ptr<Entry>(entry)] {
        if (const auto alive = weak.lock()) timedOut(alive);
    });
    timers_.emplace(id, std::move(entry));
    return id;
}

void QtScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = *it->second;
    // A new start begins the period anew, also for a running timer.
    e.intervalMs = std::clamp<std::int64_t>(intervalMs, 1, INT_MAX);
    const std::int64_t now = steadyMs();
    e.dueMs = now + e.intervalMs;
    if (e.tick) e.dueMs = tickDue(e.dueMs, e.intervalMs);
    e.timer->start(delayUntil(e.dueMs, now));
}

void QtScheduler::letShareWakeUps(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = *it->second;
    e.tick = true;
    // A tick already running moves its next period's end onto the second.
    if (!e.timer->isActive()) return;
    e.dueMs = tickDue(e.dueMs, e.intervalMs);
    e.timer->start(delayUntil(e.dueMs, steadyMs()));
}

void QtScheduler::stopTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it != timers_.end()) it->second->timer->stop();
}

void QtScheduler::destroyTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    QTimer* const timer = it->second->timer;
    timer->stop();
    // Later, not now: the timer's own timeout may be on the stack.
    timer->deleteLater();
    timers_.erase(it);
}

bool QtScheduler::running(TimerId id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second->timer->isActive();
}

std::uint32_t QtScheduler::tickCount() const {
    // Milliseconds of the monotonic clock cut to 32 bits: it wraps like the tick count the
    // programs were written against.
    return static_cast<std::uint32_t>(steadyMs());
}

LocalDateTime QtScheduler::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime c = t.time();
    return {d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second(), c.msec()};
}

}  // namespace qv::qt
