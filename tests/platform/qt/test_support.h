#pragma once
// Waiting for events in tests: never for a fixed time, always for a condition. And the names
// of a contract suite's cases.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>

namespace qv::qt::testing {

// Runs the event loop until `done` holds; gives up after `limitMs` so that a broken test
// fails instead of hanging.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done();
}

// Calls `act` once a modal dialog of type T is up, from inside its modal loop.
template <class T>
void whenModal(std::function<void(T&)> act) {
    auto* poll = new QTimer(qApp);  // parent-owned; deletes itself when done
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(1);
}

// Names a contract suite's typed cases by their driver's `name`.
struct DriverNames {
    template <class Driver>
    static std::string GetName(int) {
        return Driver::name;
    }
};

}  // namespace qv::qt::testing
