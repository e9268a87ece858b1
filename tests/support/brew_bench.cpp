/*
 * Runs a controller window and a simulated kettle against each other on one virtual clock. An
 * install folder is laid out first, then the constructor builds the window and the kettle on it.
 * From there run advances the clock step by step: the kettle asks the window for its heater
 * output, and its readings go to the temperature file in the install folder. After a step, sample
 * can take a snapshot of both sides.
 */
#include "tests/support/brew_bench.h"

#include "platform/io/block_serial.h"
#include "platform/testing/install_copy.h"
#include "platform/text/rules.h"

namespace fs = std::filesystem;

namespace qv::testing {

void BrewBench::prepareInstallFolder(const fs::path& dir) {
    prepareInstallFolder(dir, InstallCopy::built() / "Graphics",
                         InstallCopy::delivered() / "setup" / "setup.txt");
}

void BrewBench::prepareInstallFolder(const fs::path& dir, const fs::path& graphics,
                                     const fs::path& setupFile) {
    // Deletes whatever dir held, so it must be a folder the caller can lose. The subfolders come
    // next because copy_file needs Setup to exist; Graphics is missing from the list since the
    // recursive copy creates it.
    fs::remove_all(dir);
    for (const char* sub : {"Temperatur", "Display", "Setup", "Rezepte", "log", "Digitemp", "Help"})
        fs::create_directories(dir / sub);
    fs::copy(graphics, dir / "Graphics", fs::copy_options::recursive);
    fs::copy_file(setupFile, dir / "Setup" / "setup.txt");
}

fs::path BrewBench::ramFolder() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

// Does not lay out installDir itself; prepareInstallFolder has to do that beforehand.
BrewBench::BrewBench(const fs::path& installDir, KettleParameters kettle, LocalDateTime start,
                     std::uint32_t readingInterval)
    : clock_(start) {
    app_.setTitle("Quelvarn");
    // The start-up replaces what the file holds with its seed line; the kettle's readings
    // follow from the first second on.
    const fs::path temperatureFile = installDir / "Temperatur" / "log.txt";
    form_ = std::make_unique<controller::TForm1>(
        app_, (installDir / "Quelvarn").string(),
        controller::Hardware{lpt_, ftdi_, shell_, [] { return io::makePosixSerial(); }});
    form_->setVisible(true);
    // Made after the window because the heater callback dereferences form_.
    kettle_ = std::make_unique<VirtualKettle>(
        clock_, temperatureFile,
        [this] { return form_->outputs[controller::OutputId::Heater].value != 0; }, kettle,
        readingInterval);
    kettle_->keepSamples = false;
}

BrewBench::~BrewBench() {
    // The kettle goes first, as its heater callback reads the window.
    kettle_.reset();
    form_.reset();
}

void BrewBench::setRests(const std::vector<BrewRest>& rests) {
    controller::TForm1& f = *form_;
    // The loop runs over the table's rows, so rests beyond the last row are ignored. A row without
    // a rest is only unticked; its other fields keep their contents.
    for (std::size_t k = 0; k < f.rows().size(); ++k) {
        const controller::TForm1::RestRow& row = f.rows()[k];
        const bool used = k < rests.size();
        row.enable->setChecked(used);
        if (!used) continue;
        const BrewRest& r = rests[k];
        row.target->setText(std::to_string(r.target));
        row.duration->setText(std::to_string(r.minutes));
        row.stirrer->setChecked(r.stirrer);
        row.stirrerOn->setText(std::to_string(r.stirrerOn));
        row.stirrerOff->setText(std::to_string(r.stirrerOff));
        row.brewerCall->setChecked(r.brewerCall);
        row.callText->setText(r.callText);
        if (!r.name.empty()) row.name->setText(r.name);
    }
}

void BrewBench::pressStart() {
    form_->BitBtn1.userClick();
}

BrewSample BrewBench::sample() const {
    const controller::TForm1& f = *form_;
    BrewSample s;
    s.ms = clock_.elapsed();
    s.mash = kettle_->model().mash();
    s.actual = static_cast<double>(f.ActualTemperature);
    s.target = static_cast<double>(f.TargetTemperature);
    s.heater = f.outputs[controller::OutputId::Heater].value != 0;
    s.stirrer = f.outputs[controller::OutputId::Stirrer].value != 0;
    s.alarm = f.outputs[controller::OutputId::Alarm].value != 0;
    s.currentRest = f.CurrentRest;
    // CurrentRest counts from 1 and the rows from 0, so rest 1 reads rows()[0]. Outside 1 to 10
    // remaining stays -1, which also stands for a field that holds no integer.
    if (s.currentRest >= 1 && s.currentRest <= 10)
        s.remaining = text::tryStrToInt(
                          f.rows()[static_cast<std::size_t>(s.currentRest - 1)].remaining->text())
                          .value_or(-1);
    s.callPending = f.BrewerCallPending != 0;
    s.running = f.ProcessRunning != 0;
    s.idle = f.ProcessIdle != 0;
    s.paused = f.ProcessPaused != 0;
    return s;
}

bool BrewBench::run(std::uint64_t ms, const std::function<bool()>& until, std::uint32_t stepMs) {
    for (std::uint64_t passed = 0; passed < ms;) {
        // The last step is shortened to end exactly at ms: 250 ms in steps of 100 pass as 100, 100
        // and 50. stepMs must be above 0, or passed would never grow.
        const std::uint64_t step = std::min<std::uint64_t>(stepMs, ms - passed);
        clock_.advance(step);
        passed += step;
        // Sampled before the condition is tested, so that the step which fulfils it is recorded
        // too.
        if (recording) samples_.push_back(sample());
        if (until && until()) return true;
    }
    // Reached when the time is used up, which counts as success only if there was no condition to
    // wait for.
    return !until;
}

}  // namespace qv::testing
