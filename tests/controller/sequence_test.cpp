// The process step: brews on virtual time from the Start button through heat-up, hold, end
// and the next rest.
#include <functional>

#include "tests/controller/brew_fixture.h"

namespace qv::controller::test {
namespace {

class ProcessStep : public BrewTest {
protected:
    // The base class has to run first, because the form is used right after it.
    void SetUp() override {
        BrewTest::SetUp();
        form->CheckBox32.setChecked(false);  // no process log: the tests run hours of brew
    }
};

TEST_F(ProcessStep, TwoRestsFromHeatUpThroughHoldToTheNextRest) {
    // The values are target temperature, minutes as text, stirring, seconds on and seconds off; a
    // sixth one, used further down, asks for a brewer call.
    rest(1, {62, "40", true, 30, 60});
    rest(2, {72, "20"});
    press(form->BitBtn1);
    EXPECT_TRUE(running());
    EXPECT_EQ(form->Panel4.caption(), "62.0 °C");
    EXPECT_EQ(form->TimerRAus.interval(), 30100u);
    EXPECT_EQ(form->TimerREin.interval(), 60100u);
    EXPECT_TRUE(stirrerOn());
    EXPECT_FALSE(form->Timer2.enabled()) << "asleep in the heat-up";
    EXPECT_EQ(remaining(1), "40");
    EXPECT_EQ(remaining(2), "20");
    EXPECT_EQ(form->CurrentRest, 1);

    clock.advance(1000);
    EXPECT_TRUE(heaterOn());
    clock.advance(60000);
    EXPECT_FALSE(form->Timer2.enabled());
    EXPECT_EQ(remaining(1), "40");
    EXPECT_EQ(progress(1), 0);

    sensor(62);
    clock.advance(1000);  // the heating control reaches the target and wakes the step
    EXPECT_FALSE(heaterOn());
    EXPECT_TRUE(form->Timer2.enabled());
    // Waking and reaching are separate ticks: the heating control has only switched Timer2 on
    // here, and the step that marks the rest as reached comes a second later. The hold is counted
    // from that step.
    EXPECT_EQ(form->RestReached[0], 0);
    clock.advance(1000);  // the reach step: the hold starts here
    EXPECT_EQ(form->RestReached[0], 1);
    EXPECT_EQ(remaining(1), "40");
    EXPECT_TRUE(stirrerOn());

    // Counted from the reach step, 35 s lie after the stirrer's 30.1 s on, and 95 s lie after the
    // 60.1 s off that end at 90.2 s. Both checks keep clear of the switching moments.
    clock.advance(35000);
    EXPECT_FALSE(stirrerOn()) << "30 s on";
    clock.advance(60000);
    EXPECT_TRUE(stirrerOn()) << "then 60 s off";

    // The subtraction takes off the 95 s already spent, which brings the hold to 2399 s. One
    // second is left and still shows as a minute, while 99.96 percent is already rounded to 100.
    clock.advance(2399000 - 95000);
    EXPECT_EQ(remaining(1), "1");
    EXPECT_EQ(progress(1), 100);
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "0");
    // Reaching 0 minutes doesn't change the rest in the same step. The old target stays for one
    // more tick, and the next step moves on.
    EXPECT_EQ(form->Panel4.caption(), "62.0 °C");
    clock.advance(1000);
    EXPECT_EQ(form->CurrentRest, 2);
    EXPECT_EQ(form->Panel4.caption(), "72.0 °C");
    EXPECT_FALSE(form->Timer2.enabled());
    EXPECT_EQ(remaining(2), "20");
    EXPECT_FALSE(stirrerOn()) << "rest 2 does not stir";
    EXPECT_FALSE(form->TimerREin.enabled());
    EXPECT_FALSE(form->TimerRAus.enabled());
    // The rows up to the current rest are marked, the later ones plain.
    EXPECT_EQ(form->CheckBox1.color(), ui::colors::kInfoBk);
    EXPECT_EQ(form->CheckBox2.color(), ui::colors::kInfoBk);
    for (int k = 3; k <= 10; ++k)
        EXPECT_EQ(form->rows()[k - 1].enable->color(), ui::colors::kBtnFace) << k;
    EXPECT_EQ(errorBoxes(), 0u);
}

TEST_F(ProcessStep, OneMinuteRestWithBrewerCallHoldsTheSequenceUntilAnswered) {
    // The temperature is taken up before Start, so the rest is reached on entry and the hold
    // begins without a heat-up.
    sensor(62);
    clock.advance(1000);
    rest(1, {62, "1", false, 60, 60, true});
    rest(2, {70, "5"});
    press(form->BitBtn1);
    EXPECT_TRUE(form->Timer2.enabled()) << "reached at entry: the hold starts at once";
    EXPECT_EQ(form->RestReached[0], 1);
    clock.advance(59000);
    EXPECT_EQ(remaining(1), "1");
    EXPECT_EQ(form->BrewerCallPending, 0);
    // The checks inside the answer would be skipped without a trace if the box never came up. This
    // flag proves that they ran.
    bool checkedWhileUp = false;
    dialogs.answer(0, [&] {
        // Five seconds of ticks pass under the open box. The sequence must not move on to rest 2
        // or its target, and the call stays pending until it is answered.
        clock.advance(5000);
        EXPECT_EQ(form->CurrentRest, 1);
        EXPECT_EQ(form->TargetTemperature, 62);
        EXPECT_EQ(remaining(2), "5");
        EXPECT_EQ(form->BrewerCallPending, 1);
        checkedWhileUp = true;
    });
    clock.advance(1000);  // at least 59.999 s of hold
    EXPECT_EQ(remaining(1), "0");
    EXPECT_EQ(form->BrewerCallPending, 1);
    clock.advance(1000);  // the call is shown, and answered after 5 s
    EXPECT_TRUE(checkedWhileUp);
    EXPECT_EQ(form->BrewerCallPending, 0);
    EXPECT_EQ(form->CurrentRest, 1);
    clock.advance(1000);  // the first step after the answer
    EXPECT_EQ(form->CurrentRest, 2);
    EXPECT_EQ(form->Panel4.caption(), "70.0 °C");
}

TEST_F(ProcessStep, SixtyMinuteHoldAndTheStartStepThatWritesNoMinutes) {
    sensor(62);
    clock.advance(1000);
    // The leading zero is a marker: a step that writes the minutes turns "060" into "60", so the
    // text shows whether one has written.
    rest(1, {62, "060"});
    press(form->BitBtn1);
    EXPECT_EQ(remaining(1), "060") << "the step that Start runs writes no minutes";
    EXPECT_TRUE(form->Timer2.enabled());
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "60");
    clock.advance(58000);
    EXPECT_EQ(remaining(1), "60");
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "59") << "60 s of hold";
}

TEST_F(ProcessStep, TheHoldClockRunsAcrossTheWrapOfTheTickCount) {
    // Sets the base so that the tick count, base plus elapsed time, is 30000 below its maximum
    // now. The second before Start uses up 1000 of these, so the count wraps about 29 s into the
    // one-minute hold. A clock that compared plain tick values would go wrong there.
    clock.setTickBase(0xFFFFFFFFu - 30000u - static_cast<std::uint32_t>(clock.elapsed()));
    sensor(62);
    clock.advance(1000);
    rest(1, {62, "1"});
    press(form->BitBtn1);
    clock.advance(59000);  // the tick count wrapped half a minute ago
    EXPECT_EQ(remaining(1), "1");
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "0");
}

TEST_F(ProcessStep, FallBelowTheTargetInTheReachSecondSleepsAgain) {
    rest(1, {62, "10"});
    press(form->BitBtn1);
    sensor(62);
    clock.advance(1000);
    ASSERT_TRUE(form->Timer2.enabled());
    // The temperature drops between the wake-up tick and the reach step. The step must check the
    // temperature again and not trust the wake-up, or the hold would start below the target.
    sensor(61.9L);
    clock.advance(1000);
    EXPECT_FALSE(form->Timer2.enabled());
    EXPECT_EQ(form->RestReached[0], 0);
    EXPECT_EQ(remaining(1), "10");
    clock.advance(5000);
    EXPECT_FALSE(form->Timer2.enabled()) << "the heating control stays in Reached";
    // A drop of 0.1 degrees leaves the heating control in its reached state, so nothing wakes the
    // step. Only this deeper drop makes it heat again, and the return to 62 then wakes the step a
    // second time.
    sensor(59);
    clock.advance(2000);
    EXPECT_TRUE(heaterOn()) << "left Reached";
    sensor(62);
    clock.advance(2000);
    EXPECT_EQ(form->RestReached[0], 1);
    EXPECT_EQ(remaining(1), "10");
    EXPECT_TRUE(form->Timer2.enabled());
}

TEST_F(ProcessStep, ZeroDurationRestsEndAtTheirReach) {
    rest(1, {62, "0", false, 60, 60, true});
    // "00" is a zero duration in another spelling. It must still read "00" after Start, which
    // shows that the text isn't rewritten.
    rest(2, {64, "00"});
    rest(3, {66, "5"});
    press(form->BitBtn1);
    EXPECT_EQ(remaining(1), "0");
    EXPECT_EQ(remaining(2), "00");
    // Rests 1 and 2 have no duration and 4 and 10 aren't set up, so none of them has minutes or
    // progress to show. Only rest 3 does.
    for (int k : {1, 2, 4, 10}) {
        const auto& row = form->rows()[k - 1];
        EXPECT_FALSE(row.remaining->visible()) << k;
        EXPECT_FALSE(row.remainingLabel->visible()) << k;
        EXPECT_FALSE(row.progress->visible()) << k;
    }
    EXPECT_TRUE(form->rows()[2].remaining->visible());
    // Rests are numbered from 1 but these arrays from 0: index 0 belongs to rest 1.
    EXPECT_EQ(form->ZeroDurationPending[0], 1);
    EXPECT_EQ(form->ZeroDurationPending[1], 1);
    EXPECT_EQ(form->AnyZeroDuration, 1);
    EXPECT_FALSE(form->Timer2.enabled());

    sensor(62);
    clock.advance(2000);  // wake, then the reach step ends the rest and calls the brewer
    EXPECT_EQ(form->ZeroDurationPending[0], 0);
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(form->BrewerCallPending, 1);
    // The pending call holds the sequence back even though the rest is over. Rest 2 begins only
    // once the call has been answered.
    clock.advance(1000);  // the call is answered at once, then rest 2
    EXPECT_EQ(form->BrewerCallPending, 0);
    EXPECT_EQ(form->CurrentRest, 2);
    EXPECT_EQ(form->Panel4.caption(), "64.0 °C");
    EXPECT_FALSE(form->Timer2.enabled());

    clock.advance(1000);  // the heating control takes up the new target
    EXPECT_NE(form->TimerHEin.interval(), 999u);
    sensor(64);
    clock.advance(3000);  // reached, the rest ends at its reach step, then rest 3
    EXPECT_EQ(form->CurrentRest, 3);
    EXPECT_EQ(form->Panel4.caption(), "66.0 °C");
    EXPECT_EQ(form->BrewerCallPending, 0) << "rest 2 has no call";
    EXPECT_TRUE(running());
}

TEST_F(ProcessStep, ZeroDurationRestAtItsTargetStopsByItself) {
    // 21 is already above the target of 20, so there is no heat-up and the start step itself
    // clears the pending zero duration. That step doesn't end the brew, though: the next tick
    // finds no open rest and stops it.
    sensor(21);
    clock.advance(1000);
    rest(1, {20, "0"});
    // The answer is for the message that the stop brings up; it has to be queued before the clock
    // gets there.
    dialogs.answer(0);
    press(form->BitBtn1);
    EXPECT_TRUE(running()) << "the start step runs nothing out";
    EXPECT_EQ(form->ZeroDurationPending[0], 0);
    clock.advance(1000);
    EXPECT_EQ(form->AllRestsDone, 1);
    EXPECT_TRUE(idle());
    EXPECT_EQ(stopMessages(), 1u);
}

TEST_F(ProcessStep, ARestTextThatIsNoNumberIsToldOnceWhileItStays) {
    sensor(62);
    clock.advance(1000);
    rest(1, {62, "10"});
    press(form->BitBtn1);
    // The overall times' own tick converts the same field; here only the step's errors count.
    form->GesUpdateTimer.onTimer = nullptr;
    form->Edit2.setText("zehn");  // no brewer can type it: the table is locked
    clock.advance(5000);
    // Five steps failed on the same text, but the brewer is told only once.
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_TRUE(form->Timer2.enabled()) << "the step goes on trying";
    form->Edit2.setText("10");
    clock.advance(2000);
    // The five failing seconds count too: 5 + 2 gives at least 7000 ms. A failed step must not
    // stop the hold clock, or the rest would last longer than set.
    EXPECT_GE(form->RestElapsedMs, 7000) << "the hold clock ran on";
    form->Edit2.setText("zehn");
    clock.advance(3000);
    EXPECT_EQ(errorBoxes(), 2u) << "a cause that comes back is told again";
}

// With the batch back end a failing script shows its box from inside a step; the first step,
// which Start runs, sees all three process flags at 0, and the timers fire under the box.
class ProcessStepBatch : public BrewTest {
protected:
    void beforeStart() override { setSetupValue(2, "BATCH"); }
};

TEST_F(ProcessStepBatch, TheStepThatStartRunsHasNoProcessState) {
    ASSERT_EQ(form->HardwareMode, "BATCH");
    shell.failPath(form->outputs[OutputId::Stirrer].batchOn);
    rest(1, {62, "10", true});
    int heatingTicks = 0;
    form->TimerHSet.onTimer = [&] {
        ++heatingTicks;
        form->TimerHSetTimer();
    };
    std::array<int, 3> flags{-1, -1, -1};
    dialogs.answer(0, [&] {
        flags = {form->ProcessIdle, form->ProcessRunning, form->ProcessPaused};
        clock.advance(3000);
    });
    press(form->BitBtn1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].text.find(form->outputs[OutputId::Stirrer].batchOn),
              std::string::npos);
    EXPECT_EQ(flags, (std::array<int, 3>{0, 0, 0}));
    EXPECT_GE(heatingTicks, 2) << "the heating control ran under the box";
    EXPECT_TRUE(running());
    EXPECT_EQ(form->Panel4.caption(), "62.0 °C");
}

}  // namespace
}  // namespace qv::controller::test
