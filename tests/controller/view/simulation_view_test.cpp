// The controller's real window on Qt's event loop and timers: the brewer switches the
// simulation on with the mouse and moves the slider with the keys, and the temperature
// read-out follows within two seconds, as the simulation and the temperature tick pass the
// value on through the temperature text file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QTest>
#include <filesystem>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/widgets/panel_widget.h"
#include "tests/controller/view_fixture.h"
#include "tests/platform/qt/test_support.h"

namespace qv::controller::test {
namespace {

using qt::testing::runUntil;

class SimulationView : public ViewTest<qt::QtDialogs> {
protected:
    QString readout() const {
        return static_cast<qt::PanelWidget*>(view->widgetOf(form->Panel1))->caption();
    }
    void click(ui::Control& c, qt::FormView* in = nullptr) const {
        auto* button = qobject_cast<QAbstractButton*>((in ? in : view.get())->widgetOf(c));
        ASSERT_NE(button, nullptr) << c.name();
        ASSERT_TRUE(button->isVisible()) << c.name();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Milliseconds until the read-out shows `text`, or -1 after five seconds.
    qint64 msUntilReadout(const QString& text) const {
        QElapsedTimer t;
        t.start();
        return runUntil([&] { return readout() == text; }) ? t.elapsed() : -1;
    }
};

TEST_F(SimulationView, ReadoutFollowsTheSliderWithinTwoSeconds) {
    ASSERT_TRUE(runUntil([&] { return readout() == QStringLiteral("21.0 °C"); }));
    click(form->BitBtn10);  // manual view: the simulation switch shows there
    click(form->Button20);
    EXPECT_EQ(form->Button20.caption(), "Simulation Aus");
    auto* slider = qobject_cast<QSlider*>(view->widgetOf(form->TrackBar1));
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->isVisible());
    EXPECT_TRUE(view->widgetOf(form->Label66)->isVisible());

    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);  // the bottom end: 0.0 °C
    EXPECT_EQ(form->TrackBar1.position(), 1000);
    const qint64 down = msUntilReadout(QStringLiteral("0.0 °C"));
    EXPECT_GE(down, 0);
    EXPECT_LE(down, 2000);

    QTest::keyClick(slider, Qt::Key_Home);  // the top end: 100.0 °C
    EXPECT_EQ(form->TrackBar1.position(), 0);
    const qint64 up = msUntilReadout(QStringLiteral("100.0 °C"));
    EXPECT_GE(up, 0);
    EXPECT_LE(up, 2000);

    click(form->Button20);
    EXPECT_FALSE(slider->isVisible());
    EXPECT_FALSE(form->SimulationTimer.enabled());
}

TEST_F(SimulationView, TheTimerDialogBlocksTheMainWindowsInputButNotItsLooks) {
    qt::FormView dialogView(*form->Form2);
    ASSERT_TRUE(runUntil([&] { return readout() == QStringLiteral("21.0 °C"); }));
    click(form->BitBtn16);
    ASSERT_TRUE(runUntil([&] { return dialogView.window().isVisible(); }));
    EXPECT_FALSE(form->enabled());
    // The read-outs stay as they are; a click on "Settings speichern" reaches nothing.
    EXPECT_TRUE(view->widgetOf(form->Panel1)->isEnabled());
    QTest::mouseClick(view->widgetOf(form->Button17), Qt::LeftButton);
    QTest::keyClick(&view->window(), Qt::Key_Return);
    EXPECT_FALSE(std::filesystem::exists(dir / "Setup" / "settings.txt"));

    click(form->Form2->BitBtn2, &dialogView);  // "Abbrechen"
    ASSERT_TRUE(runUntil([&] { return form->enabled(); }, 2000));
    EXPECT_FALSE(dialogView.window().isVisible());
    QTest::mouseClick(view->widgetOf(form->Button17), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(dir / "Setup" / "settings.txt"));
}

}  // namespace
}  // namespace qv::controller::test
