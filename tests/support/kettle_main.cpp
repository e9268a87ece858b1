// qv_kettle: the kettle model as a process beside a running controller. It reads the heater
// line of the display file and appends the sensor's readings to the temperature text file.
//   qv_kettle DISPLAY_FILE TEMPERATURE_FILE [START_C] [SPEED] [INTERVAL_MS]
// SPEED runs the physics that many times faster than the wall clock.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "tests/support/kettle_model.h"

namespace {

qv::LocalDateTime wallNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s DISPLAY_FILE TEMPERATURE_FILE [START_C] [SPEED] [INTERVAL_MS]\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path display = argv[1], temperature = argv[2];
    qv::testing::KettleParameters p;
    if (argc > 3) p.startTemperature = std::atof(argv[3]);
    const double speed = argc > 4 ? std::atof(argv[4]) : 1.0;
    const int interval = argc > 5 ? std::atoi(argv[5]) : 500;
    if (!(speed > 0) || interval <= 0) return 2;
    qv::testing::KettleModel kettle(p);
    bool heater = false;
    for (;;) {
        if (const auto on = qv::testing::heaterFromDisplayFile(display)) heater = *on;
        kettle.step(interval / 1000.0 * speed, heater);
        qv::testing::appendReading(temperature,
                                   qv::testing::temperatureLine(wallNow(), kettle.sensor()));
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
}
