// The timed start on virtual time: the dialog as the brewer fills it in, the wait for the
// start time, the sensor program and the lead time, and the brew's start.
#include <string>
#include <vector>

#include "tests/controller/brew_fixture.h"

namespace qv::controller::test {
namespace {

constexpr const char* kNotAllowed = "Unerlaubte Eingabe!";

class TimedStart : public BrewTest {
protected:
    void SetUp() override {
        BrewTest::SetUp();
        rest(1, {.target = 20, .duration = "30"});
        shell.clear();
    }
    TForm2& dialog() const { return *form->Form2; }
    // Opens the dialog with the timer button.
    void open() { ASSERT_TRUE(form->BitBtn16.userClick()); }
    // The brewer picks a date in the date picker and a time in the time picker.
    void pickDate(int year, int month, int day) {
        LocalDateTime v = dialog().DateTimePicker1.value();
        v.year = year;
        v.month = month;
        v.day = day;
        ASSERT_TRUE(dialog().DateTimePicker1.userSet(v));
    }
    void pickTime(int hour, int minute, int second = 0) {
        LocalDateTime v = dialog().DateTimePicker2.value();
        v.hour = hour;
        v.minute = minute;
        v.second = second;
        ASSERT_TRUE(dialog().DateTimePicker2.userSet(v));
    }
    void lead(const std::string& seconds) {
        ASSERT_TRUE(dialog().Edit2.userType(seconds));
        ASSERT_TRUE(dialog().BitBtn1.userFocus());  // Tab from the last field wraps to OK
    }
    // OK, and the main window's poll takes the choice over.
    void confirm() {
        ASSERT_TRUE(dialog().BitBtn1.userClick());
        clock.advance(200);
    }
    bool armed() const {
        return form->TimerTimer.enabled() && dialog().Label5.caption() == "true" &&
               !form->BitBtn1.enabled() && !form->BitBtn2.enabled();
    }
    std::string digitemp(const char* file) const { return form->InstallDir + "Digitemp\\" + file; }
    // Seconds since 10:00:00 of the test's day, the virtual clock's start.
    double now() const {
        const LocalDateTime t = clock.now();
        return (t.day - 21) * 86400.0 + (t.hour - 10) * 3600.0 + t.minute * 60.0 + t.second +
               t.millisecond / 1000.0;
    }
};

TEST_F(TimedStart, TwoMinutesAheadWithDigitempAndThirtySecondsLead) {
    open();
    EXPECT_TRUE(dialog().visible());
    EXPECT_FALSE(form->enabled());
    EXPECT_FALSE(form->BitBtn1.userClick()) << "the main window takes no input meanwhile";
    EXPECT_EQ(dialog().left(), form->left() + 250);
    EXPECT_EQ(dialog().top(), form->top() + 250);
    // Preset: today at the current time, the loaded choice (none) and lead time. Each picker
    // took only its own part; the other part is still the window definition's.
    const LocalDateTime today = clock.now();
    const LocalDateTime& date = dialog().DateTimePicker1.value();
    EXPECT_EQ((std::vector<int>{date.year, date.month, date.day}),
              (std::vector<int>{today.year, today.month, today.day}));
    const LocalDateTime& time = dialog().DateTimePicker2.value();
    EXPECT_EQ((std::vector<int>{time.hour, time.minute, time.second, time.millisecond}),
              (std::vector<int>{today.hour, today.minute, today.second, today.millisecond}));
    EXPECT_FALSE(dialog().CheckBox1.checked() || dialog().CheckBox2.checked() ||
                 dialog().CheckBox3.checked());
    EXPECT_EQ(dialog().Edit2.text(), "10");

    ASSERT_TRUE(dialog().CheckBox1.userClick());
    pickTime(10, 3);  // two minutes ahead, to the minute
    lead("30");
    confirm();
    EXPECT_FALSE(dialog().visible());
    EXPECT_TRUE(form->enabled());
    EXPECT_FALSE(form->TimerDialogTimer.enabled());
    EXPECT_TRUE(armed());
    EXPECT_EQ(form->TimerSensorChoice, 1);
    EXPECT_EQ(form->SensorLeadTime, "30");
    EXPECT_NE(form->Image5.picture()->source.find("Automatik-timer.bmp"), std::string::npos);
    EXPECT_TRUE(idle());  // armed is no brew

    advanceUntil([&] { return !shell.paths().empty(); }, 200000);
    EXPECT_GE(now(), 180);
    EXPECT_LT(now(), 181);
    EXPECT_EQ(shell.paths(), (std::vector<std::string>{digitemp("Digitemp.bat")}));
    EXPECT_FALSE(form->TimerTimer.enabled());
    EXPECT_EQ(form->Timer3.interval(), 30000u);
    EXPECT_FALSE(running());
    const double sensorAt = now();
    advanceUntil([&] { return running(); }, 40000);
    EXPECT_NEAR(now() - sensorAt, 30, 0.15);
    EXPECT_FALSE(form->Timer3.enabled());
    EXPECT_EQ(dialog().Label5.caption(), "false");
    EXPECT_EQ(stopMessages(), 0u);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(shell.paths().size(), 1u);  // once, for good
}

TEST_F(TimedStart, WhenTheStartIsDue) {
    const struct {
        const char* label;
        int dayOffset, hoursAhead;  // the chosen date from today, the time from now
        double dueAfter;            // seconds after the dialog closed
    } cases[] = {
        {"already past", 0, -1, 1},
        {"yesterday, two hours ahead", -1, 2, 2 * 3600},
        {"tomorrow, an hour behind", 1, -1, 23 * 3600},
    };
    // A day of readings would only slow the test down; the wait does not read them.
    form->Timer1.setEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const LocalDateTime t = clock.now();
        open();
        pickDate(t.year, t.month, t.day + c.dayOffset);
        pickTime(t.hour + c.hoursAhead, t.minute, t.second);
        lead("0");
        const double closedAt = now() + 0.2;
        confirm();
        ASSERT_TRUE(armed());
        // Most of the wait in one go; then second by second.
        if (c.dueAfter > 10) clock.advance(static_cast<std::uint64_t>(c.dueAfter - 5) * 1000);
        EXPECT_FALSE(running());
        advanceUntil([&] { return running(); }, 10000);
        EXPECT_GE(now() - closedAt, c.dueAfter - 1);
        EXPECT_LE(now() - closedAt, c.dueAfter + 1);
        // Back to no brew for the next case.
        press(form->BitBtn3);
        dialogs.clear();
        ASSERT_TRUE(idle());
    }
}

TEST_F(TimedStart, LeadTimeZeroStartsRightAfterTheSensorProgram) {
    open();
    ASSERT_TRUE(dialog().CheckBox3.userClick());
    pickTime(10, 0, 0);  // now: due at the first wait tick
    lead("0");
    confirm();
    clock.advance(1000);
    EXPECT_EQ(shell.paths(), (std::vector<std::string>{digitemp("Externe_Sensorsoftware.bat")}));
    EXPECT_TRUE(running());
    EXPECT_FALSE(form->Timer3.enabled());
}

TEST_F(TimedStart, NoBoxNoSensorProgram) {
    open();
    pickTime(9, 0);
    confirm();  // lead time 10
    clock.advance(1000);
    EXPECT_FALSE(running());
    clock.advance(10000);
    EXPECT_TRUE(running());
    EXPECT_TRUE(shell.paths().empty());
}

TEST_F(TimedStart, AbbrechenOnAFreshDialogRunsAQuietStop) {
    open();
    ASSERT_TRUE(dialog().CheckBox2.userClick());
    ASSERT_TRUE(dialog().BitBtn2.userClick());
    EXPECT_FALSE(dialog().visible());
    clock.advance(200);
    EXPECT_TRUE(form->enabled());
    EXPECT_FALSE(form->TimerTimer.enabled());
    EXPECT_EQ(dialog().Label5.caption(), "false");
    EXPECT_TRUE(form->BitBtn1.enabled());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(form->TimerSensorChoice, 2);  // the choice is kept for the next opening
    clock.advance(100000);
    EXPECT_TRUE(idle());
}

TEST_F(TimedStart, ReopeningWhileArmedShowsTheChoiceAndAbbrechenCancels) {
    open();
    pickDate(2026, 12, 23);
    pickTime(6, 30);
    ASSERT_TRUE(dialog().CheckBox2.userClick());
    lead("45");
    confirm();
    ASSERT_TRUE(armed());
    clock.advance(60000);

    // The dialog holds other values now; reopening shows the armed ones.
    dialog().CheckBox2.setChecked(false);
    dialog().Edit2.setText("5");
    open();
    EXPECT_FALSE(form->enabled());
    EXPECT_TRUE(form->TimerTimer.enabled()) << "the armed wait goes on";
    const LocalDateTime chosen{2026, 12, 23, 6, 30, 0, 0};
    EXPECT_EQ(dialog().DateTimePicker1.value(), chosen);
    EXPECT_EQ(dialog().DateTimePicker2.value().hour, 6);
    EXPECT_EQ(dialog().DateTimePicker2.value().minute, 30);
    EXPECT_TRUE(dialog().CheckBox2.checked());
    EXPECT_EQ(dialog().Edit2.text(), "45");
    ASSERT_TRUE(dialog().BitBtn2.userClick());
    clock.advance(200);
    EXPECT_FALSE(form->TimerTimer.enabled());
    EXPECT_TRUE(form->BitBtn1.enabled());
    EXPECT_NE(form->Image5.picture()->source.find("Automatik-inaktiv.bmp"), std::string::npos);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(TimedStart, StopInTheLeadTimeKeepsTheBrewFromStarting) {
    open();
    pickTime(9, 0);
    ASSERT_TRUE(dialog().CheckBox1.userClick());
    lead("30");
    confirm();
    clock.advance(1000);
    ASSERT_TRUE(form->Timer3.enabled());
    press(form->BitBtn3);
    EXPECT_FALSE(form->Timer3.enabled());
    EXPECT_TRUE(form->BitBtn1.enabled());
    EXPECT_TRUE(form->BitBtn2.enabled());
    EXPECT_EQ(dialog().Label5.caption(), "false");
    clock.advance(60000);
    EXPECT_TRUE(idle());
    EXPECT_EQ(stopMessages(), 0u);
}

TEST_F(TimedStart, LeadTimeOutsideNoughtToNinetyNineIsRefusedOnce) {
    open();
    for (const char* text : {"abc", "100", "-1", "", " 7x"}) {
        SCOPED_TRACE(text);
        dialogs.clear();
        lead(text);
        EXPECT_EQ(dialog().Edit2.text(), "10");
        ASSERT_EQ(boxTexts(), (std::vector<std::string>{kNotAllowed}));
        EXPECT_EQ(dialogs.shown()[0].topLeft,
                  (ui::Point{dialog().left() + 50, dialog().top() + 50}));
        EXPECT_EQ(dialogs.shown()[0].kind, ui::MessageKind::Plain);
    }
    for (const char* text : {"0", "99", "$1F"}) {
        dialogs.clear();
        lead(text);
        EXPECT_EQ(dialog().Edit2.text(), text);
        EXPECT_TRUE(boxTexts().empty()) << text;
    }
}

TEST_F(TimedStart, UntestedLeadTimeCountsAsTenSecondsWhenDue) {
    open();
    pickTime(9, 0);
    dialog().Edit2.setText("abc");  // confirmed with Enter while the field still had the focus
    confirm();
    EXPECT_EQ(form->SensorLeadTime, "abc");
    clock.advance(1000);
    EXPECT_EQ(form->Timer3.interval(), 10000u);
}

TEST_F(TimedStart, SensorBoxesAreExclusive) {
    open();
    ASSERT_TRUE(dialog().CheckBox1.userClick());
    ASSERT_TRUE(dialog().CheckBox2.userClick());
    EXPECT_FALSE(dialog().CheckBox1.checked());
    EXPECT_TRUE(dialog().CheckBox2.checked());
    ASSERT_TRUE(dialog().CheckBox2.userClick());
    EXPECT_FALSE(dialog().CheckBox1.checked() || dialog().CheckBox2.checked() ||
                 dialog().CheckBox3.checked());
}

TEST_F(TimedStart, CloseBoxHidesAndKeepsTheFlag) {
    open();
    ASSERT_TRUE(dialog().userClose());
    clock.advance(200);
    EXPECT_TRUE(form->enabled());
    EXPECT_FALSE(form->TimerTimer.enabled());  // "false" still: a quiet Stop
    open();
    pickTime(9, 0);
    confirm();
    open();
    ASSERT_TRUE(dialog().userClose());
    clock.advance(200);
    EXPECT_TRUE(armed()) << "closed with the close box: the armed start stays";
}

TEST_F(TimedStart, FailedSensorStartIsToldOnceAndTheBrewStartsMeanwhile) {
    shell.failPath(digitemp("Digitemp_variabel.bat"));
    open();
    ASSERT_TRUE(dialog().CheckBox2.userClick());
    pickTime(9, 0);
    lead("5");
    confirm();
    // Nobody is there to answer: the message stays up for ten minutes.
    bool startedWhileUp = false;
    dialogs.answer(0, [&] {
        clock.advance(600000);
        startedWhileUp = running();
    });
    form->CheckBox33.setChecked(false);  // no sensor here: keep the watchdog out of it
    clock.advance(1000);
    EXPECT_EQ(
        boxTexts(),
        (std::vector<std::string>{"Es ist ein Fehler beim ausführen von Digitemp aufgetreten"}));
    EXPECT_TRUE(startedWhileUp);
    EXPECT_EQ(form->LastSensorProgram, 2);
    EXPECT_EQ(shell.paths().size(), 1u);
}

}  // namespace
}  // namespace qv::controller::test
