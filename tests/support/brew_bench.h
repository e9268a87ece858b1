#pragma once
// A controller brewing against the kettle model on virtual time: an install folder of its
// own, scripted boxes, a recording parallel port (the default setup's back end), the kettle
// reading the heater output and writing the temperature text file as a sensor would. It
// records what the brewer would see once per step, for the whole-brew tests, the benchmark
// and the sample log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/quelvarn.h"
#include "platform/qt/qt_picture_loader.h"
#include "platform/testing/recording_hardware.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/virtual_scheduler.h"
#include "tests/support/kettle_model.h"

namespace qv::testing {

struct BrewRest {
    int target = 0;  // °C
    int minutes = 0;
    bool stirrer = false;
    int stirrerOn = 0, stirrerOff = 0;  // s
    bool brewerCall = false;
    std::string callText;
    std::string name;  // empty: the window's "Rast k"
};

// One look at the window and the kettle.
struct BrewSample {
    std::uint64_t ms = 0;  // virtual time since the bench was made
    double mash = 0;       // the kettle's true temperature
    double actual = 0;     // what the controller read
    double target = 0;
    bool heater = false, stirrer = false, alarm = false;
    int currentRest = 0;
    int remaining = -1;  // the current rest's remaining minutes; -1 without a current rest
    bool callPending = false;
    bool running = false, idle = false, paused = false;
};

class BrewBench {
public:
    // Lays out an install folder in `dir` (emptied first) from the built one's pictures and
    // the delivered setup file. Whole brews rewrite the display file every second: a RAM
    // disk (ramFolder()) keeps a disk's flushes out of what they measure.
    static void prepareInstallFolder(const std::filesystem::path& dir);
    // The same from the given pictures folder and setup file.
    static void prepareInstallFolder(const std::filesystem::path& dir,
                                     const std::filesystem::path& graphics,
                                     const std::filesystem::path& setupFile);
    static std::filesystem::path ramFolder();

    BrewBench(const std::filesystem::path& installDir, KettleParameters kettle = {},
              LocalDateTime start = {2026, 12, 21, 9, 0, 0, 0},
              std::uint32_t readingInterval = 1000);
    ~BrewBench();

    controller::TForm1& form() { return *form_; }
    VirtualScheduler& clock() { return clock_; }
    ScriptedDialogs& dialogs() { return dialogs_; }
    VirtualKettle& kettle() { return *kettle_; }

    // Fills the rest table, rows 1.. in order; the other rows are not enabled.
    void setRests(const std::vector<BrewRest>& rests);
    // The brewer presses Start.
    void pressStart();

    // Lets up to `ms` pass in steps of `stepMs`, sampling after each step while
    // `recording`; ends early once `until` holds. Returns whether `until` held (true when
    // none was given). May be called from inside a box's wait.
    bool run(std::uint64_t ms, const std::function<bool()>& until = {}, std::uint32_t stepMs = 100);
    bool recording = true;
    const std::vector<BrewSample>& samples() const { return samples_; }
    BrewSample sample() const;

private:
    VirtualScheduler clock_;
    ScriptedDialogs dialogs_;
    qt::QtPictureLoader pictures_;
    ui::Application app_{clock_, dialogs_, pictures_};
    RecordingParallelPort lpt_;
    RecordingFtdi ftdi_;
    RecordingShell shell_;
    std::unique_ptr<controller::TForm1> form_;
    std::unique_ptr<VirtualKettle> kettle_;
    std::vector<BrewSample> samples_;
};

}  // namespace qv::testing
