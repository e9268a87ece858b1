#include "platform/qt/qt_scheduler.h"

#include <QDateTime>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>

namespace qv::qt {

struct QtScheduler::Entry {
    std::function<void()> fire;
    QPointer<QTimer> timer;  // owned by owner_
    QObject* owner = nullptr;
    // The posted run that may still begin; a stop, a new start or a newer timeout makes every
    // run posted before it void.
    std::uint64_t ticket = 0;
};

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() = default;

void QtScheduler::timedOut(const std::shared_ptr<Entry>& entry) {
    // A timer that comes due again before its run began replaces that run instead of adding
    // one, so it never has more than one run waiting. It posts anew rather than waiting for the
    // old run: under the GLib event loop a nested loop delivers posted events only after a new
    // one arrives, so a run left behind by the handler that opened a box would wait for good.
    const std::uint64_t ticket = ++entry->ticket;
    QMetaObject::invokeMethod(
        entry->owner,
        [weak = std::weak_ptr<Entry>(entry), ticket] {
            const auto alive = weak.lock();  // keeps the handler alive if it destroys its timer
            if (!alive || alive->ticket != ticket) return;
            ++alive->ticket;  // this run has begun: the next timeout posts the next one
            if (alive->fire) alive->fire();
        },
        Qt::QueuedConnection);
}

Scheduler::TimerId QtScheduler::createTimer(std::function<void()> onFire) {
    const TimerId id = nextId_++;
    auto entry = std::make_shared<Entry>();
    entry->fire = std::move(onFire);
    entry->owner = &owner_;
    entry->timer = new QTimer(&owner_);
    entry->timer->setTimerType(Qt::PreciseTimer);
    entry->timer->setSingleShot(false);
    QObject::connect(entry->timer, &QTimer::timeout, [weak = std::weak_ptr<Entry>(entry)] {
        if (const auto alive = weak.lock()) timedOut(alive);
    });
    timers_.emplace(id, std::move(entry));
    return id;
}

void QtScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || !it->second->timer) return;
    Entry& e = *it->second;
    ++e.ticket;
    // QTimer::start restarts a running timer's period, which is what a new start means.
    e.timer->start(static_cast<int>(
        std::clamp<std::uint32_t>(intervalMs, 1, static_cast<std::uint32_t>(INT_MAX))));
}

void QtScheduler::stopTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = *it->second;
    ++e.ticket;
    if (e.timer) e.timer->stop();
}

void QtScheduler::destroyTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Entry& e = *it->second;
    ++e.ticket;
    if (QTimer* const timer = e.timer) {
        timer->stop();
        timer->deleteLater();
    }
    timers_.erase(it);
}

bool QtScheduler::running(TimerId id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second->timer && it->second->timer->isActive();
}

std::uint32_t QtScheduler::tickCount() const {
    // Milliseconds of the monotonic clock cut to 32 bits: it wraps like the tick count the
    // programs were written against.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

LocalDateTime QtScheduler::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate d = t.date();
    const QTime c = t.time();
    return {d.year(), d.month(), d.day(), c.hour(), c.minute(), c.second(), c.msec()};
}

}  // namespace qv::qt
