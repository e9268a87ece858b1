// A short brew of the real program in BATCH mode on a virtual X display, clicked as a brewer
// would, against the kettle model running as a process of its own: recording scripts show
// what the heater did, the display file shows what the controller read and switched.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

std::vector<std::string> displayLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

class BrewProcess : public InstallCopyTest {
protected:
    fs::path display() const { return dir / "Display" / "display.txt"; }
    fs::path temperature() const { return dir / "Temperatur" / "log.txt"; }
    std::string line(std::size_t n) const {
        const auto lines = displayLines(display());
        return n < lines.size() ? lines[n] : "";
    }
    std::unique_ptr<Process> kettle(double start) {
        return std::make_unique<Process>(
            QV_TEST_KETTLE, std::vector<std::string>{},
            std::vector<std::string>{display().string(), temperature().string(),
                                     std::to_string(start), "8", "500"});
    }
    // The kettle and the controller end before the folder and the X server go.
    void TearDown() override {
        sensor.reset();
        quelvarn.reset();
        InstallCopyTest::TearDown();
    }
    // The controller with `rests` ticked, on its own X display, its batch scripts recorded,
    // the kettle at 20 degrees: Start clicked and the brew running.
    void startBrew(const std::vector<Rest>& rests) {
        ASSERT_TRUE(x.up()) << "no Xvfb";
        recordBatchRuns();
        writeStartSettings(dir / "Setup" / "settings.txt", rests);
        quelvarn = std::make_unique<Process>(
            dir / "Quelvarn", std::vector<std::string>{x.env(), "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(quelvarn->started());
        ASSERT_TRUE(waitFor(5s, [&] { return fs::exists(display()); }));
        ASSERT_TRUE(waitFor(5s, [&] { return !(window = x.window("Quelvarn V01.40")).empty(); }));
        sensor = kettle(20.0);
        ASSERT_TRUE(waitFor(3s, [&] { return line(0) == "20.0"; })) << line(0);
        x.click(window, 30, 127);  // Start
        ASSERT_TRUE(waitFor(3s, [&] { return line(6) == "aktiv"; })) << line(6);
    }
    XDisplay x;
    std::unique_ptr<Process> quelvarn;
    std::string window;
    std::unique_ptr<Process> sensor;

    // Stops the kettle and writes readings of our own; the display file must follow each
    // within two seconds, whatever box is up.
    void readingsGoOn(std::unique_ptr<Process>& k, const char* first, const char* second) {
        k.reset();
        for (const char* reading : {first, second}) {
            std::ofstream(temperature(), std::ios::binary | std::ios::app)
                << "21-12-2026 10:00:00;" << reading << "\r\n";
            EXPECT_TRUE(waitFor(2500ms, [&] { return line(0) == reading; }))
                << "display shows " << line(0) << ", not " << reading;
        }
    }
};

TEST_F(BrewProcess, BatchBrewOfTwoOneMinuteRestsWithABrewerCallStopsByItself) {
    // Three degrees apart, so that the second rest's heat-up is not held back by the
    // hysteresis below it after a first rest that overshot.
    ASSERT_NO_FATAL_FAILURE(
        startBrew({{22, 1, true, 1, 1, true, "Malz zugeben"}, {25, 1, false, 1, 1, false, ""}}));
    EXPECT_EQ(line(1), "22.0");

    // Rest 1 heats, holds a minute and calls the brewer.
    std::string call;
    ASSERT_TRUE(waitFor(150s, [&] { return !(call = x.window("Informationen")).empty(); }))
        << "no brewer call; display " << line(0) << " / " << line(1);
    const std::size_t runsAtCall = batchRuns().size();
    // Under the call the stirrer pair cycles and the alarm with it, the readings go on.
    bool stirrerOn = false, stirrerOff = false, alarmOn = false;
    waitFor(4s, [&] {
        (line(3) == "1" ? stirrerOn : stirrerOff) = true;
        alarmOn = alarmOn || line(5) == "1";
        return false;
    });
    EXPECT_TRUE(stirrerOn && stirrerOff);
    EXPECT_TRUE(alarmOn);
    readingsGoOn(sensor, "22.3", "21.9");
    sensor = kettle(21.9);
    EXPECT_FALSE(x.window("Informationen").empty()) << "the call closed by itself";
    const std::vector<std::string> upToNow = batchRuns();
    const std::vector<std::string> callRuns(upToNow.begin() + static_cast<long>(runsAtCall),
                                            upToNow.end());
    EXPECT_NE(std::find(callRuns.begin(), callRuns.end(), "Ruehrwerk-Ein"), callRuns.end());

    x.key(call, "Return");  // OK
    ASSERT_TRUE(waitFor(3s, [&] { return x.window("Informationen").empty(); }));
    const std::size_t runsAfterCall = batchRuns().size();
    EXPECT_TRUE(waitFor(3s, [&] { return line(1) == "25.0"; })) << line(1);

    // Rest 2, then the automatic stop: its message waits for OK with the heater and the
    // stirrer off, while the display file still says "aktiv" and the readings go on.
    std::string stopMessage;
    ASSERT_TRUE(waitFor(150s, [&] { return !(stopMessage = x.window("Informationen")).empty(); }))
        << "no automatic stop; display " << line(0) << " / " << line(1);
    std::this_thread::sleep_for(1500ms);  // the stop's scripts have run
    EXPECT_EQ(line(2), "0");
    EXPECT_EQ(line(3), "0");
    EXPECT_EQ(line(6), "aktiv");
    readingsGoOn(sensor, "25.4", "24.1");
    const std::vector<std::string> all = batchRuns();
    x.key(stopMessage, "Return");
    EXPECT_TRUE(waitFor(3s, [&] { return line(6) == "inaktiv"; })) << line(6);
    EXPECT_TRUE(quelvarn->running());

    // The heater's scripts, in order: off at the start-up, then on and off in turn; on before
    // each rest's reach; off at the end.
    std::vector<std::string> heater;
    std::size_t onAfterCall = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].starts_with("Heizung")) continue;
        heater.push_back(all[i]);
        if (i >= runsAfterCall && all[i] == "Heizung-Ein") ++onAfterCall;
    }
    ASSERT_GE(heater.size(), 4u);
    EXPECT_EQ(heater.front(), "Heizung-Aus");
    EXPECT_EQ(heater.back(), "Heizung-Aus");
    for (std::size_t i = 1; i < heater.size(); ++i)
        EXPECT_NE(heater[i], heater[i - 1]) << "twice in a row at " << i;
    EXPECT_NE(std::find(all.begin(), all.begin() + static_cast<long>(runsAtCall), "Heizung-Ein"),
              all.begin() + static_cast<long>(runsAtCall));
    EXPECT_GE(onAfterCall, 1u);  // heated again for rest 2
}

// A resume at the target enters the heating control's state before the heater's on-switch
// can fire: the heater stays off, resume after resume.
TEST_F(BrewProcess, BatchResumeAtTheTargetLeavesTheHeaterOff) {
    ASSERT_NO_FATAL_FAILURE(startBrew({{22, 30, false, 1, 1, false, ""}}));
    ASSERT_TRUE(waitFor(150s, [&] { return std::stod("0" + line(0)) >= 22.0; })) << line(0);
    // The mash holds above its target from now on: the heating control finds it reached.
    sensor.reset();
    std::ofstream(temperature(), std::ios::binary | std::ios::app)
        << "21-12-2026 10:00:00;22.4\r\n";
    ASSERT_TRUE(waitFor(5s, [&] { return line(0) == "22.4" && line(2) == "0"; }))
        << line(0) << " heater " << line(2);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        x.click(window, 78, 127);  // Pause
        ASSERT_TRUE(waitFor(3s, [&] { return line(6) == "pausiert"; })) << line(6);
        std::this_thread::sleep_for(1s);
        const std::size_t before = batchRuns().size();
        x.click(window, 30, 127);  // Start: resume
        ASSERT_TRUE(waitFor(3s, [&] { return line(6) == "aktiv"; })) << line(6);
        bool heaterShown = false;
        waitFor(3s, [&] {
            heaterShown = heaterShown || line(2) == "1";
            return false;
        });
        std::this_thread::sleep_for(500ms);  // a script started in those 3 s has written
        const std::vector<std::string> runs = batchRuns();
        const std::vector<std::string> since(runs.begin() + static_cast<long>(before), runs.end());
        EXPECT_EQ(std::count(since.begin(), since.end(), "Heizung-Ein"), 0);
        EXPECT_FALSE(heaterShown);
    }
    EXPECT_TRUE(quelvarn->running());
}

}  // namespace
}  // namespace qv::e2e
