// How long a reading takes from the Arduino back to the Arduino's display: Quelvarn and
// Tavrolink run as real processes in a copy of the install folder, a simulated Arduino on a
// pseudo-terminal sends 60 readings; for each we take the time from sending it to the first
// frame the bridge sent after the controller's display file held it. The bridge's frame in
// mode NTC10000 does not show the actual temperature, so "held it" is watched in the display
// file itself (read without a lock, so the programs are not disturbed). Prints median and
// worst; the target is a worst case under 1.4 s (the bridge's 200-ms tick and the
// controller's 1-s tick).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bridge_run.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    qv::bench::BridgeRun run("bridge_bench");
    qv::testing::SimulatedArduino& arduino = run.arduino;
    const auto display = run.displayFile();

    if (const auto error = run.start()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    int failures = 0;
    std::vector<double> latencies;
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
        if (held) frame = run.frameAfter(*held + 1ms, 5s);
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
