// Quelvarn and Tavrolink as real processes in one install folder, with a simulated Arduino
// on a pseudo-terminal: a reading goes Arduino -> bridge -> temperature file -> controller
// -> display file -> bridge -> frame back to the Arduino.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/testing/process.h"
#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"
#include "tests/support/simulated_arduino.h"

using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

class BridgeProcess : public InstallCopyTest {
protected:
    void writeSettings(const std::string& mode) const {
        std::ofstream(dir / "settings_usb.txt", std::ios::binary)
            << arduino.slavePath() << "\r\n"
            << mode << "\r\n"
            << (dir / "Temperatur" / "log.txt").string() << "\r\n"
            << (dir / "Display" / "display.txt").string() << "\r\n";
    }
    void startBoth(const std::string& mode = "NTC10000") {
        writeSettings(mode);
        quelvarn.emplace(dir / "Quelvarn", std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"});
        ASSERT_TRUE(quelvarn->started());
        ASSERT_TRUE(waitFor(5s, [&] { return std::filesystem::exists(display()); }));
        tavrolink.emplace(dir / "Tavrolink", std::vector<std::string>{"QT_QPA_PLATFORM=offscreen"},
                          std::vector<std::string>{}, dir);
        ASSERT_TRUE(tavrolink->started());
        // The bridge is up once its first frame arrives.
        ASSERT_TRUE(arduino.waitForFrame(
            0, [](const std::string&) { return true; }, 10s));
    }
    // Sends a reading and waits until the controller's display file holds it.
    bool reachesTheController(const std::string& reading) {
        arduino.send(reading + "\r");
        return waitFor(5s, [&] { return slurp(display()).starts_with(reading + "\r\n"); });
    }
    // Waits for a frame, among those arriving from now on, that holds `part`.
    std::optional<std::string> frameWith(const std::string& part) {
        const auto frame = arduino.waitForFrame(
            arduino.frameCount(), [&](const std::string& f) { return f.find(part) != f.npos; }, 5s);
        if (!frame) return std::nullopt;
        return frame->text;
    }
    // Whether the bridge still holds the Arduino's port open.
    bool holdsThePort() const {
        const auto fds = std::filesystem::path("/proc") / std::to_string(tavrolink->pid()) / "fd";
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error))
            if (std::filesystem::read_symlink(fd, error) == arduino.slavePath()) return true;
        return false;
    }
    std::filesystem::path display() const { return dir / "Display" / "display.txt"; }
    std::filesystem::path temperature() const { return dir / "Temperatur" / "log.txt"; }

    testing::SimulatedArduino arduino;
    std::optional<testing::Process> quelvarn;
    std::optional<testing::Process> tavrolink;
};

TEST_F(BridgeProcess, AReadingReachesTheControllerAndTheFramesComeBack) {
    startBoth();
    // The first reading after the bridge's start is measured from 0 and refused; the next
    // one, measured from it, goes through.
    arduino.send("21.5\r");
    EXPECT_TRUE(reachesTheController("21.6")) << slurp(display());
    EXPECT_TRUE(slurp(temperature()).ends_with(";21.6\r\n")) << slurp(temperature());
    // An idle controller, a fresh display file, mode NTC10000.
    EXPECT_EQ(frameWith("C"), "ChrpaxtNK--.----.-c");
    EXPECT_TRUE(reachesTheController("22.0"));
    EXPECT_TRUE(quelvarn->running());
    EXPECT_TRUE(tavrolink->running());
}

// In mode Display the Arduino only shows: the reading comes from a sensor program, and the
// frame carries it back.
TEST_F(BridgeProcess, InModeDisplayTheFrameCarriesTheControllersReading) {
    startBoth("Display");
    {
        std::ofstream(temperature(), std::ios::binary | std::ios::app)
            << "21.12.2026 10:00:00;63.5\r\n";
    }
    EXPECT_EQ(frameWith("k63.5"), "ChrpaxtdK--.-k63.5c");
    arduino.send("21.5\r");  // not read in this mode
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(slurp(display()).starts_with("63.5\r\n"));
}

// A sketch that hangs stops reading. The line to it is full at once here (a pty holds some
// 20 KB, which the frames fill in a few minutes): the frames are lost, but each reading is
// still written within its second, and the port stays open for the frames that follow once the
// Arduino reads again.
TEST_F(BridgeProcess, AnArduinoThatStopsReadingStillHasItsReadingsWrittenOnTime) {
    startBoth();
    arduino.send("21.5\r");
    ASSERT_TRUE(reachesTheController("21.6"));
    ASSERT_GT(arduino.stopReading(), 1000u);
    auto next = std::chrono::steady_clock::now();
    for (int i = 1; i <= 30; ++i) {
        const std::string reading = "2" + std::to_string(1 + i / 10) + "." + std::to_string(i % 10);
        arduino.send(reading + "\r");
        ASSERT_TRUE(
            waitFor(1500ms, [&] { return slurp(temperature()).ends_with(";" + reading + "\r\n"); }))
            << reading << ": " << slurp(temperature());
        next += 1s;
        std::this_thread::sleep_until(next);
    }
    EXPECT_TRUE(holdsThePort());
    EXPECT_TRUE(tavrolink->running());

    arduino.resumeReading();
    EXPECT_EQ(frameWith("C"), "ChrpaxtNK--.----.-c");
}

// Takes two minutes: the watchdog looks once a minute.
TEST_F(BridgeProcess, AStoppedControllerMakesTheFrameStaleAndStopsTheReadings) {
    startBoth();
    arduino.send("21.5\r");
    ASSERT_TRUE(reachesTheController("21.6"));
    quelvarn.reset();
    const auto stopped = std::chrono::steady_clock::now();
    const auto stale = arduino.waitForFrame(
        arduino.frameCount(), [](const std::string& f) { return f.size() > 6 && f[6] == 'T'; },
        130s);
    ASSERT_TRUE(stale.has_value());
    const auto after = stale->arrived - stopped;
    EXPECT_GT(after, 59s);
    EXPECT_LT(after, 121s);

    const std::string before = slurp(temperature());
    arduino.send("21.7\r");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(slurp(temperature()), before);
    EXPECT_TRUE(tavrolink->running());
}

}  // namespace
}  // namespace qv::e2e
