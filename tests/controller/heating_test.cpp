// Heating control: the heating tick on virtual time driving the heater pair with the setup's
// load defaults.
#include "controller/rules/heating.h"

#include <string>

#include "platform/text/rules.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

class Heating : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        start();
        // The heating control alone: its wake of the process step shows as Timer2 on.
        form->Timer2.onTimer = nullptr;
        form->TargetTemperature = 63;
        form->ChoosePulsePair();
    }
    // What every press of Start does to the heating control.
    void switchOn() {
        form->TimerHEin.setInterval(rules::kFreshMarker);
        form->TimerHAus.setInterval(rules::kFreshMarker);
        form->TimerHSet.setEnabled(true);
    }
    // The sensor delivers `t`; the next temperature tick sees the rise `gradient` over the last
    // minute. Then one second passes: the temperature tick comes before the heating tick.
    void reading(long double t, long double gradient = 0) {
        write("Temperatur/log.txt", "a;" + text::formatFixed(t, 1) + "\r\n");
        form->TemperatureHistory.fill(t - gradient);
        clock.advance(1000);
        ASSERT_EQ(form->ActualTemperature, t);
    }
    bool heaterOn() const { return form->outputs[OutputId::Heater].value != 0; }
    std::uint32_t ein() const { return form->TimerHEin.interval(); }
    std::uint32_t aus() const { return form->TimerHAus.interval(); }
};

TEST_F(Heating, LoadDefaultsFromHeatUpToReached) {
    switchOn();
    reading(55);
    EXPECT_EQ(ein(), 900u);
    EXPECT_EQ(aus(), 1500000u);
    EXPECT_TRUE(heaterOn());
    EXPECT_TRUE(form->TimerHAus.enabled());

    reading(61.5L, 0.2L);  // pulse with the pair of the range below 70 °C
    EXPECT_EQ(ein(), 10000u);
    EXPECT_EQ(aus(), 8000u);
    EXPECT_TRUE(heaterOn());
    clock.advance(7900);
    EXPECT_TRUE(heaterOn());
    clock.advance(200);
    EXPECT_FALSE(heaterOn());  // 8 s on
    clock.advance(9800);
    EXPECT_FALSE(heaterOn());
    clock.advance(200);
    EXPECT_TRUE(heaterOn());  // 10 s off, then on again

    reading(61.5L, 0.5L);  // rising as fast as allowed: held off
    EXPECT_EQ(ein(), 1500000u);
    EXPECT_EQ(aus(), 900u);
    EXPECT_FALSE(heaterOn());

    EXPECT_FALSE(form->Timer2.enabled());
    reading(63.0L, 0.5L);
    EXPECT_EQ(ein(), 999u);
    EXPECT_EQ(aus(), 999u);
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(form->TimerHEin.enabled());
    EXPECT_FALSE(form->TimerHAus.enabled());
    EXPECT_TRUE(form->Timer2.enabled()) << "the process step is woken";
    EXPECT_TRUE(form->TimerHSet.enabled()) << "the control goes on ticking in Reached";
    EXPECT_EQ(errorBoxes(), 0u);
}

TEST_F(Heating, TicksBetweenEntriesLeaveThePairAlone) {
    switchOn();
    reading(61.5L, 0.2L);
    // The same state on every tick: the pulse cycle runs by itself, 8 s on, 10 s off.
    int onMs = 0;
    for (int ms = 0; ms < 18000; ms += 100) {
        if (heaterOn()) onMs += 100;
        write("Temperatur/log.txt", "a;61.5\r\n");
        form->TemperatureHistory.fill(61.3L);
        clock.advance(100);
    }
    EXPECT_EQ(onMs, 8000);
}

TEST_F(Heating, HysteresisBandAfterTheTargetWasReached) {
    switchOn();
    reading(63.0L);
    ASSERT_EQ(ein(), 999u);
    form->Timer2.setEnabled(false);
    reading(62.6L);
    EXPECT_EQ(ein(), 999u) << "within the hysteresis it stays Reached";
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(form->Timer2.enabled()) << "no new entry, no new wake";
    reading(62.4L, 0.1L);
    EXPECT_EQ(ein(), 10000u) << "deficit 0.1, slow rise: pulse";
    EXPECT_TRUE(heaterOn());
    reading(62.6L, 0.1L);
    EXPECT_EQ(ein(), 10000u) << "the full deficit counts again until the target";
    reading(63.0L);
    EXPECT_EQ(ein(), 999u);
    EXPECT_TRUE(form->Timer2.enabled());
}

TEST_F(Heating, NextTargetWithinTheHysteresisWaitsInReached) {
    switchOn();
    reading(63.0L);
    ASSERT_EQ(ein(), 999u);
    form->TargetTemperature = 63.4L;  // the next rest, 0.4 K above
    reading(63.0L);
    reading(63.0L);
    EXPECT_EQ(ein(), 999u);
    EXPECT_FALSE(heaterOn());
    reading(62.8L);  // below the new target less the hysteresis
    EXPECT_EQ(ein(), 10000u);
    EXPECT_TRUE(heaterOn());
    reading(63.2L);
    EXPECT_TRUE(heaterOn()) << "heated to the new target";
    reading(63.4L);
    EXPECT_EQ(ein(), 999u);
}

TEST_F(Heating, WithoutPulsingHeatsRightUpToTheTarget) {
    form->CheckBox34.setChecked(false);
    switchOn();
    reading(62.9L, 0.2L);
    EXPECT_EQ(ein(), 900u);
    EXPECT_TRUE(heaterOn());
    reading(62.9L, 0.5L);
    EXPECT_EQ(ein(), 1500000u);
    EXPECT_FALSE(heaterOn());
}

TEST_F(Heating, ZeroPulseWidths) {
    // Target 95 °C takes the range from 90 °C: 10 s on, 0 s off. Pulse is entered anew every
    // second and the heater never goes off.
    form->TargetTemperature = 95;
    form->ChoosePulsePair();
    ASSERT_EQ(form->CurrentOffPulse, 0);
    switchOn();
    reading(94.0L);
    EXPECT_EQ(ein(), 800u);
    EXPECT_EQ(aus(), 1500000u);
    lpt.clear();
    for (int i = 0; i < 10; ++i) {
        write("Temperatur/log.txt", "a;94.0\r\n");
        form->TemperatureHistory.fill(94.0L);
        for (int ms = 0; ms < 1000; ms += 100) {
            clock.advance(100);
            EXPECT_TRUE(heaterOn()) << i << " " << ms;
        }
    }
    EXPECT_GE(lpt.writes().size(), 10u) << "switched on again at each tick";

    // An on width of 0 with an off width of 10: 0.8 s of heating at each tick.
    ASSERT_TRUE(form->PageControl1.userSelect(form->TabSheet4));
    ASSERT_TRUE(form->ComboBox21.userType("0"));  // on width up to 90 °C
    form->TargetTemperature = 85;
    form->ChoosePulsePair();
    ASSERT_EQ(form->CurrentOnPulse, 0);
    ASSERT_EQ(form->CurrentOffPulse, 5);
    reading(84.0L);
    EXPECT_EQ(ein(), 1500000u);
    EXPECT_EQ(aus(), 800u);
    for (int i = 0; i < 5; ++i) {
        clock.advance(700);
        EXPECT_TRUE(heaterOn()) << i;
        clock.advance(200);
        EXPECT_FALSE(heaterOn()) << i;
        clock.advance(100);  // the next tick enters Pulse again
    }
}

TEST_F(Heating, OffWidthOfOneSecondMatchesTheStartMarker) {
    ASSERT_TRUE(form->PageControl1.userSelect(form->TabSheet4));
    ASSERT_TRUE(form->ComboBox18.userType("1"));  // off width up to 70 °C
    form->ChoosePulsePair();
    ASSERT_EQ(form->CurrentOffPulse, 1);
    switchOn();
    reading(61.5L, 0.2L);
    EXPECT_EQ(ein(), 1000u);
    EXPECT_EQ(aus(), 1000u);
    EXPECT_FALSE(heaterOn()) << "no entry action: the heater stays as it was";
    EXPECT_FALSE(form->TimerHEin.enabled());
    reading(55);  // a change of state enters afresh
    EXPECT_TRUE(heaterOn());
}

TEST_F(Heating, MissingHeaterPictureAtTheReachIsToldOnceThePairIsOff) {
    switchOn();
    reading(55);
    ASSERT_TRUE(heaterOn());
    std::filesystem::remove(dir / "Graphics" / "Feuer-aus.bmp");
    // While the box is up the timers go on for a while; the heater must stay off.
    bool heaterStayedOff = true;
    dialogs.answer(0, [&] {
        for (int i = 0; i < 30; ++i) {
            clock.advance(100);
            heaterStayedOff = heaterStayedOff && !heaterOn();
        }
    });
    reading(63.0L);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_TRUE(heaterStayedOff);
    EXPECT_FALSE(heaterOn());
    EXPECT_FALSE(form->TimerHEin.enabled());
    EXPECT_FALSE(form->TimerHAus.enabled());
    EXPECT_TRUE(form->Timer2.enabled());
}

}  // namespace
}  // namespace qv::controller::test
