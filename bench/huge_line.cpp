// A faulty sensor program leaves one huge line without a line end in the temperature file.
// Quelvarn runs as a real process (offscreen) in a copy of the install folder; its tick reads
// the line, which does not convert, and raises the error box. While the box is up a sensor
// appends a good reading, as the bridge appends it (right after the huge line). Prints the
// time from that append until the display file holds the reading (target: under 2 s), the
// controller's peak memory, and how long it takes to end on SIGTERM with the box still up. Once
// with a line of digits, once with a line of letters.
//
//   build/bench/qv_bench_huge_line [megabytes]   (default 20)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/exchange/exchange_files.h"
#include "platform/testing/process.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The process's peak resident memory in MB, from /proc.
double peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

std::string displayLine1(const fs::path& display) {
    const std::string text = qv::testing::slurp(display);
    return text.substr(0, text.find('\r'));
}

struct Run {
    std::optional<double> nextReading;  // ms from the append to the display file
    double peak = 0;                    // MB
    std::optional<double> ended;        // ms from SIGTERM to the end
};

Run run(const fs::path& dir, std::size_t bytes, char filler) {
    const fs::path temperature = dir / "Temperatur" / "log.txt";
    const fs::path display = dir / "Display" / "display.txt";
    fs::remove(temperature);
    fs::remove(display);
    Run result;
    qv::testing::Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    if (!qv::testing::waitFor(10s, [&] { return displayLine1(display) == "21.0"; })) {
        std::fprintf(stderr, "Quelvarn did not start\n");
        return result;
    }
    {
        std::ofstream out(temperature, std::ios::binary | std::ios::app);
        out << std::string(bytes, filler);
    }
    // Three ticks: the line is read and its error box is up.
    std::this_thread::sleep_for(3s);
    const auto appended = Clock::now();
    while (true) {
        try {
            qv::exchange::appendTemperatureLine(temperature.string(), "21.12.2026 10:09:30;23.4");
            break;
        } catch (const qv::EInOutError&) {
            std::this_thread::sleep_for(1ms);  // the controller is reading it
        }
    }
    while (msSince(appended) < 60'000) {
        if (displayLine1(display) == "23.4") {
            result.nextReading = msSince(appended);
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    result.peak = peakMegabytes(quelvarn.pid());
    const auto signalled = Clock::now();
    quelvarn.signal(SIGTERM);
    if (quelvarn.exitCode(60s)) result.ended = msSince(signalled);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const fs::path dir = fs::temp_directory_path() / ("qv_huge_line_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(QV_INSTALL_DIR, dir, fs::copy_options::recursive);
    bool met = true;
    for (const auto& [filler, name] : {std::pair{'7', "digits"}, std::pair{'x', "letters"}}) {
        const Run r = run(dir, megabytes << 20, filler);
        const auto ms = [](const std::optional<double>& v) {
            return v ? std::to_string(static_cast<long>(*v)) + " ms" : std::string("never");
        };
        std::printf(
            "%zu MB line of %s: next good reading in the display file after %s (target: under "
            "2000 ms), peak memory %.0f MB, SIGTERM answered after %s\n",
            megabytes, name, ms(r.nextReading).c_str(), r.peak, ms(r.ended).c_str());
        met = met && r.nextReading && *r.nextReading < 2000;
    }
    fs::remove_all(dir);
    return met ? 0 : 1;
}
