#pragma once
// Window timers on QTimer. Every timer keeps firing while a modal box runs its own event
// loop, the timer whose own handler opened the box included: each period is a new single
// shot, armed before the handler runs, since Qt does not deliver a timer again while its
// timeout is being handled. Ticks of whole seconds start on the second (tickDue). Timers
// start only once the QApplication exists; the scheduler itself may be made before it and
// before the forms, and must outlive every form that holds a timer.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/time/scheduler.h"

namespace qv::qt {

// Where a tick of `intervalMs` that would first come due at `dueMs` (steady clock) comes
// due: a tick of whole seconds on the next whole second of the clock, never earlier, so that
// the ticks share their wake-ups; any other timer when asked.
std::int64_t tickDue(std::int64_t dueMs, std::int64_t intervalMs);

class QtScheduler : public Scheduler {
public:
    QtScheduler();
    ~QtScheduler() override;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    TimerId createTimer(std::function<void()> onFire) override;
    void startTimer(TimerId id, std::uint32_t intervalMs) override;
    void stopTimer(TimerId id) override;
    void destroyTimer(TimerId id) override;
    void letShareWakeUps(TimerId id) override;
    std::uint32_t tickCount() const override;
    LocalDateTime now() const override;

    bool running(TimerId id) const;

private:
    struct Entry;
    static void timedOut(const std::shared_ptr<Entry>& entry);
    QObject owner_;  // parent of every QTimer
    std::map<TimerId, std::shared_ptr<Entry>> timers_;
    TimerId nextId_ = 1;
};

}  // namespace qv::qt
