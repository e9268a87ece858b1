// The settings tab in the real view: what the brewer does to a widget, by keys or through an
// accessibility client, lands in the controls and the setup file.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>

#include "controller/quelvarn.h"
#include "platform/io/files.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/testing/install_copy.h"
#include "platform/testing/recording_hardware.h"
#include "platform/testing/scripted_dialogs.h"
#include "tests/platform/qt/test_support.h"

namespace fs = std::filesystem;
using qv::qt::testing::runUntil;

namespace qv::controller::test {
namespace {

// A test owns an install copy, the application with its Qt services, a form on recording hardware
// and the real view over that form. Member order matters: app is built from scheduler, dialogs and
// pictures, so they stand before it and, destroyed in reverse order, outlive it.
class SettingsView : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the copy's name, so the tests of this fixture ask for
        // differently named copies.
        install.emplace(std::string("SettingsView_") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = install->dir();
        app.setTitle("Quelvarn");
        form = std::make_unique<TForm1>(
            app, (dir / "Quelvarn").string(),
            Hardware{lpt, ftdi, shell, [] { return io::makePosixSerial(); }});
        view = std::make_unique<qt::FormView>(*form);
        view->show();
        view->window().activateWindow();
        // Keyboard focus needs an active window, so the test ends here if the window does not
        // become active in time.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view->window()));
        form->PageControl1.setActivePage(&form->TabSheet4);  // Einstellungen
    }
    void TearDown() override {
        // The view was built on the form, so it goes first. The folder goes last, after the
        // objects that work in it.
        view.reset();
        form.reset();
        install.reset();
    }
    // A line of the setup file, counted from 1.
    std::string setupLine(std::size_t n) const {
        std::ifstream in(dir / "Setup" / "setup.txt", std::ios::binary);
        const auto lines = io::splitLines(std::string(std::istreambuf_iterator<char>(in), {}));
        // For n = 0 the unsigned subtraction wraps to the largest value, so the result is an empty
        // string, as for a number past the last line.
        return n - 1 < lines.size() ? lines[n - 1] : "";
    }

    std::optional<qv::testing::InstallCopy> install;
    fs::path dir;
    qt::QtScheduler scheduler;
    qv::testing::ScriptedDialogs dialogs;
    qt::QtPictureLoader pictures;
    ui::Application app{scheduler, dialogs, pictures};
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<qt::FormView> view;
};

TEST_F(SettingsView, ArrowKeysStepTheAlarmBitFromTheValueShown) {
    auto* const combo = qobject_cast<QComboBox*>(view->widgetOf(form->ComboBox12));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(form->ComboBox12.text(), "128");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // the last bit: nothing below it
    EXPECT_EQ(form->ComboBox12.text(), "128");
    EXPECT_EQ(form->LptAlarmBit, 128);
    EXPECT_EQ(setupLine(7), "LPT-Alarm;128");
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(form->ComboBox12.text(), "64");
    EXPECT_EQ(form->LptAlarmBit, 64);
    EXPECT_EQ(setupLine(7), "LPT-Alarm;64");
}

TEST_F(SettingsView, AnAccessibilityToggleChecksTheBoxAndTheSetupFile) {
    auto* const box = qobject_cast<QCheckBox*>(view->widgetOf(form->CheckBox38));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(setupLine(38), "Autostart Digitemp.bat;0");
    QAccessibleInterface* const iface = QAccessible::queryAccessibleInterface(box);
    // Qt can return a null interface for an object, so both pointers are tested before the action.
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The wait is for the form's control; the widget and the file are read after it.
    EXPECT_TRUE(runUntil([&] { return form->CheckBox38.checked(); }));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(setupLine(38), "Autostart Digitemp.bat;1");
}

}  // namespace
}  // namespace qv::controller::test
