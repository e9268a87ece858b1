#pragma once
// Window timers on Qt's event loop: one QTimer wakes the loop when the first of the timers
// comes due, and the timers themselves are kept and ordered as on virtual time (TimerQueue).
// Every timer keeps firing while a modal box runs its own event loop, the timer whose own
// handler opened the box included: the wake-up for the next timer is armed anew, as a new
// single shot, before a handler runs, since Qt does not deliver a timer again while its
// timeout is being handled.
//
// Every start is exact, except at the start-up: ticks (letShareWakeUps) started before the
// event loop first runs count their first period from then, all together, so the idle program
// wakes once for all of them.
//
// Timers start only once the QApplication exists; the scheduler itself may be made before it
// and before the forms, and must outlive every form that holds a timer.
#include <QTimer>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/time/scheduler.h"
#include "platform/time/timer_queue.h"

namespace qv::qt {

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
    enum class StartUp { NotBegun, Running, Over };
    void beginStartUp();
    void endStartUp();
    bool holdsForStartUp(TimerId id) const;
    void dropStartUpHold(TimerId id);
    void wake();
    void arm();

    QTimer wake_;                // a single shot for the first timer that comes due
    std::int64_t armedFor_ = 0;  // its due time, while wake_ is active
    TimerQueue timers_;
    std::set<TimerId> ticks_;
    StartUp startUp_ = StartUp::NotBegun;
    // Ticks started during the start-up, in start order, with their intervals: they are
    // armed once the event loop runs.
    std::vector<std::pair<TimerId, std::uint32_t>> startUpTicks_;
};

}  // namespace qv::qt
