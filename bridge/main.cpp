// Program entry of the bridge: names the application, creates the window (whose creation runs
// the start-up) and runs the message loop until the window is closed.
#include <QApplication>

#include "bridge/form.h"
#include "platform/io/block_serial.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    qv::qt::QtScheduler scheduler;
    qv::qt::QtDialogs dialogs;
    qv::qt::QtPictureLoader pictures;
    qv::ui::Application app(scheduler, dialogs, pictures);
    app.setTitle(qv::bridge::kApplicationTitle);
    QApplication::setApplicationName(qv::bridge::kApplicationTitle);
    app.onTerminate = [] { QApplication::quit(); };

    // "settings_usb.txt" is looked up in the folder the bridge was started in.
    qv::bridge::TMainForm mainForm(app, "", [] { return qv::io::makePosixSerial(); });
    qv::qt::FormView view(mainForm);
    view.show();
    return QApplication::exec();
}
