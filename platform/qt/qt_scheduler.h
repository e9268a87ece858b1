#pragma once
// Window timers on QTimer. A timer keeps firing while a modal box runs its own event loop,
// as the programs expect; a handler may stop or destroy its own timer. Timers start only once
// the QApplication exists; the scheduler itself may be made before it and before the forms,
// and must outlive every form that holds a timer.
#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/time/scheduler.h"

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
    std::uint32_t tickCount() const override;
    LocalDateTime now() const override;

    bool running(TimerId id) const;

private:
    struct Entry;
    QObject owner_;  // parent of every QTimer, so none outlives the scheduler
    std::map<TimerId, std::shared_ptr<Entry>> timers_;
    TimerId nextId_ = 1;
};

}  // namespace qv::qt
