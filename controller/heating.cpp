// Heating control: the one-second tick that sets the heater pair for the current target,
// and the choice of the pulse widths for the target's range.
#include "controller/rules/heating.h"

#include "controller/quelvarn.h"

namespace qv::controller {

void TForm1::ChoosePulsePair() {
    const auto pair = rules::choosePulsePair(
        TargetTemperature, {OnPulse60, OffPulse60, OnPulse70, OffPulse70, OnPulse80, OffPulse80,
                            OnPulse90, OffPulse90, OnPulse100, OffPulse100});
    CurrentOnPulse = pair.on;
    CurrentOffPulse = pair.off;
}

void TForm1::TimerHSetTimer() {
    const rules::HeatingSettings settings{PulseBand,
                                          GradientLimit,
                                          SwitchHysteresis,
                                          CheckBox34.checked(),
                                          CheckBox36.checked(),
                                          CheckBox37.checked()};
    const auto decision = rules::chooseHeatingState(
        settings,
        {TargetTemperature, ActualTemperature, TemperatureGradient, TimerHEin.interval()});
    TemperatureDeficit = decision.deficit;
    EffectiveGradientLimit = decision.effectiveGradientLimit;
    if (rules::markerMatches(decision.state, TimerHEin.interval(), CurrentOffPulse)) return;

    const auto intervals = rules::enterIntervals(decision.state, CurrentOnPulse, CurrentOffPulse);
    TimerHEin.setInterval(intervals.ein);
    TimerHAus.setInterval(intervals.aus);
    switch (decision.state) {
        case rules::HeatingState::Heat:
        case rules::HeatingState::Pulse:
            TimerHEinTimer();
            break;
        case rules::HeatingState::GradientHold:
            TimerHAusTimer();
            break;
        case rules::HeatingState::Reached: {
            // A missing picture is told only once the heater pair is off: its box is modal
            // and the pair would go on cycling under it.
            const PictureReportsHeld held(*this);
            TimerHAusTimer();
            TimerHEin.setEnabled(false);
            Timer2.setEnabled(true);
            break;
        }
    }
}

}  // namespace qv::controller
