// The heating control's rules by tables: the state by deficit, gradient and options, the
// intervals and markers each state enters, and the pulse pair by target range.
#include "controller/rules/heating.h"

#include <gtest/gtest.h>

namespace qv::controller::test {
namespace {

using rules::HeatingState;

// The deficit, target minus actual, decides first: above 2 degrees it is Heat, at 0 or below it is
// Reached. Between them a gradient of 0.5 or more holds, and a smaller one pulses, or heats on
// when pulsing is off. For example, 63 against 60.9 leaves 2.1 and heats, while 63 against 61
// leaves exactly 2 and pulses.
TEST(HeatingRule, StateByDeficitGradientAndOptions) {
    struct Case {
        const char* what;
        long double target, actual, gradient;
        // The marker carries the state entered before. Only 999, the value that Reached enters,
        // brings the hysteresis into play: at 62.6 the deficit of 0.4 stays Reached with 999 but
        // pulses with 900. A deficit of exactly 0.5 still stays, 0.6 leaves.
        std::uint32_t marker;
        bool pulsed, gradientOn, hysteresis;
        HeatingState state;
    };
    const Case cases[] = {
        {"far below: heat", 63, 55, 0, 1000, true, true, true, HeatingState::Heat},
        {"band edge is still heat", 63, 60.9L, 0, 1000, true, true, true, HeatingState::Heat},
        {"exactly the band: pulse", 63, 61, 0, 1000, true, true, true, HeatingState::Pulse},
        {"in the band, slow rise", 63, 61.5L, 0.2L, 1000, true, true, true, HeatingState::Pulse},
        {"in the band, steep rise", 63, 61.5L, 0.5L, 1000, true, true, true,
         HeatingState::GradientHold},
        {"gradient check off", 63, 61.5L, 2.5L, 1000, true, false, true, HeatingState::Pulse},
        {"pulsing off: heat to the target", 63, 62.9L, 0.2L, 1000, false, true, true,
         HeatingState::Heat},
        {"pulsing off, steep: hold", 63, 62.9L, 0.5L, 1000, false, true, true,
         HeatingState::GradientHold},
        {"at the target", 63, 63, 0, 1000, true, true, true, HeatingState::Reached},
        {"above the target", 63, 70, -1, 1000, true, true, true, HeatingState::Reached},
        {"reached, within hysteresis", 63, 62.6L, 0, 999, true, true, true, HeatingState::Reached},
        {"reached, exactly the hysteresis", 63, 62.5L, 0, 999, true, true, true,
         HeatingState::Reached},
        {"reached, below hysteresis", 63, 62.4L, 0, 999, true, true, true, HeatingState::Pulse},
        {"reached, below hysteresis, steep", 63, 62.4L, 0.5L, 999, true, true, true,
         HeatingState::GradientHold},
        {"reached, hysteresis off", 63, 62.6L, 0, 999, true, true, false, HeatingState::Pulse},
        {"hysteresis only counts in Reached", 63, 62.6L, 0, 900, true, true, true,
         HeatingState::Pulse},
    };
    for (const Case& c : cases) {
        // Only the three switches are set here, so the expected states also rest on the default
        // band, hysteresis and gradient limit of HeatingSettings. Changing one of those defaults
        // moves the edges in the table.
        rules::HeatingSettings s;
        s.pulsed = c.pulsed;
        s.gradient = c.gradientOn;
        s.hysteresis = c.hysteresis;
        const auto d = rules::chooseHeatingState(s, {c.target, c.actual, c.gradient, c.marker});
        EXPECT_EQ(d.state, c.state) << c.what;
        // The limit is checked in every row, whatever the state. With the gradient check off it
        // becomes 999.9, which is why a rise of 2.5 still pulses.
        EXPECT_EQ(d.effectiveGradientLimit, c.gradientOn ? 0.5L : 999.9L) << c.what;
    }
}

// Widths go in as seconds and come out as milliseconds, crosswise: for 8 on and 10 off, ein is the
// off width, 10000, and aus the on width, 8000. A zero width is replaced by the pair 800 and
// 1500000, and when both are 0 the off width decides, giving the same pair as 10 on and 0 off.
TEST(HeatingRule, IntervalsAndMarkersOfEachState) {
    struct Case {
        const char* what;
        HeatingState state;
        std::int32_t on, off;
        std::uint32_t ein, aus;
        // For Pulse the matching marker is the raw off width times 1000, so it is 0 for an off
        // width of 0 although ein is then 800. The other states match a fixed value that does not
        // depend on the widths.
        std::uint32_t matchingMarker;
    };
    const Case cases[] = {
        {"heat", HeatingState::Heat, 8, 10, 900, 1500000, 900},
        {"pulse 8 on, 10 off", HeatingState::Pulse, 8, 10, 10000, 8000, 10000},
        {"pulse, off width 0: on throughout", HeatingState::Pulse, 10, 0, 800, 1500000, 0},
        {"pulse, on width 0: 0.8 s on", HeatingState::Pulse, 0, 10, 1500000, 800, 10000},
        {"pulse, both 0: on throughout", HeatingState::Pulse, 0, 0, 800, 1500000, 0},
        {"pulse, off 1 s: the start's value", HeatingState::Pulse, 5, 1, 1000, 5000, 1000},
        {"gradient hold", HeatingState::GradientHold, 8, 10, 1500000, 900, 1500000},
        {"reached", HeatingState::Reached, 8, 10, 999, 999, 999},
    };
    for (const Case& c : cases) {
        const auto i = rules::enterIntervals(c.state, c.on, c.off);
        EXPECT_EQ(i.ein, c.ein) << c.what;
        EXPECT_EQ(i.aus, c.aus) << c.what;
        EXPECT_TRUE(rules::markerMatches(c.state, c.matchingMarker, c.off)) << c.what;
        // The entered intervals match the marker only where no zero width was resolved.
        EXPECT_EQ(rules::markerMatches(c.state, i.ein, c.off), i.ein == c.matchingMarker) << c.what;
        // 1234 is neither a fixed marker nor a whole number of seconds, so no row may accept it.
        EXPECT_FALSE(rules::markerMatches(c.state, 1234, c.off)) << c.what;
    }
}

// Each range includes its lower bound: 59.99 still takes the first pair, 60 the second. The outer
// ranges are open, so -5 falls into the first and 150 into the last.
TEST(HeatingRule, PulsePairByTargetRange) {
    const rules::PulseTable t{5, 10, 8, 10, 10, 10, 10, 5, 10, 0};
    struct Case {
        long double target;
        rules::PulsePair pair;
    };
    const Case cases[] = {
        {0, {5, 10}},   {59.99L, {5, 10}}, {60, {8, 10}},  {69.9L, {8, 10}},
        {70, {10, 10}}, {79, {10, 10}},    {80, {10, 5}},  {89.99L, {10, 5}},
        {90, {10, 0}},  {95, {10, 0}},     {150, {10, 0}}, {-5, {5, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::choosePulsePair(c.target, t), c.pair) << static_cast<double>(c.target);
}

}  // namespace
}  // namespace qv::controller::test
