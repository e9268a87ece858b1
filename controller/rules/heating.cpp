/*
 * Picks a heater state from the temperature deficit and the gradient, and turns it into two timer
 * intervals. Nothing is stored here: the marker passed in carries what enterIntervals chose
 * before, and hysteresis and markerMatches read the current state from it. The intervals returned
 * by the one and compared by the other must therefore change together.
 */
#include "controller/rules/heating.h"

namespace qv::controller::rules {
namespace {

constexpr std::uint32_t kLong = 1500000;   // 25 minutes: a phase that lasts
constexpr std::uint32_t kBrief = 900;      // the brief other phase of Heat and GradientHold
constexpr std::uint32_t kZeroWidth = 800;  // what a zero pulse width becomes

// Seconds to a timer interval, with the 32-bit wrap of the home platform's arithmetic.
std::uint32_t toMs(std::int32_t seconds) {
    return static_cast<std::uint32_t>(seconds) * 1000u;
}

}  // namespace

HeatingDecision chooseHeatingState(const HeatingSettings& s, const HeatingReading& r) {
    long double deficit = r.target - r.actual;
    // Once Reached, the deficit must exceed switchHysteresis before heating resumes: with target
    // 65, actual 64.7 and 0.5, it becomes -0.2 and Reached holds.
    if (r.marker == kReachedMarker && s.hysteresis) deficit -= s.switchHysteresis;
    const long double limit = s.gradient ? s.gradientLimit : 999.9L;
    HeatingState state;
    // A deficit above the band heats whatever the gradient; one exactly equal to it goes on to the
    // gradient test.
    if (deficit > s.pulseBand)
        state = HeatingState::Heat;
    else if (deficit > 0 && r.gradient < limit)
        state = s.pulsed ? HeatingState::Pulse : HeatingState::Heat;
    else if (deficit > 0)
        state = HeatingState::GradientHold;
    else
        state = HeatingState::Reached;
    return {state, deficit, limit};
}

HeaterIntervals enterIntervals(HeatingState state, std::int32_t onPulse, std::int32_t offPulse) {
    switch (state) {
        case HeatingState::Heat:
            return {kBrief, kLong};
        case HeatingState::Pulse: {
            HeaterIntervals i{toMs(offPulse), toMs(onPulse)};
            // The off width is tested first: if both are zero, the pair becomes 800 and 1500000,
            // and the next test no longer applies.
            if (i.ein == 0) i = {kZeroWidth, kLong};
            if (i.aus == 0) i = {kLong, kZeroWidth};
            return i;
        }
        case HeatingState::GradientHold:
            return {kLong, kBrief};
        case HeatingState::Reached:
            return {kReachedMarker, kReachedMarker};
    }
    return {kReachedMarker, kReachedMarker};
}

bool markerMatches(HeatingState state, std::uint32_t marker, std::int32_t offPulse) {
    switch (state) {
        case HeatingState::Heat:
            return marker == kBrief;
        case HeatingState::Pulse:
            return marker == toMs(offPulse);
        case HeatingState::GradientHold:
            return marker == kLong;
        case HeatingState::Reached:
            return marker == kReachedMarker;
    }
    return false;
}

PulsePair choosePulsePair(long double target, const PulseTable& t) {
    // Upper bounds are exclusive, so 60 already takes the on70 pair.
    if (target < 60) return {t.on60, t.off60};
    if (target < 70) return {t.on70, t.off70};
    if (target < 80) return {t.on80, t.off80};
    if (target < 90) return {t.on90, t.off90};
    return {t.on100, t.off100};
}

}  // namespace qv::controller::rules
