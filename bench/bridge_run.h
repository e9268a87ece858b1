#pragma once
// Quelvarn and Tavrolink as real processes (offscreen) in a copy of the install folder, with a
// simulated Arduino on a pseudo-terminal on the bridge's port, for the bridge benchmarks.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/process.h"
#include "tests/support/simulated_arduino.h"

namespace qv::bench {

class BridgeRun {
public:
    using Clock = std::chrono::steady_clock;

    explicit BridgeRun(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("qv_" + tag + "_" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(dir_);
        fs::copy(QV_INSTALL_DIR, dir_, fs::copy_options::recursive);
        for (const char* f : {"Temperatur/log.txt", "Display/display.txt", "settings_usb.txt"})
            fs::remove(dir_ / f);
        std::ofstream(dir_ / "settings_usb.txt", std::ios::binary)
            << arduino.slavePath() << "\r\nNTC10000\r\n"
            << temperatureFile().string() << "\r\n"
            << displayFile().string() << "\r\n";
    }
    ~BridgeRun() {
        tavrolink_.reset();
        quelvarn_.reset();
        std::filesystem::remove_all(dir_);
    }
    BridgeRun(const BridgeRun&) = delete;
    BridgeRun& operator=(const BridgeRun&) = delete;

    // Starts the controller, then the bridge, and waits for the bridge's first frame; the
    // error when one of them does not come up.
    std::optional<std::string> start() {
        using namespace std::chrono_literals;
        const std::vector<std::string> offscreen{"QT_QPA_PLATFORM=offscreen"};
        quelvarn_ = std::make_unique<qv::testing::Process>(dir_ / "Quelvarn", offscreen);
        if (!qv::testing::waitFor(10s, [&] { return std::filesystem::exists(displayFile()); }))
            return "Quelvarn did not start";
        tavrolink_ = std::make_unique<qv::testing::Process>(dir_ / "Tavrolink", offscreen,
                                                            std::vector<std::string>{}, dir_);
        if (!arduino.waitForFrame(
                0, [](const std::string&) { return true; }, 10s))
            return "Tavrolink did not start";
        return std::nullopt;
    }

    std::filesystem::path temperatureFile() const { return dir_ / "Temperatur" / "log.txt"; }
    std::filesystem::path displayFile() const { return dir_ / "Display" / "display.txt"; }

    // The first frame that arrived after `t`, waiting up to `limit` for it.
    std::optional<qv::testing::SimulatedArduino::Frame> frameAfter(
        Clock::time_point t, std::chrono::milliseconds limit) const {
        const auto end = Clock::now() + limit;
        do {
            for (const auto& f : arduino.frames())
                if (f.arrived > t) return f;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (Clock::now() < end);
        return std::nullopt;
    }

    qv::testing::SimulatedArduino arduino;

private:
    std::filesystem::path dir_;
    std::unique_ptr<qv::testing::Process> quelvarn_;
    std::unique_ptr<qv::testing::Process> tavrolink_;
};

}  // namespace qv::bench
