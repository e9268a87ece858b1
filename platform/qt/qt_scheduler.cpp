#include "platform/qt/qt_scheduler.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>

namespace qv::qt {

struct QtScheduler::Entry {
    std::function<void()> fire;
    QPointer<QTimer> timer;  // owned by owner_
};

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() = default;

Scheduler::TimerId QtScheduler::createTimer(std::function<void()> onFire) {
    const TimerId id = nextId_++;
    auto entry = std::make_shared<Entry>();
    entry->fire = std::move(onFire);
    entry->timer = new QTimer(&owner_);
    entry->timer->setTimerType(Qt::PreciseTimer);
    entry->timer->setSingleShot(false);
    // The handler may destroy this very timer: the locked copy keeps the handler alive
    // until it returns.
    QObject::connect(entry->timer, &QTimer::timeout, [weak = std::weak_ptr<Entry>(entry)] {
        if (const auto alive = weak.lock(); alive && alive->fire) alive->fire();
    });
    timers_.emplace(id, std::move(entry));
    return id;
}

void QtScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || !it->second->timer) return;
    // QTimer::start restarts a running timer's period, which is what a new start means.
    it->second->timer->start(static_cast<int>(
        std::clamp<std::uint32_t>(intervalMs, 1, static_cast<std::uint32_t>(INT_MAX))));
}

void QtScheduler::stopTimer(TimerId id) {
    if (const auto it = timers_.find(id); it != timers_.end() && it->second->timer)
        it->second->timer->stop();
}

void QtScheduler::destroyTimer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    if (QTimer* const timer = it->second->timer) {
        timer->stop();
        // It may be delivering its timeout right now; Qt deletes it once that is over.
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
