// How long a reading takes from the Arduino back to the Arduino's display: Quelvarn and
// Tavrolink run as real processes in a copy of the install folder, a simulated Arduino on a
// pseudo-terminal sends 60 readings; for each we take the time from sending it to the first
// frame the bridge sent after the controller's display file held it. The bridge's frame in
// mode NTC10000 does not show the actual temperature, so "held it" is watched in the display
// file itself (read without a lock, so the programs are not disturbed). Prints median and
// worst; the target is a worst case under 1.4 s (the bridge's 200-ms tick and the
// controller's 1-s tick).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/process.h"
#include "tests/support/simulated_arduino.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const fs::path dir =
        fs::temp_directory_path() / ("qv_bridge_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(QV_INSTALL_DIR, dir, fs::copy_options::recursive);
    for (const char* f : {"Temperatur/log.txt", "Display/display.txt", "settings_usb.txt"})
        fs::remove(dir / f);
    const fs::path display = dir / "Display" / "display.txt";

    qv::testing::SimulatedArduino arduino;
    std::ofstream(dir / "settings_usb.txt", std::ios::binary)
        << arduino.slavePath() << "\r\nNTC10000\r\n"
        << (dir / "Temperatur" / "log.txt").string() << "\r\n"
        << display.string() << "\r\n";

    int failures = 0;
    std::vector<double> latencies;
    {
        const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
        qv::testing::Process quelvarn(dir / "Quelvarn", offscreen);
        if (!qv::testing::waitFor(10s, [&] { return fs::exists(display); })) {
            std::fprintf(stderr, "Quelvarn did not start\n");
            return 2;
        }
        qv::testing::Process tavrolink(dir / "Tavrolink", offscreen, {}, dir);
        if (!arduino.waitForFrame(
                0, [](const std::string&) { return true; }, 10s)) {
            std::fprintf(stderr, "Tavrolink did not start\n");
            return 2;
        }
        arduino.send("20.0\r");  // the first reading after the start is refused
        std::this_thread::sleep_for(500ms);

        for (int i = 1; i <= count; ++i) {
            char reading[16];
            std::snprintf(reading, sizeof reading, "%.1f", 20.0 + 0.1 * (i % 50));
            const auto sent = Clock::now();
            arduino.send(std::string(reading) + "\r");
            const std::string head = std::string(reading) + "\r\n";
            std::optional<Clock::time_point> held;
            while (Clock::now() - sent < 5s) {
                if (qv::testing::slurp(display).starts_with(head)) {
                    held = Clock::now();
                    break;
                }
                std::this_thread::sleep_for(1ms);
            }
            // The first frame sent after that: a frame goes out within a millisecond of the
            // bridge reading the file.
            std::optional<qv::testing::SimulatedArduino::Frame> frame;
            while (held && !frame && Clock::now() - *held < 5s) {
                for (const auto& f : arduino.frames())
                    if (f.arrived > *held + 1ms) {
                        frame = f;
                        break;
                    }
                std::this_thread::sleep_for(1ms);
            }
            if (!frame) {
                ++failures;
                std::fprintf(stderr, "reading %s did not come back\n", reading);
            } else {
                latencies.push_back(
                    std::chrono::duration<double, std::milli>(frame->arrived - sent).count());
            }
            // Readings every 1.37 s, so they meet the two programs' ticks at every phase.
            std::this_thread::sleep_until(sent + 1370ms);
        }
    }
    fs::remove_all(dir);
    if (latencies.empty()) return 2;
    std::sort(latencies.begin(), latencies.end());
    const double median = latencies[latencies.size() / 2];
    const double worst = latencies.back();
    std::printf(
        "bridge round trip over %zu readings: median %.0f ms, worst %.0f ms, best %.0f ms"
        " (target: worst under 1400 ms)%s\n",
        latencies.size(), median, worst, latencies.front(), failures ? ", some readings lost" : "");
    return worst < 1400 && failures == 0 ? 0 : 1;
}
