// The floor for an idle controller: an empty Qt window with one 1-second timer that does the
// file work the controller must do each second: read the one-line temperature file under the
// share rule and rewrite the seven-line display file. Runs in an install folder's copy.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/exchange/exchange_files.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(977, 632);
    window.show();
    const std::string temperature = "Temperatur/log.txt";
    const std::string display = "Display/display.txt";
    qv::exchange::seedTemperatureFileIfMissing(temperature);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        try {
            const auto read = qv::exchange::readTemperatureFile(temperature);
            qv::exchange::DisplayState state;
            state.actual = read.lastLine.value_or("");
            state.target = "78.0";
            state.idle = true;
            qv::exchange::writeDisplayFile(display, state);
        } catch (const std::exception&) {
            // As the controller: a failed second is skipped.
        }
    });
    timer.start(1000);
    return QApplication::exec();
}
