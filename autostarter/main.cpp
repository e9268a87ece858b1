// Program entry of the auto-starter: creates the window (whose creation loads the settings)
// and runs the message loop until the window is closed. No title of its own is set, so boxes
// carry the program's name, as the platform's default.
#include <QApplication>
#include <QFileInfo>

#include "autostarter/dorventa.h"
#include "platform/io/shell.h"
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
    app.setTitle(QFileInfo(QCoreApplication::applicationFilePath()).baseName().toStdString());
    app.onTerminate = [] { QApplication::quit(); };

    const auto shell = qv::io::makePosixShell();
    // "Dorventa.txt" is looked up in the folder the program was started in.
    qv::autostarter::TForm1 form1(app, "", *shell);
    qv::qt::FormView view(form1);
    view.show();
    return QApplication::exec();
}
