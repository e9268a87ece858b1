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

// The longest periods (a pulse width of weeks, or one that wrapped) are armed, not refused by
// Qt as a delay it cannot take.
TEST(TickDue, TicksOfWholeSecondsStartOnTheNextSecondNeverEarlier) {
    struct Case {
        std::int64_t due, interval, tickDue;
    };
    const Case cases[] = {
        {12345, 999, 12345},    // other timers where asked
        {12345, 1500, 12345},   //
        {5000, 1000, 5000},     // on the second already
        {5001, 1000, 6000},     // else the next one
        {5500, 1000, 6000},     //
        {5999, 1000, 6000},     //
        {65400, 60000, 66000},  // longer ticks alike
        {65400, 5000, 66000},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.due << " every " << c.interval);
        EXPECT_EQ(tickDue(c.due, c.interval), c.tickDue);
    }
}

// Two ticks started apart fire together from their first period on, none early, and one
// marked while it runs joins them; a pulse timer started beside them keeps its own start to the
// millisecond.
TEST_F(QtSchedulerTest, TicksShareTheirWakeUpsAndPulsesKeepTheirPhase) {
    const auto steady = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::vector<std::int64_t> first, second, late, pulse;
    const auto a = scheduler.createTimer([&] { first.push_back(steady()); });
    const auto b = scheduler.createTimer([&] { second.push_back(steady()); });
    const auto c = scheduler.createTimer([&] { late.push_back(steady()); });
    const auto p = scheduler.createTimer([&] { pulse.push_back(steady()); });
    scheduler.letShareWakeUps(a);
    scheduler.letShareWakeUps(b);
    // Started at about a tenth past a second and 60 ms later.
    ASSERT_TRUE(runUntil([&] { return steady() % 1000 >= 100 && steady() % 1000 < 140; }, 3000));
    const std::int64_t tickStart = steady();
    scheduler.startTimer(a, 1000);
    scheduler.startTimer(c, 1000);
    ASSERT_TRUE(runUntil([&] { return steady() % 1000 >= 160; }, 1000));
    scheduler.startTimer(b, 1000);
    const std::int64_t pulseStart = steady();
    scheduler.startTimer(p, 1000);
    scheduler.letShareWakeUps(c);  // running already
    ASSERT_TRUE(runUntil(
        [&] { return first.size() >= 2 && second.size() >= 2 && late.size() >= 2; }, 5000));
    EXPECT_GE(first[0] - tickStart, 999);  // later onto the second, never early
    EXPECT_LE(std::abs(first[0] - second[0]), 30);
    EXPECT_LE(std::abs(first[1] - second[1]), 30);
    EXPECT_LE(std::abs(first[1] - late[1]), 30);
    ASSERT_FALSE(pulse.empty());
    EXPECT_GE(pulse[0] - pulseStart, 999);  // not moved onto the second
    EXPECT_GE(std::abs(pulse[0] - first[1]) % 1000, 30);
    for (const auto id : {a, b, c, p}) scheduler.destroyTimer(id);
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
