// Renders the bridge's window to PNG for review: the real window definition and start-up in
// a temporary working folder, talking to a simulated Arduino that sends a few readings.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "bridge/form.h"
#include "platform/io/block_serial.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/render.h"
#include "tests/support/simulated_arduino.h"

namespace fs = std::filesystem;

namespace {

// Waits in a nested event loop, so timers and window events keep being served in the meantime; a
// plain sleep would hold them up. The timer ends just this inner loop.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tavrolink_screens <output folder>\n";
        return 2;
    }
    QApplication qtApp(argc, argv);
    const fs::path work =
        fs::temp_directory_path() / ("qv_bridge_screens_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the start-up finds just
    // the files written below.
    fs::remove_all(work);
    fs::create_directories(work / "Temperatur");
    fs::create_directories(work / "Display");
    const fs::path out = argv[1];
    fs::create_directories(out);

    qv::testing::SimulatedArduino arduino;
    // The simulated port's path goes in first, so the Arduino has to exist by now. The temporary
    // stream closes at the semicolon, which puts the whole file on disk before the form is built.
    std::ofstream(work / "settings_usb.txt", std::ios::binary)
        << arduino.slavePath() << "\r\nNTC10000\r\n"
        << (work / "Temperatur" / "log.txt").string() << "\r\n"
        << (work / "Display" / "display.txt").string() << "\r\n";
    std::ofstream(work / "Display" / "display.txt", std::ios::binary)
        << "21.5\r\n78.0\r\n1\r\n1\r\n0\r\n0\r\naktiv\r\n";

    qv::qt::QtScheduler scheduler;
    qv::qt::QtDialogs dialogs;
    qv::qt::QtPictureLoader pictures;
    qv::ui::Application app(scheduler, dialogs, pictures);
    app.setTitle(qv::bridge::kApplicationTitle);
    qv::bridge::TMainForm form(app, work.string(), [] { return qv::io::makePosixSerial(); });
    qv::qt::FormView view(form);
    view.show();
    // One reading has a decimal comma, the others a point. Each ends in CR LF and gets 400 ms of
    // event handling before the next.
    for (const char* reading : {"21.3", "21.4", "21.4", "21,5", "21.5"}) {
        arduino.send(std::string(reading) + "\r\n");
        wait(400);
    }
    arduino.send("21.");  // a line under reception
    wait(400);
    // The result is kept so that the working folder is removed after a failed rendering too.
    const bool ok = qv::qt::renderToPng(view, (out / "tavrolink.png").string(), {.caption = true});
    fs::remove_all(work);
    return ok ? 0 : 1;
}
