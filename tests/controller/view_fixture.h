#pragma once
// The controller's real window on Qt's event loop and timers: a fresh install folder, the
// window created (which runs its start-up) and shown through the Qt view, with recording
// stand-ins for the hardware that cannot exist here.
//
// The tests differ in the boxes (real Qt boxes for those that answer them on screen, scripted
// ones for those that only need them out of the way) and in whether the window must also hold
// the keyboard focus (for tests that type into it).
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/quelvarn.h"
#include "platform/io/block_serial.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/testing/install_copy.h"
#include "platform/testing/recording_hardware.h"

namespace qv::controller::test {

enum class WindowFocus { Shown, Active };

template <class Dialogs, WindowFocus focus = WindowFocus::Shown>
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.setTitle("Quelvarn");
        form = std::make_unique<TForm1>(
            app, install.path("Quelvarn"),
            Hardware{lpt, ftdi, shell, [] { return io::makePosixSerial(); }});
        view = std::make_unique<qt::FormView>(*form);
        view->show();
        if constexpr (focus == WindowFocus::Active) {
            view->window().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view->window()));
        }
    }
    void TearDown() override {
        view.reset();
        form.reset();
    }

    // The folder is named after the test, so a failed run's folder can be told apart.
    static std::string installTag() {
        const auto* const test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(test->test_suite_name()) + "_" + test->name();
    }

    qv::testing::InstallCopy install{installTag()};
    const std::filesystem::path dir = install.dir();
    qt::QtScheduler scheduler;
    Dialogs dialogs;
    qt::QtPictureLoader pictures;
    ui::Application app{scheduler, dialogs, pictures};
    qv::testing::RecordingParallelPort lpt;
    qv::testing::RecordingFtdi ftdi;
    qv::testing::RecordingShell shell;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<qt::FormView> view;
};

}  // namespace qv::controller::test
