#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"

using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

class QuelvarnProcess : public InstallCopyTest {};

TEST_F(QuelvarnProcess, StartsIdleReadsTheTemperatureFileAndKeepsItsSetup) {
    const std::string setup = slurp(dir / "Setup" / "setup.txt");
    ASSERT_FALSE(setup.empty());
    // A reading left from an earlier run is discarded by the start.
    { std::ofstream(dir / "Temperatur" / "log.txt", std::ios::binary) << "x;50.0\r\n"; }
    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    const std::string idle = "21.0\r\n78.0\r\n0\r\n0\r\n0\r\n0\r\ninaktiv\r\n";
    EXPECT_TRUE(waitFor(2s, [&] { return slurp(dir / "Display" / "display.txt") == idle; }))
        << slurp(dir / "Display" / "display.txt");
    EXPECT_EQ(slurp(dir / "Temperatur" / "log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    {
        std::ofstream(dir / "Temperatur" / "log.txt", std::ios::binary | std::ios::app)
            << "21-12-2026 10:00:00;63.5\r\n";
    }
    EXPECT_TRUE(waitFor(2s, [&] {
        return slurp(dir / "Display" / "display.txt").starts_with("63.5\r\n78.0\r\n");
    })) << slurp(dir / "Display" / "display.txt");
    EXPECT_TRUE(quelvarn.running());
    EXPECT_EQ(slurp(dir / "Setup" / "setup.txt"), setup);
}

// A line that does not convert opens the error box from inside the temperature tick; the
// tick goes on reading under that box, so a good line written while it is still up reaches
// the display file.
TEST_F(QuelvarnProcess, ReadsOnWhileTheErrorBoxOfABadLineIsUp) {
    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    const auto display = dir / "Display" / "display.txt";
    const auto temperature = dir / "Temperatur" / "log.txt";
    ASSERT_TRUE(waitFor(3s, [&] { return slurp(display).starts_with("21.0\r\n"); }));
    { std::ofstream(temperature, std::ios::binary | std::ios::app) << "x;56,5\r\n"; }
    std::this_thread::sleep_for(1500ms);  // a tick has met the line and its box is up
    EXPECT_TRUE(slurp(display).starts_with("21.0\r\n")) << slurp(display);
    {
        std::ofstream(temperature, std::ios::binary | std::ios::app)
            << "21-12-2026 10:00:01;63.5\r\n";
    }
    EXPECT_TRUE(waitFor(2s, [&] { return slurp(display).starts_with("63.5\r\n"); }))
        << slurp(display);
    EXPECT_TRUE(quelvarn.running());
}

// A sensor program that keeps the temperature file open and appends, as a shell loop with
// ">>" does: after the controller's 100-line cut its next reading still reaches the display.
TEST_F(QuelvarnProcess, FollowsAWriterThatKeepsItsFileOpenAcrossTheCut) {
    const auto display = dir / "Display" / "display.txt";
    const auto temperature = dir / "Temperatur" / "log.txt";
    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    ASSERT_TRUE(waitFor(3s, [&] { return slurp(display).starts_with("21.0\r\n"); }));
    const auto go = dir / "go";
    const std::string script = "exec >>'" + temperature.string() +
                               "'; i=0; while [ $i -lt 150 ]; do printf 'x;40.0\\r\\n'; "
                               "i=$((i+1)); done; while [ ! -e '" +
                               go.string() +
                               "' ]; do sleep 0.05; done; printf 'x;77.7\\r\\n'; sleep 30";
    Process sensor("/bin/sh", {}, {"-c", script});
    ASSERT_TRUE(sensor.started());
    // The controller cuts the file to its last line.
    ASSERT_TRUE(waitFor(3s, [&] { return slurp(temperature) == "x;40.0\r\n"; }))
        << slurp(temperature).size();
    { std::ofstream(go) << ""; }
    EXPECT_TRUE(waitFor(2s, [&] { return slurp(display).starts_with("77.7\r\n"); }))
        << slurp(display);
    EXPECT_EQ(slurp(temperature), "x;40.0\r\nx;77.7\r\n");
}

}  // namespace
}  // namespace qv::e2e
