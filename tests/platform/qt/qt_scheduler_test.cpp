#include "platform/qt/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/ui/form.h"
#include "test_support.h"

namespace qv::qt {
namespace {

using testing::runUntil;

class QtSchedulerTest : public ::testing::Test {
protected:
    QtScheduler scheduler;
};

TEST_F(QtSchedulerTest, PeriodicTimerFiresAgainAndAgain) {
    int fired = 0;
    const auto id = scheduler.createTimer([&] { ++fired; });
    scheduler.startTimer(id, 50);
    EXPECT_TRUE(scheduler.running(id));
    ASSERT_TRUE(runUntil([&] { return fired >= 3; }));
    EXPECT_TRUE(scheduler.running(id));
    scheduler.stopTimer(id);
    EXPECT_FALSE(scheduler.running(id));
    scheduler.startTimer(id, 50);
    EXPECT_TRUE(scheduler.running(id));
    scheduler.destroyTimer(id);
    EXPECT_FALSE(scheduler.running(id));
}

// The program's case: a window timer whose handler shows a real message box through the
// event dispatch; the same timer's handler runs again while the box is up, and the box stays
// until the brewer answers it.
TEST_F(QtSchedulerTest, AWindowTimerRunsOnUnderTheMessageBoxItsHandlerOpened) {
    QtDialogs dialogs;
    QtPictureLoader pictures;
    ui::Application app(scheduler, dialogs, pictures);
    ui::Form form(app, "Form", "");
    ui::Timer timer(form, "Timer", 20, false);
    int fired = 0;
    int firedWhenAnswered = -1;
    int answer = -2;
    timer.onTimer = [&] {
        ++fired;
        if (fired != 1) return;
        ui::MessageRequest box;
        box.kind = ui::MessageKind::Error;
        box.text = "'x' ist kein gültiger Gleitkommawert";
        answer = dialogs.message(box);
        firedWhenAnswered = fired;
    };
    // The brewer answers the box once the timer has run twice more under it, or gives up
    // after a while, so that a broken scheduler fails the test instead of hanging it.
    QTimer brewer;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&brewer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && (fired >= 3 || waited.elapsed() > 3000))
            box->buttons().front()->click();
    });
    brewer.start(5);
    timer.setEnabled(true);
    ASSERT_TRUE(runUntil([&] { return firedWhenAnswered >= 0; }));
    EXPECT_EQ(answer, 0);
    EXPECT_GE(firedWhenAnswered, 3);
    ASSERT_TRUE(runUntil([&] { return fired >= firedWhenAnswered + 2; }));
}

// The program's start-up: ticks started before the event loop runs, apart, come due together
// one period after the loop first runs, in start order and in one wake-up (a call posted by
// the first does not run between them). A pulse started in the start-up keeps its own start.
TEST_F(QtSchedulerTest, TicksOfTheStartUpShareTheirWakeUpsAndPulsesKeepTheirStart) {
    const auto steady = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::vector<std::string> fired;
    std::int64_t pulseAt = 0, firstTickAt = 0;
    bool postedRan = false, postedBeforeSecond = false;
    const auto first = scheduler.createTimer([&] {
        fired.push_back("first");
        if (firstTickAt == 0) firstTickAt = steady();
        postedRan = false;
        QMetaObject::invokeMethod(
            qApp, [&] { postedRan = true; }, Qt::QueuedConnection);
    });
    const auto second = scheduler.createTimer([&] {
        fired.push_back("second");
        postedBeforeSecond = postedBeforeSecond || postedRan;
    });
    const auto pulse = scheduler.createTimer([&] {
        fired.push_back("pulse");
        if (pulseAt == 0) pulseAt = steady();
    });
    scheduler.startTimer(first, 300);
    scheduler.letShareWakeUps(first);  // marked while it runs, as a form marks its timers
    scheduler.letShareWakeUps(second);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::int64_t pulseStart = steady();
    scheduler.startTimer(pulse, 300);
    scheduler.startTimer(second, 300);
    EXPECT_TRUE(scheduler.running(first));
    EXPECT_TRUE(scheduler.running(second));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the rest of the start-up
    const std::int64_t loopRuns = steady();
    ASSERT_TRUE(runUntil([&] { return fired.size() >= 6; }));
    EXPECT_EQ(fired,
              (std::vector<std::string>{"pulse", "first", "second", "pulse", "first", "second"}));
    EXPECT_FALSE(postedBeforeSecond);
    EXPECT_GE(pulseAt - pulseStart, 300);
    EXPECT_GE(firstTickAt - loopRuns, 300);
    for (const auto id : {first, second, pulse}) scheduler.destroyTimer(id);
}

TEST_F(QtSchedulerTest, TheLongestPeriodsAreArmed) {
    static int refused = 0;
    refused = 0;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg && text.contains(QStringLiteral("negative"))) ++refused;
        });
    const auto id = scheduler.createTimer([] {});
    for (int i = 0; i < 20; ++i) {
        for (const std::uint32_t interval : {std::uint32_t{UINT32_MAX}, std::uint32_t{2147483000}})
            scheduler.startTimer(id, interval);
        runUntil([] { return false; }, 7);  // a new phase of the second for the next round
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(scheduler.running(id));
    scheduler.destroyTimer(id);
}

TEST_F(QtSchedulerTest, TickCountAndLocalTimeFollowTheClocks) {
    const std::uint32_t first = scheduler.tickCount();
    const LocalDateTime now = scheduler.now();
    const QDateTime qt = QDateTime::currentDateTime();
    const std::uint32_t second = scheduler.tickCount();
    EXPECT_LT(static_cast<std::uint32_t>(second - first), 1000u);  // wrap-safe difference
    EXPECT_EQ(now.year, qt.date().year());
    EXPECT_EQ(now.month, qt.date().month());
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
}

}  // namespace
}  // namespace qv::qt
