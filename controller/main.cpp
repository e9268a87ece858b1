// Program entry of the controller: names the application, creates the main window (whose
// creation runs the start-up) and the hidden timer-start dialog, and runs the message loop.
#include <QApplication>

#include "controller/quelvarn.h"
#include "controller/timer_form.h"
#include "platform/io/block_serial.h"
#include "platform/io/ftdi.h"
#include "platform/io/parallel_port.h"
#include "platform/io/shell.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_scheduler.h"

int main(int argc, char** argv) {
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
    app.onTerminate = [] { QApplication::quit(); };

    const auto parallelPort = qv::io::makeLinuxParallelPort();
    const auto ftdi = qv::io::makeLibFtdi();
    const auto shell = qv::io::makePosixShell();
    const qv::controller::Hardware hardware{*parallelPort, *ftdi, *shell,
                                            [] { return qv::io::makePosixSerial(); }};

    // Only the program's own path is taken from the command line: its folder is the install folder.
    qv::controller::TForm1 form1(app, QCoreApplication::applicationFilePath().toStdString(),
                                 hardware);
    qv::qt::FormView view(form1);
    // The timer-start dialog is its own window, shown and hidden by the program.
    qv::qt::FormView view2(*form1.Form2);
    view.show();
    if (app.terminated()) return 0;
    return QApplication::exec();
}
