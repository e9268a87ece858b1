// Renders the auto-starter's window to PNG for review: the real window definition, without a
// settings file, on the offscreen platform. Nothing is started: its shell only records.
#include <QApplication>
#include <iostream>

#include "autostarter/dorventa.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/render.h"
#include "platform/testing/recording_hardware.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: autostarter_screens <output png>\n";
        return 2;
    }
    QApplication qtApp(argc, argv);
    qv::qt::QtScheduler scheduler;
    qv::qt::QtDialogs dialogs;
    qv::qt::QtPictureLoader pictures;
    qv::ui::Application app(scheduler, dialogs, pictures);
    qv::testing::RecordingShell shell;
    // A working folder without "Dorventa.txt": the window definition's values.
    qv::autostarter::TForm1 form(app, "/nonexistent/", shell);
    qv::qt::FormView view(form);
    view.show();
    return qv::qt::renderToPng(view, argv[1], {.caption = true}) ? 0 : 1;
}
