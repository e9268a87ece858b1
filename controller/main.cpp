// Program entry of the controller: names the application, creates the main window (whose
// creation runs the start-up) and the hidden timer-start dialog, and runs the message loop.
#include <QApplication>
#include <cstdio>
#include <exception>

#include "controller/quelvarn.h"
#include "controller/timer_form.h"
#include "platform/io/block_serial.h"
#include "platform/io/ftdi.h"
#include "platform/io/parallel_port.h"
#include "platform/io/shell.h"
#include "platform/qt/end_signals.h"
#include "platform/qt/exit_guard.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_scheduler.h"

// Caught here so that the window is destroyed on the way out, which switches its outputs off.
int main(int argc, char** argv) try {
    QApplication qtApp(argc, argv);
    qv::qt::QtScheduler scheduler;
    qv::qt::QtDialogs dialogs;
    qv::qt::QtPictureLoader pictures;
    qv::ui::Application app(scheduler, dialogs, pictures);
    app.setTitle("Quelvarn");
    qv::qt::QtPrinter printer;
    dialogs.setPrinter(&printer);
    app.setPrinter(&printer);
    QApplication::setApplicationName("Quelvarn");
    // exit, not quit: quit would send every window a close event, and the main window's close
    // query would ask again.
    app.onTerminate = [] { QCoreApplication::exit(0); };
    // A shutdown, a logout, Ctrl-C or Ctrl-\ ends the program the way the confirmed close
    // does, whenever it comes. One during the start-up (under its error box, say) ends the
    // program as soon as the start-up is through: nothing is switched on until then.
    qv::controller::TForm1* mainWindow = nullptr;
    const qv::qt::EndSignals endSignals([&](int) {
        if (mainWindow)
            mainWindow->switchOffAndEnd();
        else
            app.terminate();
    });

    const auto parallelPort = qv::io::makeLinuxParallelPort();
    const auto ftdi = qv::io::makeLibFtdi();
    const auto shell = qv::io::makePosixShell();
    const qv::controller::Hardware hardware{*parallelPort, *ftdi, *shell,
                                            [] { return qv::io::makePosixSerial(); }};

    // Only the program's own path is taken from the command line: its folder is the install folder.
    qv::controller::TForm1 form1(app, QCoreApplication::applicationFilePath().toStdString(),
                                 hardware);
    // Ended by a signal during the start-up.
    if (app.terminated()) return 0;
    mainWindow = &form1;
    // The ways out that skip the window's end: Qt's X11 layer calls exit() when the X server
    // goes away, an exception that nobody catches, a fatal Qt message. The window may be gone
    // with the display then, so only the hardware is written.
    const qv::qt::ExitGuard exitGuard([&form1] { form1.switchHardwareOff(); });
    qv::qt::FormView view(form1);
    // The timer-start dialog is its own window, shown and hidden by the program.
    qv::qt::FormView view2(*form1.Form2);
    view.show();
    // The window's end switches off what a handler may have left on, on every way out that
    // unwinds main.
    return QApplication::exec();
} catch (const std::exception& e) {
    std::fprintf(stderr, "Quelvarn: %s\n", e.what());
    return 1;
}
