// Start and resume, Stop, Pause, the minute buttons and the jumps, on virtual time with the
// buttons pressed as the brewer presses them.
#include <filesystem>

#include "platform/io/files.h"
#include "tests/controller/brew_fixture.h"

namespace qv::controller::test {
namespace {

// Compares the end of the path, so the install directory does not matter; an image without a
// picture counts as not showing it.
bool shows(const ui::Image& image, const std::string& picture) {
    return image.picture() && image.picture()->source.ends_with("Graphics\\" + picture);
}

// Adds to the brew fixture the views these tests share: the state in the display file, the set of
// controls a brew locks, and a shortcut into a running hold.
class StartStop : public BrewTest {
protected:
    void SetUp() override {
        BrewTest::SetUp();
        // A logged brew puts each line on the disk: slow over hours of virtual time, so the
        // tests about the log switch it on themselves.
        form->CheckBox32.setChecked(false);
    }
    std::string displayState() const {
        // The state is the seventh line. A shorter file gives an empty string, so the test fails
        // on a comparison instead of reading past the end.
        const auto lines = io::splitLines(read("Display/display.txt"));
        return lines.size() > 6 ? lines[6] : "";
    }
    // The controls that a running brew locks.
    std::vector<ui::Control*> locked() const {
        // Seven controls per rest row and eight single ones. A control that a brew is to lock
        // belongs in this list, since both the locked and the unlocked checks run over it.
        std::vector<ui::Control*> v;
        for (const auto& r : form->rows())
            v.insert(v.end(), {r.target, r.duration, r.stirrerOn, r.stirrerOff, r.enable,
                               r.brewerCall, r.stirrer});
        v.insert(v.end(), {&form->CheckBox32, &form->Button8, &form->Button9, &form->Button11,
                           &form->BitBtn8, &form->BitBtn9, &form->BitBtn12, &form->Button20});
        return v;
    }
    void expectLocked(bool isLocked) const {
        for (const ui::Control* c : locked()) EXPECT_EQ(c->enabled(), !isLocked) << c->name();
        // The settings page is locked by hiding its tab, not by disabling it, so it is checked
        // apart from the list.
        EXPECT_EQ(form->TabSheet4.tabVisible(), !isLocked);
    }
    // Rest 1 of `minutes` at 62 °C with the mash already there: the hold starts with Start.
    void holdingRest(const std::string& minutes, bool stirrer = false) {
        // The reading is set and given a second to arrive before Start; otherwise the rest would
        // begin with a heat-up and the hold would start later.
        sensor(62);
        clock.advance(1000);
        rest(1, {62, minutes, stirrer, 30, 60});
        press(form->BitBtn1);
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(form->RestReached[0], 1);
    }
};

// ---------------------------------------------------------------------------------------
// Start

TEST_F(StartStop, StartWithNoRestEnabledDoesNothing) {
    form->Button29Click();  // the text view, which a start would leave
    press(form->BitBtn1);
    EXPECT_TRUE(idle());
    // Button30 belongs to the text view and Button29 to the value view, so a visible Button30
    // means the view was not changed.
    EXPECT_TRUE(form->Button30.visible());
    for (const ui::Timer* t : {&form->Timer2, &form->TimerHSet, &form->GesUpdateTimer,
                               &form->LogTimer, &form->TimerHEin, &form->TimerHAus})
        EXPECT_FALSE(t->enabled()) << t->name();
    // The field still has its text from before the press; a start would have written the minutes
    // of the rests.
    EXPECT_EQ(remaining(1), "60");
    EXPECT_TRUE(form->BitBtn16.enabled());
}

TEST_F(StartStop, FreshStartPreparesTheBrewAndLocksTheTable) {
    form->CheckBox32.setChecked(true);  // "Log schreiben"
    rest(1, {62, "40"});
    rest(2, {72, "20"});
    form->Button29Click();
    clock.advance(500);  // 10:00:01.500 on the virtual clock
    press(form->BitBtn1);
    EXPECT_TRUE(running());
    EXPECT_EQ(remaining(1), "40");
    EXPECT_EQ(remaining(2), "20");
    for (int k = 3; k <= 10; ++k) {
        const auto& row = form->rows()[k - 1];
        // Rows that take no part get a 0 as well as being hidden, so that they add nothing to a
        // sum over all rows.
        EXPECT_EQ(row.remaining->text(), "0") << k;
        EXPECT_FALSE(row.remaining->visible()) << k;
        EXPECT_FALSE(row.remainingLabel->visible()) << k;
        EXPECT_FALSE(row.progress->visible()) << k;
    }
    EXPECT_TRUE(form->rows()[1].remaining->visible());
    EXPECT_TRUE(form->TimerHSet.enabled());
    EXPECT_TRUE(form->GesUpdateTimer.enabled());
    EXPECT_EQ(form->TimerHEin.interval(), 1000u);
    EXPECT_EQ(form->TimerHAus.interval(), 1000u);
    EXPECT_EQ(form->CurrentRest, 1) << "the first step has run";
    EXPECT_EQ(form->StartTemperature, 20);
    EXPECT_FALSE(form->BitBtn16.enabled());
    EXPECT_TRUE(form->BitBtn1.enabled()) << "it resumes and stays usable";
    EXPECT_TRUE(form->Button29.visible()) << "the value view";
    expectLocked(true);
    EXPECT_TRUE(form->Button10.enabled()) << "the pump stays usable";
    EXPECT_TRUE(form->Button18.enabled());
    EXPECT_TRUE(form->Button23.enabled());
    EXPECT_TRUE(shows(form->Image5, "Automatik-aktiv.bmp"));
    EXPECT_TRUE(form->LogTimer.enabled());
    // The name is made of day, month, year, hour, minute and second of the start. The half second
    // is cut off: 10:00:01.500 gives 100001.
    EXPECT_EQ(form->LogFileName, form->InstallDir + "log\\log_21122026100001.log");
    EXPECT_TRUE(std::filesystem::exists(dir / "log" / "log_21122026100001.log"));
    // The display file is written on a timer, so the new state needs up to a second to appear in
    // it.
    clock.advance(1000);
    EXPECT_EQ(displayState(), "aktiv");
}

TEST_F(StartStop, OnlyZeroDurationRestsStillStart) {
    rest(1, {62, "0"});
    rest(3, {70, "00"});
    press(form->BitBtn1);
    EXPECT_TRUE(running());
    // At least one of the two must run, or nothing would ever carry the brew on to its end.
    EXPECT_TRUE(form->Timer2.enabled() || form->TimerHSet.enabled());
    EXPECT_EQ(stopMessages(), 0u);
}

TEST_F(StartStop, ManualOutputsKeepTheirValuesUntilTheBrewSwitchesThem) {
    // Buttons 9 and 11 are worked from the manual view, so it is opened first and left again
    // before the start.
    press(form->BitBtn10);                    // the manual view
    ASSERT_TRUE(form->Button9.userClick());   // heater by hand
    ASSERT_TRUE(form->Button11.userClick());  // alarm by hand
    ASSERT_TRUE(heaterOn());
    press(form->BitBtn11);
    rest(1, {62, "10"});
    press(form->BitBtn1);
    // Start resets the pictures but not the outputs, so picture and output may disagree until the
    // brew switches the output itself.
    EXPECT_TRUE(shows(form->Image2, "Feuer-aus.bmp"));
    EXPECT_TRUE(shows(form->Image6, "Alarm-aus.bmp"));
    EXPECT_NE(form->outputs[OutputId::Alarm].value, 0) << "the alarm stays on";
    EXPECT_FALSE(form->Button11.enabled());
    clock.advance(1000);
    EXPECT_TRUE(heaterOn()) << "the heating control heats at 20 °C";
    EXPECT_NE(form->outputs[OutputId::Alarm].value, 0);
}

TEST_F(StartStop, StartWhileRunningStopsABrewWhoseRestsHaveEnded) {
    holdingRest("1");
    // Both timers are put out of order on purpose, to show that a press during a brew sets them
    // right again.
    form->TimerHEin.setInterval(900);
    form->GesUpdateTimer.setEnabled(false);
    press(form->BitBtn1);
    EXPECT_TRUE(running());
    EXPECT_EQ(form->TimerHEin.interval(), 1000u);
    EXPECT_TRUE(form->GesUpdateTimer.enabled());
    EXPECT_EQ(remaining(1), "1") << "no fresh start";
    // The hold began with the first press. It ends after these 60 s only if the second press has
    // not restarted it.
    clock.advance(60000);
    ASSERT_EQ(remaining(1), "0");
    // After the last rest, before the automatic stop: the press stops the brew.
    form->Timer2.setEnabled(false);
    press(form->BitBtn1);
    EXPECT_TRUE(idle());
    EXPECT_EQ(stopMessages(), 1u);
}

// ---------------------------------------------------------------------------------------
// A Start that fails

TEST_F(StartStop, FailedStartLeavesNothingOn) {
    // Start can fail before the first step or inside it. In both cases all that it had switched on
    // or opened by then must be taken back, with one error box and no stop message.
    struct Case {
        const char* what;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"no log folder", [this] { std::filesystem::remove_all(dir / "log"); }},
        {"a target that is no number, in the first step", [this] { form->Edit1.setText("x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.reset();
        dialogs.clear();
        // The first case removes this folder, so it is made again before each new form.
        std::filesystem::create_directories(dir / "log");
        start();
        sensor(20);
        clock.advance(1000);
        rest(1, {62, "40", true});
        c.breakIt();
        // SetUp() switched the log off on the earlier form; the new one has it on again, and
        // without it the missing folder would not make Start fail.
        ASSERT_TRUE(form->CheckBox32.checked());
        press(form->BitBtn1);
        EXPECT_EQ(errorBoxes(), 1u);
        EXPECT_TRUE(idle());
        for (const ui::Timer* t :
             {&form->TimerHSet, &form->Timer2, &form->LogTimer, &form->TimerHEin, &form->TimerHAus,
              &form->TimerREin, &form->TimerRAus})
            EXPECT_FALSE(t->enabled()) << t->name();
        EXPECT_FALSE(form->LogFile);
        EXPECT_TRUE(form->BitBtn16.enabled());
        expectLocked(false);
        // A timer left running would switch the heater or the stirrer within these seconds, as the
        // mash at 20 °C is far below the target.
        clock.advance(5000);
        EXPECT_FALSE(heaterOn());
        EXPECT_FALSE(stirrerOn());
        EXPECT_EQ(stopMessages(), 0u);
    }
}

TEST_F(StartStop, FailedResumeStaysPaused) {
    holdingRest("30", true);
    clock.advance(5000);
    press(form->BitBtn2);
    ASSERT_TRUE(paused());
    // The flags and the start tick are what the next resume works from, so a failed one must leave
    // both unchanged.
    const auto flags = form->PausedTimerFlags;
    const auto restStart = form->RestStartTick;
    form->Edit21.setText("x");  // the sum of the remaining minutes fails
    press(form->BitBtn1);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_TRUE(paused());
    EXPECT_EQ(form->PausedTimerFlags, flags);
    EXPECT_EQ(form->RestStartTick, restStart);
    EXPECT_FALSE(form->TimerHSet.enabled());
    clock.advance(5000);
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(stirrerOn());
    // With the text mended the same press succeeds, which shows that the failed attempt used up
    // nothing.
    form->Edit21.setText("25");
    press(form->BitBtn1);
    EXPECT_TRUE(running());
    EXPECT_TRUE(stirrerOn());
}

// ---------------------------------------------------------------------------------------
// Stop

TEST_F(StartStop, StopWhileIdleSwitchesOffWithoutMessage) {
    press(form->BitBtn10);
    ASSERT_TRUE(form->Button9.userClick());
    ASSERT_TRUE(form->Button8.userClick());
    ASSERT_TRUE(heaterOn() && stirrerOn());
    press(form->BitBtn11);
    // Stop must also undo what is not part of a brew: the waiting timed start, and the Start and
    // Pause buttons disabled here.
    form->TimerTimer.setEnabled(true);  // an armed timed start
    form->BitBtn1.setEnabled(false);
    form->BitBtn2.setEnabled(false);
    lpt.clear();
    press(form->BitBtn3);
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(stirrerOn());
    ASSERT_FALSE(lpt.writes().empty());
    // The mask 3 picks the two lowest bits of the last value written; both must be 0.
    EXPECT_EQ(lpt.writes().back().value & 3, 0) << "written to the port";
    EXPECT_EQ(form->Button9.caption(), "Heizung Aus") << "the manual captions stay";
    EXPECT_EQ(form->Button8.caption(), "Rührwerk Aus");
    EXPECT_FALSE(form->TimerTimer.enabled());
    EXPECT_TRUE(form->BitBtn1.enabled());
    EXPECT_TRUE(form->BitBtn2.enabled());
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(idle());
}

TEST_F(StartStop, StopOfARunningBrewWaitsForTheMessageWhileTheTimersGoOn) {
    form->CheckBox32.setChecked(true);  // "Log schreiben"
    rest(1, {62, "40", true, 30, 60});
    rest(2, {72, "20"});
    press(form->BitBtn1);
    clock.advance(3000);
    ASSERT_TRUE(heaterOn());
    // The log name is a Windows path, so the part after its last backslash is joined to the folder
    // with a slash for path().
    const std::string log = "log/" + form->LogFileName.substr(form->LogFileName.rfind('\\') + 1);
    bool checkedWhileUp = false;
    // The function runs while the message box is open, and advancing the clock inside it lets the
    // timers fire under the box. Whatever Stop does before the message is visible here, whatever
    // it does after is not yet.
    dialogs.answer(0, [&] {
        EXPECT_FALSE(heaterOn());
        EXPECT_FALSE(stirrerOn());
        for (const ui::Timer* t :
             {&form->Timer2, &form->TimerHEin, &form->TimerHAus, &form->TimerHSet, &form->TimerREin,
              &form->TimerRAus, &form->LogTimer})
            EXPECT_FALSE(t->enabled()) << t->name();
        EXPECT_FALSE(form->LogFile) << "closed before the message";
        EXPECT_NO_THROW(io::readAllLines(path(log)));
        sensor(30);
        clock.advance(5000);
        EXPECT_EQ(form->ActualTemperature, 30) << "the temperature is still read";
        EXPECT_EQ(displayState(), "aktiv") << "the state changes only after the message";
        // The overall times go on until the message is answered; this timer is stopped with the
        // change of state.
        EXPECT_TRUE(form->GesUpdateTimer.enabled());
        EXPECT_FALSE(heaterOn());
        checkedWhileUp = true;
    });
    press(form->BitBtn3);
    // Had no box appeared, the checks inside the answer would have been skipped without a failure;
    // the flag proves that they ran.
    ASSERT_TRUE(checkedWhileUp);
    ASSERT_EQ(stopMessages(), 1u);
    const auto& box = dialogs.shown().back();
    EXPECT_EQ(box.kind, ui::MessageKind::Information);
    EXPECT_EQ(box.title, "Informationen");
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(box.topLeft, (ui::Point{form->left() + 350, form->top() + 250}));
    EXPECT_TRUE(idle());
    EXPECT_EQ(form->CurrentRest, 0);
    EXPECT_FALSE(form->GesUpdateTimer.enabled());
    expectLocked(false);
    EXPECT_FALSE(form->Button18.enabled());
    EXPECT_FALSE(form->Button23.enabled());
    // Stop shows the rows that Start had hidden and takes the marks of the rests off again.
    for (const auto& r : form->rows()) {
        EXPECT_TRUE(r.remaining->visible());
        EXPECT_EQ(r.enable->color(), ui::colors::kBtnFace);
    }
    EXPECT_TRUE(shows(form->Image5, "Automatik-inaktiv.bmp"));
    EXPECT_EQ(form->Panel4.caption(), "62.0 °C") << "the target stays";
    EXPECT_EQ(remaining(1), "40");
    clock.advance(1000);
    EXPECT_EQ(displayState(), "inaktiv");
}

TEST_F(StartStop, StopWhilePausedShowsTheMessageAndClosesTheLog) {
    form->CheckBox32.setChecked(true);  // "Log schreiben"
    holdingRest("30");
    press(form->BitBtn2);
    ASSERT_TRUE(paused());
    // Pausing leaves the log open, so Stop has to close it from this state too.
    ASSERT_TRUE(form->LogFile);
    press(form->BitBtn3);
    EXPECT_EQ(stopMessages(), 1u);
    EXPECT_FALSE(form->LogFile);
    EXPECT_TRUE(idle());
}

TEST_F(StartStop, StopBeforeADueBrewerCallStillShowsTheCallWithoutText) {
    form->Edit63.setText("Jod-Probe");
    holdingRest("1");
    // holdingRest() enters a rest without a brewer call, so the call is switched on afterwards,
    // while the hold runs.
    form->CheckBox11.setChecked(true);
    clock.advance(59000);
    ASSERT_EQ(form->BrewerCallPending, 0);
    // The step that ends the rest runs last in its second; Stop comes before the call's check.
    form->MessageTimer.setEnabled(false);
    clock.advance(1000);
    ASSERT_EQ(form->BrewerCallPending, 1);
    press(form->BitBtn3);
    form->MessageTimer.setEnabled(true);
    clock.advance(1000);
    const auto texts = dialogs.texts();
    // Stop does not clear the pending call: the first box is the stop message, the second the
    // call, shown once the timer runs again.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Brauvorgang wurde beendet \r- mit OK fortsetzen!");
    EXPECT_EQ(texts[1].find("Jod-Probe"), std::string::npos);
    EXPECT_EQ(form->BrewerCallPending, 0);
}

// ---------------------------------------------------------------------------------------
// Pause and resume

TEST_F(StartStop, PauseHoldsTheClockAndResumeGoesOn) {
    form->CheckBox32.setChecked(true);  // "Log schreiben"
    holdingRest("30");                  // no stirring in this rest
    clock.advance(5 * 60000);
    // 30 minutes less the 5 held so far.
    ASSERT_EQ(remaining(1), "25");
    ASSERT_TRUE(form->Timer2.enabled());
    press(form->BitBtn2);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(stirrerOn());
    for (const ui::Timer* t : {&form->Timer2, &form->TimerHSet, &form->TimerHEin, &form->TimerHAus,
                               &form->TimerREin, &form->TimerRAus})
        EXPECT_FALSE(t->enabled()) << t->name();
    // Pause remembers in five flags what the resume needs, and the resume clears them. The second
    // Pause press below must not overwrite them, as the timers are off by then.
    EXPECT_EQ(form->PausedTimerFlags, (std::array<std::uint8_t, 5>{1, 0, 1, 1, 0}));
    EXPECT_TRUE(form->LogTimer.enabled()) << "the log goes on";
    EXPECT_TRUE(form->GesUpdateTimer.enabled());
    EXPECT_TRUE(shows(form->Image5, "Automatik-pause.bmp"));
    expectLocked(true);
    // Pause and the jumps do nothing while paused; the display file says so.
    press(form->BitBtn2);
    press(form->BitBtn5);
    press(form->BitBtn4);
    EXPECT_TRUE(paused());
    // Ten minutes pass in the pause. Were they counted as hold, 15 would be left instead of 25.
    clock.advance(10 * 60000);
    EXPECT_EQ(remaining(1), "25");
    EXPECT_EQ(displayState(), "pausiert");

    press(form->BitBtn1);
    EXPECT_TRUE(running());
    EXPECT_EQ(form->PausedTimerFlags, (std::array<std::uint8_t, 5>{}));
    EXPECT_TRUE(stirrerOn()) << "switched on at every resume";
    EXPECT_TRUE(form->TimerHEin.enabled());
    EXPECT_EQ(form->TimerHEin.interval(), 1000u);
    EXPECT_TRUE(form->TimerHSet.enabled());
    EXPECT_EQ(remaining(1), "25");
    clock.advance(60000);
    EXPECT_EQ(remaining(1), "24") << "the clock went on from where it stood";
    // The held time adds up to 5 + 1 + 24 = 30 minutes, the full rest without the pause.
    clock.advance(24 * 60000);
    EXPECT_EQ(remaining(1), "0");
}

// ---------------------------------------------------------------------------------------
// One minute longer or shorter

TEST_F(StartStop, MinuteButtons) {
    holdingRest("3");
    clock.advance(1000);
    ASSERT_EQ(remaining(1), "3");
    // BitBtn6 adds a minute and BitBtn7 takes one away. The field follows at the next step, so the
    // clock moves a second before each look at it.
    press(form->BitBtn6);
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "4");
    press(form->BitBtn7);
    press(form->BitBtn7);
    clock.advance(1000);
    // 3 + 1 - 2 = 2 minutes, of which 3 s are held: the 117 s left are rounded up to 2.
    EXPECT_EQ(remaining(1), "2");
    // With one minute left, two shortenings within one second end the rest.
    clock.advance(60000);
    ASSERT_EQ(remaining(1), "1");
    // Half a second to each side keeps both presses between two steps. The second one goes beyond
    // the end of the rest, and the field must stop at 0 rather than turn negative.
    clock.advance(500);
    press(form->BitBtn7);
    press(form->BitBtn7);
    clock.advance(500);
    EXPECT_EQ(remaining(1), "0");
}

TEST_F(StartStop, MinuteButtonsDuringAHeatUpHaveNoLastingEffect) {
    rest(1, {62, "10"});
    press(form->BitBtn1);
    press(form->BitBtn7);
    press(form->BitBtn7);
    sensor(62);
    // One second wakes the step, the next reaches the rest. The hold is counted from there, so the
    // two minutes taken off before are gone.
    clock.advance(2000);
    ASSERT_EQ(form->RestReached[0], 1);
    EXPECT_EQ(remaining(1), "10");
}

// ---------------------------------------------------------------------------------------
// Jumps

TEST_F(StartStop, SkipForwardInALongHeatUpEndsTheRestAtTheNextStep) {
    rest(1, {62, "5"});
    rest(2, {70, "5"});
    press(form->BitBtn1);
    clock.advance(10 * 60000);
    // Timer2 sleeps during a heat-up, so the press has to wake it as well as mark the rest as
    // reached.
    ASSERT_FALSE(form->Timer2.enabled());
    press(form->BitBtn5);
    EXPECT_EQ(form->RestReached[0], 1);
    EXPECT_TRUE(form->Timer2.enabled());
    clock.advance(1000);
    // The press does not end the rest itself: the next step writes the 0, and the one after it
    // enters rest 2.
    EXPECT_EQ(remaining(1), "0");
    clock.advance(1000);
    EXPECT_EQ(form->CurrentRest, 2);
    EXPECT_EQ(form->Panel4.caption(), "70.0 °C");
}

TEST_F(StartStop, SkipForwardOverADisabledRestAndOutOfTheLastRest) {
    sensor(62);
    clock.advance(1000);
    rest(1, {62, "1"});
    rest(3, {62, "30"});
    press(form->BitBtn1);
    // 60 s of hold end rest 1; the next step passes over rest 2 and enters rest 3, whose target is
    // already there.
    clock.advance(62000);
    ASSERT_EQ(form->CurrentRest, 3);
    ASSERT_EQ(form->RestReached[2], 1);
    press(form->BitBtn5);
    // Index 1 is the disabled rest 2. It was never reached, so the first press goes to it and
    // leaves the hold of rest 3 alone.
    EXPECT_EQ(form->RestReached[1], 1) << "the first press only marks rest 2";
    EXPECT_EQ(remaining(3), "30");
    EXPECT_TRUE(running());
    // No later rest is left to enter, so the stop comes inside the press and not with a later
    // step.
    press(form->BitBtn5);  // ends rest 3, the last: the brew stops at once
    EXPECT_EQ(remaining(3), "0");
    EXPECT_EQ(progress(3), 100);
    EXPECT_TRUE(idle());
    EXPECT_EQ(stopMessages(), 1u);
    EXPECT_EQ(form->Edit53.text(), "0");
    EXPECT_EQ(form->Gauge11.progress(), 100);
}

TEST_F(StartStop, SkipForwardAndTheBrewerCall) {
    // During the heat-up of a zero-duration rest with a call: the next step ends it and calls.
    rest(1, {62, "0", false, 60, 60, true});
    rest(2, {70, "10", false, 60, 60, true});
    rest(3, {75, "10"});
    press(form->BitBtn1);
    press(form->BitBtn5);
    EXPECT_TRUE(running());
    clock.advance(1000);
    EXPECT_EQ(form->BrewerCallPending, 1);
    clock.advance(1000);
    EXPECT_EQ(form->BrewerCallPending, 0) << "answered at once";
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // rfind with position 0 looks at the start of the text alone, so this means "begins with".
    EXPECT_EQ(dialogs.shown()[0].text.rfind("Rast wurde beendet", 0), 0u);
    // During the hold of a rest with a call: the rest ends without it.
    clock.advance(1000);
    ASSERT_EQ(form->CurrentRest, 2);
    sensor(70);
    // Time for the heating control to see the target, for the reach step and for a little of the
    // hold.
    clock.advance(3000);
    ASSERT_EQ(form->RestReached[1], 1);
    press(form->BitBtn5);
    EXPECT_EQ(remaining(2), "0");
    clock.advance(3000);
    EXPECT_EQ(form->CurrentRest, 3);
    // The count is still 1: the call of rest 1 was shown, that of rest 2 was left out.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(StartStop, SkipBackRestartsTheRestOrTheOneBefore) {
    sensor(62);
    clock.advance(1000);
    rest(1, {62, "2", true, 30, 60});
    rest(2, {62, "60"});
    press(form->BitBtn1);
    // Two minutes end rest 1 and one more second enters rest 2, which needs no heat-up at the same
    // 62 °C.
    clock.advance(2 * 60000 + 1000);
    ASSERT_EQ(form->CurrentRest, 2);
    clock.advance(30 * 60000);
    // 30 of 60 minutes are held, far enough into the rest for a jump back to stay within it.
    ASSERT_EQ(progress(2), 50);
    ASSERT_EQ(remaining(2), "30");
    press(form->BitBtn4);  // during a hold at 50 %: the rest starts over
    EXPECT_EQ(remaining(2), "60");
    EXPECT_EQ(progress(2), 0);
    EXPECT_EQ(form->CurrentRest, 2);
    EXPECT_EQ(form->RestReached[1], 1) << "entered anew at once, the target is there";
    clock.advance(60000);
    EXPECT_EQ(remaining(2), "59");

    // A press in the first moments of the hold goes back to rest 1; rest 2 must then start
    // afresh when the brew comes to it, with its own clock.
    clock.advance(1000);
    // The first press starts rest 2 over, which puts the hold back into its first moments; the
    // second then goes on to rest 1.
    press(form->BitBtn4);
    press(form->BitBtn4);
    EXPECT_EQ(form->CurrentRest, 1);
    EXPECT_EQ(remaining(1), "2");
    // Were the mark to stay, rest 2 would later be taken as already reached and would keep the
    // clock of its earlier entry.
    EXPECT_EQ(form->RestReached[1], 0);
    EXPECT_TRUE(stirrerOn()) << "rest 1 stirs again";
    EXPECT_EQ(form->CheckBox2.color(), ui::colors::kBtnFace);
    clock.advance(2 * 60000 + 1000);
    ASSERT_EQ(form->CurrentRest, 2);
    // The full 60 minutes again: nothing is left of the time held before the jump.
    EXPECT_EQ(remaining(2), "60");
    EXPECT_FALSE(stirrerOn()) << "rest 2 re-armed: no stirring";
    clock.advance(60000);
    EXPECT_EQ(remaining(2), "59") << "its clock started at its own entry";
}

TEST_F(StartStop, SkipBackToAFinishedZeroDurationRest) {
    rest(1, {62, "0"});
    rest(2, {70, "10"});
    press(form->BitBtn1);
    sensor(62);
    // The three seconds are the wake, the reach step that ends the rest, and the entry into rest
    // 2.
    clock.advance(3000);
    ASSERT_EQ(form->CurrentRest, 2);
    ASSERT_EQ(form->ZeroDurationPending[0], 0);
    // The mash is cooled below 62 °C first; at the target the rest would be reached again at once
    // and there would be no waiting to see.
    sensor(60);
    clock.advance(1000);
    press(form->BitBtn4);
    // The end of the rest cleared this flag. Going back sets it again, so that the rest can end at
    // its reach a second time.
    EXPECT_EQ(form->ZeroDurationPending[0], 1);
    EXPECT_EQ(form->CurrentRest, 1);
    EXPECT_EQ(form->Panel4.caption(), "62.0 °C");
    EXPECT_FALSE(form->Timer2.enabled()) << "it waits for its target again";
}

TEST_F(StartStop, JumpsAndPauseWhileIdleDoNothing) {
    rest(1, {62, "10"});
    for (ui::BitBtn* b : {&form->BitBtn2, &form->BitBtn4, &form->BitBtn5}) press(*b);
    EXPECT_TRUE(idle());
    // The text from before any start is still there, although rest 1 is set to 10 minutes.
    EXPECT_EQ(remaining(1), "60");
    EXPECT_FALSE(form->Timer2.enabled());
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace qv::controller::test
