#pragma once
// Window timers on QTimer. Every timer keeps firing while a modal box runs its own event
// loop, the timer whose own handler opened the box included: each period is a new single
// shot, armed before the handler runs, since Qt does not deliver a timer again while its
// timeout is being handled. Timers of whole seconds may come due up to 50 ms early or late
// (alignedDue). Timers start only once the QApplication exists; the scheduler itself may
// be made before it and before the forms, and must outlive every form that holds a timer.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/time/scheduler.h"

namespace qv::qt {

// When a timer of `intervalMs` comes due that would come due at `dueMs` (steady clock):
// timers of whole seconds move toward the whole seconds of the clock, by at most 50 ms each
// time, so that within ten periods they come due together and the program wakes once for all
// of them. A timer on the second keeps its exact period; other timers (the heater's short
// pulses, the dialog's moves) keep their millisecond.
std::int64_t alignedDue(std::int64_t dueMs, std::int64_t intervalMs);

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
