#pragma once
// A controller ready to brew: rests typed into the rest table, the sensor's reading written
// into the temperature text file, the process buttons pressed as the brewer presses them.
#include <string>

#include "platform/text/rules.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {

struct Rest {
    int target = 20;
    std::string duration = "60";
    bool stirrer = false;
    int stirrerOn = 60;
    int stirrerOff = 60;
    bool call = false;
};

class BrewTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        beforeStart();
        start();
        sensor(20);
        clock.advance(1000);
    }
    // Runs before the window is created (setup file changes).
    virtual void beforeStart() {}
    // Rest k (1 … 10) enabled with these values.
    void rest(int k, const Rest& r) {
        const auto& row = form->rows()[static_cast<std::size_t>(k - 1)];
        row.enable->setChecked(true);
        row.target->setText(std::to_string(r.target));
        row.duration->setText(r.duration);
        row.stirrer->setChecked(r.stirrer);
        row.stirrerOn->setText(std::to_string(r.stirrerOn));
        row.stirrerOff->setText(std::to_string(r.stirrerOff));
        row.brewerCall->setChecked(r.call);
    }
    // The sensor's reading; the controller takes it at its next temperature tick.
    void sensor(long double t) {
        write("Temperatur/log.txt", "a;" + text::formatFixed(t, 1) + "\r\n");
    }
    void press(ui::BitBtn& button) { ASSERT_TRUE(button.userClick()) << button.name(); }
    std::string remaining(int k) const {
        return form->rows()[static_cast<std::size_t>(k - 1)].remaining->text();
    }
    int progress(int k) const {
        return form->rows()[static_cast<std::size_t>(k - 1)].progress->progress();
    }
    bool running() const {
        return form->ProcessRunning == 1 && form->ProcessIdle == 0 && form->ProcessPaused == 0;
    }
    bool idle() const {
        return form->ProcessIdle == 1 && form->ProcessRunning == 0 && form->ProcessPaused == 0;
    }
    bool paused() const {
        return form->ProcessPaused == 1 && form->ProcessIdle == 0 && form->ProcessRunning == 0;
    }
    bool stirrerOn() const { return form->outputs[OutputId::Stirrer].value != 0; }
    bool heaterOn() const { return form->outputs[OutputId::Heater].value != 0; }
    std::size_t stopMessages() const {
        std::size_t n = 0;
        for (const auto& b : dialogs.shown())
            if (b.text == "Brauvorgang wurde beendet \r- mit OK fortsetzen!") ++n;
        return n;
    }
    // Lets time pass until the process step has woken and handled a reach of the target:
    // the heating control enters Reached at a tick, the step follows a second later.
    void advanceUntil(const std::function<bool()>& done, std::uint64_t limitMs) {
        for (std::uint64_t t = 0; t < limitMs && !done(); t += 100) clock.advance(100);
        ASSERT_TRUE(done()) << "not within " << limitMs << " ms";
    }
};

}  // namespace qv::controller::test
