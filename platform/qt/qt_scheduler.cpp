#include "platform/qt/qt_scheduler.h"

#include <QDateTime>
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

// Qt takes a timer's delay as an int; a longer one wakes early, finds nothing due and waits on.
int delayUntil(std::int64_t dueMs, std::int64_t now) {
    return static_cast<int>(std::clamp<std::int64_t>(dueMs - now, 0, INT_MAX));
}

}  // namespace

QtScheduler::QtScheduler() {
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, [this] { wake(); });
}

QtScheduler::~QtScheduler() = default;

void QtScheduler::wake() {
    // Runs every timer due by now, in the queue's order. The next wake-up is armed before each
    // handler: a box that the handler opens runs its own loop, in which the timers fire on.
    const std::int64_t dueBy = steadyMs();
    while (const auto fire = timers_.takeDue(dueBy, steadyMs())) {
        arm();
        if (*fire) (*fire)();
    }
    arm();
}

void QtScheduler::arm() {
    const auto next = timers_.nextDue();
    if (!next) {
        wake_.stop();
        return;
    }
    if (wake_.isActive() && armedFor_ == *next) return;
    armedFor_ = *next;
    wake_.start(delayUntil(*next, steadyMs()));
}

void QtScheduler::beginStartUp() {
    if (startUp_ != StartUp::NotBegun) return;
    startUp_ = StartUp::Running;
    // The first pass of an event loop ends it: the program's own loop, or that of a box the
    // start-up shows, under which the ticks must run.
    QMetaObject::invokeMethod(
        &wake_, [this] { endStartUp(); }, Qt::QueuedConnection);
}

void QtScheduler::endStartUp() {
    startUp_ = StartUp::Over;
    const std::int64_t now = steadyMs();
    for (const auto& [id, interval] : startUpTicks_) timers_.start(id, interval, now);
    startUpTicks_.clear();
    arm();
}

bool QtScheduler::holdsForStartUp(TimerId id) const {
    return std::any_of(startUpTicks_.begin(), startUpTicks_.end(),
                       [id](const auto& held) { return held.first == id; });
}

void QtScheduler::dropStartUpHold(TimerId id) {
    std::erase_if(startUpTicks_, [id](const auto& held) { return held.first == id; });
}

Scheduler::TimerId QtScheduler::createTimer(std::function<void()> onFire) {
    return timers_.create(std::move(onFire));
}

void QtScheduler::startTimer(TimerId id, std::uint32_t intervalMs) {
    if (!timers_.contains(id)) return;
    beginStartUp();
    dropStartUpHold(id);
    if (startUp_ == StartUp::Running && ticks_.contains(id)) {
        timers_.stop(id);
        startUpTicks_.emplace_back(id, intervalMs);
    } else {
        timers_.start(id, intervalMs, steadyMs());
    }
    arm();
}

void QtScheduler::letShareWakeUps(TimerId id) {
    if (!timers_.contains(id)) return;
    ticks_.insert(id);
    // A tick that the start-up has started already waits for the loop with the others.
    if (startUp_ != StartUp::Running || !timers_.running(id)) return;
    startUpTicks_.emplace_back(id, timers_.interval(id));
    timers_.stop(id);
    arm();
}

void QtScheduler::stopTimer(TimerId id) {
    dropStartUpHold(id);
    timers_.stop(id);
    arm();
}

void QtScheduler::destroyTimer(TimerId id) {
    dropStartUpHold(id);
    ticks_.erase(id);
    timers_.destroy(id);
    arm();
}

bool QtScheduler::running(TimerId id) const {
    return timers_.running(id) || holdsForStartUp(id);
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
