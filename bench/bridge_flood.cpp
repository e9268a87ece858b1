// A run of bytes without a carriage return, then a reading: the bridge takes the run in (its
// message list's line under reception grows by each byte) and must keep its window and its
// frames going meanwhile. Quelvarn and Tavrolink run as real processes; a simulated Arduino
// sends 100 kB (or the size given, in kB) of text that is no number in pieces of 3 kB, each
// right after a frame, so that one receive tick takes in one piece; the next frame then ends
// that tick. Then it ends the line with a carriage return and sends a reading.
//
// Prints the longest and the mean tick over the pieces (the time between the frames less the
// 200-ms period; target: under 1 s, so that frames keep coming), the time from the reading
// to the next frame (target: under 1 s) and to the reading's line in the temperature file.
// Gives up after two minutes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "bench/bridge_run.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t total = (argc > 1 ? std::max(1, std::atoi(argv[1])) : 100) * 1024;
    constexpr std::size_t kPiece = 3 * 1024;
    constexpr double kPeriodMs = 200;
    constexpr auto kRunLimit = 120s;
    qv::bench::BridgeRun run("bridge_flood");
    qv::testing::SimulatedArduino& arduino = run.arduino;
    if (const auto error = run.start()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 2;
    }
    const auto hasLine = [&](const std::string& value) {
        return qv::testing::slurp(run.temperatureFile()).find(";" + value + "\r\n") !=
               std::string::npos;
    };
    arduino.send("20.0\r");  // the first reading after the start is refused
    std::this_thread::sleep_for(500ms);
    arduino.send("20.1\r");
    if (!qv::testing::waitFor(5s, [&] { return hasLine("20.1"); })) {
        std::fprintf(stderr, "the bridge takes no readings\n");
        return 2;
    }

    const auto started = Clock::now();
    auto frame = run.frameAfter(Clock::now(), 5s);
    double worstMs = 0, sumMs = 0;
    std::size_t sent = 0, pieces = 0;
    while (frame && sent < total && Clock::now() - started < kRunLimit) {
        const std::size_t n = std::min(kPiece, total - sent);
        arduino.send(std::string(n, 'x'));
        sent += n;
        const auto next = run.frameAfter(frame->arrived, kRunLimit);
        if (!next) break;
        const double tickMs = std::max(0.0, msBetween(frame->arrived, next->arrived) - kPeriodMs);
        worstMs = std::max(worstMs, tickMs);
        sumMs += tickMs;
        ++pieces;
        frame = next;
    }
    if (!frame || sent < total) {
        std::printf(
            "bridge flood: only %zu of %zu kB taken in within %lld s; longest tick %.0f ms\n",
            sent / 1024, total / 1024, static_cast<long long>(kRunLimit.count()), worstMs);
        return 1;
    }
    const auto runTaken = frame->arrived;
    arduino.send("\r20.2\r");
    const auto readingSent = Clock::now();
    const auto afterReading = run.frameAfter(readingSent, 10s);
    const bool written = qv::testing::waitFor(10s, [&] { return hasLine("20.2"); });
    const auto readingWritten = Clock::now();
    std::printf(
        "bridge flood: %zu kB without CR in %zu pieces taken in within %.1f s; ticks: "
        "longest %.0f ms (target: under 1000 ms), mean %.0f ms\n",
        total / 1024, pieces, msBetween(started, runTaken) / 1000, worstMs,
        sumMs / static_cast<double>(std::max<std::size_t>(pieces, 1)));
    if (!afterReading || !written) {
        std::printf("bridge flood: %s\n",
                    !afterReading ? "no frame after the reading" : "the reading was not written");
        return 1;
    }
    const double toFrame = msBetween(readingSent, afterReading->arrived);
    std::printf(
        "bridge flood: next frame %.0f ms after the reading (target: under 1000 ms), "
        "reading in the temperature file after %.0f ms\n",
        toFrame, msBetween(readingSent, readingWritten));
    return toFrame < 1000 && worstMs < 1000 ? 0 : 1;
}
