// The process step: the rest-sequence rules as tables, then brews on virtual time from the
// Start button through heat-up, hold, end and the next rest.
#include <functional>

#include "controller/rules/rest_sequence.h"
#include "tests/controller/brew_fixture.h"

namespace qv::controller::test {
namespace {

// ---------------------------------------------------------------------------------------
// Rules

TEST(RestSequenceRule, RemainingMinutesCountDownOnceAMinute) {
    struct Case {
        std::int32_t durationMs, elapsedMs, minutes;
    };
    const Case cases[] = {
        {2400000, 0, 40},       // the reach: the whole duration
        {2400000, 2399000, 1},  // one second left
        {2400000, 2400000, 0},  // the end
        {60000, 0, 1},
        {60000, 59997, 1},  // 3 ms left
        {60000, 59998, 1},  // 2 ms left: still 1
        {60000, 59999, 0},  // 1 ms left: half rounds to even 0
        {3600000, 59000, 60},
        {3600000, 60000, 59},
        {3600000, 89999, 59},
        {3600000, 90000, 59},  // 58.5 rounds to even
        {60000, 200000, 0},    // run past the end by minutes: never below 0
        {0, 0, 0},
        {0, 5000, 0},
        {60000, -60000, 2},           // one minute longer
        {600000000, -2000000000, 0},  // the 32-bit bracket wraps
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::remainingMinutes(c.durationMs, c.elapsedMs), c.minutes)
            << c.durationMs << " " << c.elapsedMs;
}

TEST(RestSequenceRule, ProgressTickDifferencesAndStirrerIntervals) {
    struct Progress {
        std::int32_t elapsed, duration, percent;
    };
    for (const Progress& c : std::initializer_list<Progress>{{0, 60000, 0},
                                                             {300, 60000, 0},  // 0.5 % to even
                                                             {900, 60000, 2},  // 1.5 % to even
                                                             {30000, 60000, 50},
                                                             {90000, 60000, 150},
                                                             {-5000, 60000, -8},
                                                             {1000, 0, 0}})
        EXPECT_EQ(rules::restProgress(c.elapsed, c.duration), c.percent) << c.elapsed;

    EXPECT_EQ(rules::tickDifference(1000, 400), 600);
    EXPECT_EQ(rules::tickDifference(500, 0xFFFFFF00u), 756) << "across the wrap";
    EXPECT_EQ(rules::tickDifference(0xFFFFFF00u, 500), -756);
    EXPECT_EQ(rules::tickShift(0xFFFF0000u, 60000), 0xFFFF0000u + 60000u);
    EXPECT_EQ(rules::tickShift(1000, -60000), 0u - 59000u);

    EXPECT_EQ(rules::restDurationMs(40), 2400000);
    EXPECT_EQ(rules::restDurationMs(9999), 599940000);
    EXPECT_EQ(rules::restDurationMs(99999), static_cast<std::int32_t>(99999u * 60000u));

    EXPECT_EQ(rules::stirrerInterval(30), 30100u);
    EXPECT_EQ(rules::stirrerInterval(0), 100u);
}

TEST(RestSequenceRule, OpenRestsAndBrewerCalls) {
    EXPECT_TRUE(rules::restOpen(5, false));
    EXPECT_TRUE(rules::restOpen(0, true));
    EXPECT_FALSE(rules::restOpen(0, false));
    EXPECT_TRUE(rules::brewerCallDue(0, true, false));
    EXPECT_FALSE(rules::brewerCallDue(0, true, true)) << "zero duration still heating";
    EXPECT_FALSE(rules::brewerCallDue(1, true, false));
    EXPECT_FALSE(rules::brewerCallDue(0, false, false));
}

TEST(RestSequenceRule, JumpForwardActsOnTheFirstRestNotFinished) {
    using rules::ForwardAction;
    using rules::JumpRow;
    struct Case {
        const char* what;
        std::vector<JumpRow> rows;
        std::optional<rules::ForwardJump> jump;
    };
    const JumpRow finished{true, 10, 0, 100, true, false};
    const JumpRow holding{true, 10, 4, 60, true, false};
    const JumpRow heating{true, 10, 10, 0, false, false};
    const JumpRow disabled{false, 0, 0, 0, false, false};
    const JumpRow zeroHeating{true, 0, 0, 0, false, true};
    const JumpRow zeroReachedNotEntered{true, 0, 0, 0, true, true};
    const Case cases[] = {
        {"heat-up is marked reached",
         {heating, heating},
         rules::ForwardJump{0, ForwardAction::MarkReached}},
        {"hold ends", {finished, holding, heating}, rules::ForwardJump{1, ForwardAction::EndRest}},
        {"a disabled rest is only marked",
         {finished, disabled, holding},
         rules::ForwardJump{1, ForwardAction::MarkReached}},
        {"zero duration in heat-up",
         {finished, zeroHeating},
         rules::ForwardJump{1, ForwardAction::MarkReached}},
        {"zero duration marked, not yet entered",
         {zeroReachedNotEntered},
         rules::ForwardJump{0, ForwardAction::EndRest}},
        {"all finished", {finished, finished}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::forwardJump(c.rows), c.jump) << c.what;
}

TEST(RestSequenceRule, JumpBackRestartsTheLastRestThatShowsProgress) {
    using rules::JumpRow;
    struct Case {
        const char* what;
        std::vector<JumpRow> rows;
        std::optional<rules::BackJump> jump;
    };
    const JumpRow finished{true, 10, 0, 100, true, false};
    const JumpRow half{true, 60, 30, 50, true, false};
    const JumpRow fresh{true, 10, 10, 0, true, false};  // first moments of a hold
    const JumpRow heating{true, 10, 10, 0, false, false};
    const JumpRow zeroDone{true, 0, 0, 0, true, false};
    const JumpRow zeroPending{true, 0, 0, 0, false, true};
    const JumpRow disabled{false, 0, 0, 100, true, false};
    const Case cases[] = {
        {"the current hold restarts", {finished, half, heating}, rules::BackJump{1, false}},
        {"a heat-up goes back to the rest before", {finished, heating}, rules::BackJump{0, false}},
        {"a fresh hold goes back too", {finished, fresh}, rules::BackJump{0, false}},
        {"a finished zero-duration rest waits again",
         {finished, zeroDone, heating},
         rules::BackJump{1, true}},
        {"a pending zero-duration rest is passed over",
         {finished, zeroPending},
         rules::BackJump{0, false}},
        {"disabled rests are not looked at", {half, disabled}, rules::BackJump{0, false}},
        {"nothing has progress", {heating, heating}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::backJump(c.rows), c.jump) << c.what;
}

// ---------------------------------------------------------------------------------------
// The process step on virtual time

class ProcessStep : public BrewTest {
protected:
    void SetUp() override {
        BrewTest::SetUp();
        form->CheckBox32.setChecked(false);  // no process log: the tests run hours of brew
    }
};

TEST_F(ProcessStep, TwoRestsFromHeatUpThroughHoldToTheNextRest) {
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
    EXPECT_EQ(form->RestReached[0], 0);
    clock.advance(1000);  // the reach step: the hold starts here
    EXPECT_EQ(form->RestReached[0], 1);
    EXPECT_EQ(remaining(1), "40");
    EXPECT_TRUE(stirrerOn());

    clock.advance(35000);
    EXPECT_FALSE(stirrerOn()) << "30 s on";
    clock.advance(60000);
    EXPECT_TRUE(stirrerOn()) << "then 60 s off";

    clock.advance(2399000 - 95000);
    EXPECT_EQ(remaining(1), "1");
    EXPECT_EQ(progress(1), 100);
    clock.advance(1000);
    EXPECT_EQ(remaining(1), "0");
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
    bool checkedWhileUp = false;
    dialogs.answer(0, [&] {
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
    sensor(61.9L);
    clock.advance(1000);
    EXPECT_FALSE(form->Timer2.enabled());
    EXPECT_EQ(form->RestReached[0], 0);
    EXPECT_EQ(remaining(1), "10");
    clock.advance(5000);
    EXPECT_FALSE(form->Timer2.enabled()) << "the heating control stays in Reached";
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
    rest(2, {64, "00"});
    rest(3, {66, "5"});
    press(form->BitBtn1);
    EXPECT_EQ(remaining(1), "0");
    EXPECT_EQ(remaining(2), "00");
    for (int k : {1, 2, 4, 10}) {
        const auto& row = form->rows()[k - 1];
        EXPECT_FALSE(row.remaining->visible()) << k;
        EXPECT_FALSE(row.remainingLabel->visible()) << k;
        EXPECT_FALSE(row.progress->visible()) << k;
    }
    EXPECT_TRUE(form->rows()[2].remaining->visible());
    EXPECT_EQ(form->ZeroDurationPending[0], 1);
    EXPECT_EQ(form->ZeroDurationPending[1], 1);
    EXPECT_EQ(form->AnyZeroDuration, 1);
    EXPECT_FALSE(form->Timer2.enabled());

    sensor(62);
    clock.advance(2000);  // wake, then the reach step ends the rest and calls the brewer
    EXPECT_EQ(form->ZeroDurationPending[0], 0);
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(form->BrewerCallPending, 1);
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
    sensor(21);
    clock.advance(1000);
    rest(1, {20, "0"});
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
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_TRUE(form->Timer2.enabled()) << "the step goes on trying";
    form->Edit2.setText("10");
    clock.advance(2000);
    EXPECT_GE(form->RestElapsedMs, 7000) << "the hold clock ran on";
    form->Edit2.setText("zehn");
    clock.advance(3000);
    EXPECT_EQ(errorBoxes(), 2u) << "a cause that comes back is told again";
}

// With the batch back end a failing script shows its box from inside a step; the first step,
// which Start runs, sees all three process flags at 0, and the timers fire under the box.
class ProcessStepBatch : public BrewTest {
protected:
    void beforeStart() override {
        setSetupLine(2, std::string("Steuerung über \"BATCH\", \"USB oder \"LPT\";BATCH"));
    }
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
