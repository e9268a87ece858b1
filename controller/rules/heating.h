#pragma once
// The heater's decisions, free of the window: which state a temperature reading asks for,
// the timer intervals that hold each state, and the pulse widths for a target's range.
// The state lives in the heater pair's intervals: the interval of TimerHEin is its marker.
#include <cstdint>

namespace qv::controller::rules {

enum class HeatingState { Heat, Pulse, GradientHold, Reached };

inline constexpr std::uint32_t kReachedMarker = 999;
// What every press of Start leaves in both heater intervals: it matches no marker, except a
// Pulse marker of an off width of 1 s.
inline constexpr std::uint32_t kFreshMarker = 1000;

struct HeatingSettings {
    long double pulseBand = 2.0L;
    long double gradientLimit = 0.5L;
    long double switchHysteresis = 0.5L;
    bool pulsed = true;      // "Heizung gepulst"
    bool gradient = true;    // "Heizung Gradient"
    bool hysteresis = true;  // "Heizung Hysterese"
};

struct HeatingReading {
    long double target = 0;
    long double actual = 0;
    long double gradient = 0;
    std::uint32_t marker = 0;  // TimerHEin's interval now
};

struct HeatingDecision {
    HeatingState state;
    long double deficit;                 // TemperatureDeficit
    long double effectiveGradientLimit;  // EffectiveGradientLimit
};

HeatingDecision chooseHeatingState(const HeatingSettings& settings, const HeatingReading& reading);

struct HeaterIntervals {
    std::uint32_t ein;  // TimerHEin: the off phase, and the state's marker
    std::uint32_t aus;  // TimerHAus: the on phase
};

// The intervals that entering `state` sets, zero pulse widths resolved.
HeaterIntervals enterIntervals(HeatingState state, std::int32_t onPulse, std::int32_t offPulse);

// True when TimerHEin's interval already names `state`, so the tick changes nothing. For Pulse
// the marker is the off width in ms as computed, before the zero widths are resolved, so a
// zero width re-enters Pulse at every tick.
bool markerMatches(HeatingState state, std::uint32_t marker, std::int32_t offPulse);

struct PulseTable {
    std::int32_t on60, off60, on70, off70, on80, off80, on90, off90, on100, off100;
};
struct PulsePair {
    std::int32_t on;
    std::int32_t off;
    bool operator==(const PulsePair&) const = default;
};
PulsePair choosePulsePair(long double target, const PulseTable& table);

}  // namespace qv::controller::rules
