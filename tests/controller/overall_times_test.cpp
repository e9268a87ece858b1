// The overall rest, heating and process times, their display modes and the ETA: the handlers
// on the window on virtual time.
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

// The tests fill the window with one fixed brew and refresh the overall figures in three ways: a
// click on Button31, a direct call of GesUpdateTimerTimer, or the timer firing on the virtual
// clock. The expected numbers follow from the values set in brewWithTwoRests, so a change there
// shifts the expectations throughout.
class OverallTimesTest : public ControllerTest {
protected:
    // Rest 1 has 33 of its 60 minutes left and rest 2 all of its 30, so 63 of 90 minutes remain
    // and 27 / 90 = 30 % of the rest time is done.
    TForm1& brewWithTwoRests() {
        TForm1& f = start();
        f.CheckBox1.setChecked(true);
        f.Edit1.setText("62");
        f.Edit2.setText("60");
        f.Edit21.setText("33");
        f.Gauge1.setProgress(45);
        f.CheckBox2.setChecked(true);
        f.Edit3.setText("78");
        f.Edit4.setText("30");
        f.Edit22.setText("30");
        // Zeros here keep the remaining rest minutes at exactly 33 + 30.
        for (ui::Edit* e : {&f.Edit23, &f.Edit24, &f.Edit25, &f.Edit26, &f.Edit27, &f.Edit28,
                            &f.Edit29, &f.Edit30})
            e->setText("0");
        // From 50.3 to the highest rest at 78 there are 27.7 degrees to go, 28 minutes at a rate
        // of 1. The whole way from 20 is 58 degrees, so 30.3 / 58 gives 52 %.
        f.StartTemperature = 20;
        f.ActualTemperature = 50.3L;
        f.HeatingRate = 1.0L;
        return f;
    }
};

TEST_F(OverallTimesTest, EachModeShowsItsFigureWhileRunning) {
    TForm1& f = brewWithTwoRests();
    f.ProcessRunning = 1;
    struct Step {
        const char* mode;
        const char* minutes;
        int progress;
    };
    // 63 rest minutes left and 28 of heating; the process (148 - 91) / 148.
    const Step steps[] = {{"Gesamtheizzeit", "28", 52}, {"Gesamtprozeß", "91", 38}};
    // The process step expects 38 although 57 / 148 is 38.5 %: the fraction is dropped.
    for (const Step& s : steps) {
        f.Button31.userClick();
        EXPECT_EQ(f.Button31.caption(), s.mode);
        EXPECT_EQ(f.Edit53.text(), s.minutes) << s.mode;
        EXPECT_EQ(f.Gauge11.progress(), s.progress) << s.mode;
        EXPECT_TRUE(f.Edit53.visible() && f.Gauge11.visible() && f.Label60.visible());
        EXPECT_FALSE(f.Panel5.visible());
    }
    EXPECT_EQ(f.RemainingProcessTime, 91);
    EXPECT_EQ(f.ProcessProgress, 38);

    f.Button31.userClick();  // ETA: 10:00:00 plus 91 minutes
    EXPECT_EQ(f.Panel5.caption(), "21.12.2026 11:31");
    EXPECT_TRUE(f.Panel5.visible());
    EXPECT_FALSE(f.Edit53.visible() || f.Gauge11.visible() || f.Label60.visible());
    EXPECT_EQ(f.Edit53.text(), "91");  // the ETA leaves the minutes as they were

    // The fourth click closes the cycle of modes and brings the minutes field and gauge back.
    f.Button31.userClick();
    EXPECT_EQ(f.Button31.caption(), "Gesamtrast");
    EXPECT_EQ(f.Edit53.text(), "63");
    EXPECT_EQ(f.Gauge11.progress(), 30);
}

TEST_F(OverallTimesTest, NothingShownWhileNotRunningButTheFiguresAreKept) {
    TForm1& f = brewWithTwoRests();
    f.ProcessRunning = 0;  // idle or paused
    f.Edit53.setText("7");
    f.Gauge11.setProgress(12);
    // Switched on by hand, as the test sets ProcessRunning itself and never clicks Start.
    f.GesUpdateTimer.setEnabled(true);
    clock.advance(3000);
    EXPECT_EQ(f.Edit53.text(), "7");
    EXPECT_EQ(f.Gauge11.progress(), 12);
    // The temperature tick has read the seed 21.0 meanwhile: 57 heating minutes.
    EXPECT_EQ(f.RemainingProcessTime, 63 + 57);
    EXPECT_EQ(f.MaxRestTemperature, 78);

    f.ProcessRunning = 1;  // the resume: within a second
    clock.advance(1000);
    EXPECT_EQ(f.Edit53.text(), "63");
}

TEST_F(OverallTimesTest, ACaptionThatIsNoModeStaysAndChangesNoField) {
    TForm1& f = brewWithTwoRests();
    f.ProcessRunning = 1;
    f.Button31.setCaption("Restzeit");
    f.Panel5.setVisible(true);
    // The 7 is a marker no computation here yields, so finding it again proves that the field was
    // not written, while RemainingProcessTime is still brought up to date.
    f.Edit53.setText("7");
    f.Button31.userClick();
    EXPECT_EQ(f.Button31.caption(), "Restzeit");
    EXPECT_EQ(f.Edit53.text(), "7");
    EXPECT_TRUE(f.Edit53.visible());
    EXPECT_FALSE(f.Panel5.visible());
    EXPECT_EQ(f.RemainingProcessTime, 91);
}

TEST_F(OverallTimesTest, ARateOfZeroShowsZeroHeatingMinutesAndTheEtaOfTheRests) {
    TForm1& f = brewWithTwoRests();
    f.ProcessRunning = 1;
    f.HeatingRate = 0;
    f.Button31.setCaption("Gesamtheizzeit");
    f.GesUpdateTimerTimer();
    EXPECT_EQ(f.Edit53.text(), "0");
    // With no heating minutes left to wait for, the gauge stands at full.
    EXPECT_EQ(f.Gauge11.progress(), 100);
    f.Button31.setCaption("ETA");
    f.GesUpdateTimerTimer();
    EXPECT_EQ(f.Panel5.caption(), "21.12.2026 11:03");  // 63 rest minutes
    EXPECT_EQ(f.RemainingProcessTime, 63);
}

TEST_F(OverallTimesTest, AFieldThatIsNoIntegerEndsTheComputationWithOneErrorBoxPerCause) {
    TForm1& f = brewWithTwoRests();
    f.ProcessRunning = 1;
    f.Edit22.setText("x");
    EXPECT_THROW(f.GesUpdateTimerTimer(), EConvertError);  // to the process step that called it

    f.GesUpdateTimer.setEnabled(true);
    // Counted after the direct call, so the comparison covers just the boxes raised by timer
    // ticks.
    const std::size_t before = errorBoxes();
    clock.advance(5000);  // failing at every tick: told once
    EXPECT_EQ(errorBoxes(), before + 1);
    f.Edit22.setText("30");
    // One good tick ends the first cause, which is why the next bad text is told again.
    clock.advance(1000);
    EXPECT_EQ(f.Edit53.text(), "63");
    f.Edit22.setText("3x");  // the cause returns
    clock.advance(3000);
    EXPECT_EQ(errorBoxes(), before + 2);
}

}  // namespace
}  // namespace qv::controller::test
