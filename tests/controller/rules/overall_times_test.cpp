// The overall rest, heating and process times, their display modes and the ETA by tables.
#include "controller/rules/overall_times.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv::controller::test {
namespace {

using rules::OverallInput;
using rules::OverallRest;
using rules::OverallTimes;

// Fills only the first two rests; whatever else OverallInput holds keeps its default. The tests
// pass {} as the second rest when just one should count.
OverallInput twoRests(OverallRest a, OverallRest b, std::int32_t start, long double actual,
                      long double rate) {
    OverallInput in;
    in.rests[0] = a;
    in.rests[1] = b;
    in.startTemperature = start;
    in.actualTemperature = actual;
    in.heatingRate = rate;
    return in;
}

// Rounding down is done as Round(x - 0.5) with halves going to even, so an exact odd mean loses
// one: 51 becomes 50.5 and shows 50, while 51.2 becomes 50.7 and shows 51. An exact even mean such
// as 30 stays. With a total duration of 0 the progress is 100, which also avoids dividing by zero.
TEST(OverallTimesRule, RestProgressIsDurationWeightedAndRoundedDown) {
    struct Case {
        const char* what;
        OverallRest a, b;
        std::int32_t progress, total;
    };
    const Case cases[] = {
        // A = 60 * 45 = 2700 over 90 minutes: Round(30 - 0.5), the half goes to the even 30.
        {"45 % of 60 and 0 % of 30", {true, 60, 60, 45, 33}, {true, 70, 30, 0, 30}, 30, 90},
        {"a mean of exactly 51 %", {true, 60, 50, 51, 0}, {true, 70, 50, 51, 0}, 50, 100},
        {"a mean of 51.2 %", {true, 60, 40, 52, 0}, {true, 70, 10, 48, 0}, 51, 50},
        {"only zero durations", {true, 60, 0, 0, 0}, {true, 70, 0, 0, 0}, 100, 0},
        {"a disabled rest counts not (49.5 to 50)",
         {true, 60, 60, 50, 30},
         {false, 90, 30, 0, 30},
         50,
         60},
    };
    for (const Case& c : cases) {
        const OverallTimes t = rules::computeOverallTimes(twoRests(c.a, c.b, 20, 20, 1));
        EXPECT_EQ(t.overallRestProgress, c.progress) << c.what;
        EXPECT_EQ(t.totalRestTime, c.total) << c.what;
    }
}

// Unlike the total duration and the progress, the remaining time takes in disabled rests too: 30
// and 25 give 55. Whoever changes one of these sums must not carry its filter over to the other.
TEST(OverallTimesRule, RemainingRestTimeSumsEveryRestEnabledOrNot) {
    const OverallTimes t = rules::computeOverallTimes(
        twoRests({true, 60, 60, 50, 30}, {false, 90, 30, 0, 25}, 20, 20, 1));
    EXPECT_EQ(t.remainingRestTime, 55);
    EXPECT_EQ(t.maxRestTemperature, 60);  // the disabled 90 is no target of this brew
}

// Heating times are the degrees to the highest target divided by the rate, never below 0, and the
// process times add the rest times. In the first row 78 - 20 gives 58 minutes in total and 78 -
// 50.3 = 27.7 gives 28 remaining, so the process takes 58 + 30 = 88 with 28 + 10 = 38 left.
// Heating progress, 30 of 58, rounds to the nearest 52, but process progress, 50 of 88 or 56.8, is
// cut to 56.
TEST(OverallTimesRule, HeatingAndProcessTimes) {
    struct Case {
        const char* what;
        std::int32_t maxTarget, start;
        long double actual, rate;
        // The values are positional: remaining and total rest time, rest progress, highest target,
        // total and remaining heating time, total and remaining process time, then heating and
        // process progress. Heating progress may go negative, as with 19 total and 24 remaining
        // minutes, and is 100 when the total is 0, even with 5 minutes still to heat.
        OverallTimes expected;
    };
    // One enabled rest of 30 minutes with 10 left, at 0 % progress.
    const Case cases[] = {
        {"78/20/1.0/50.3", 78, 20, 50.3L, 1.0L, {10, 30, 0, 78, 58, 28, 88, 38, 52, 56}},
        {"actual above the highest target",
         78,
         20,
         80.0L,
         1.0L,
         {10, 30, 0, 78, 58, 0, 88, 10, 100, 88}},
        {"start above the highest target",
         65,
         70,
         60.0L,
         1.0L,
         {10, 30, 0, 65, 0, 5, 30, 15, 100, 50}},
        {"colder than at the start", 78, 40, 30.0L, 2.0L, {10, 30, 0, 78, 19, 24, 49, 34, -26, 30}},
        // Exactly half a rate below the target rounds to 0 minutes: the brew can stop.
        {"half a rate below", 78, 20, 77.5L, 1.0L, {10, 30, 0, 78, 58, 0, 88, 10, 100, 88}},
        {"just over half a rate below",
         78,
         20,
         77.4L,
         1.0L,
         {10, 30, 0, 78, 58, 1, 88, 11, 98, 87}},
        // No heating estimate: both heating times 0, the process time is the rest time.
        {"a rate of 0", 78, 20, 50.3L, 0.0L, {10, 30, 0, 78, 0, 0, 30, 10, 100, 66}},
    };
    for (const Case& c : cases) {
        OverallInput in = twoRests({true, c.maxTarget, 30, 0, 10}, {}, c.start, c.actual, c.rate);
        EXPECT_EQ(rules::computeOverallTimes(in), c.expected) << c.what;
    }
}

// With 1e-30 the quotient lies far beyond 32 bits, and with -1 it would turn negative. Only the
// bounds are checked, so the exact saturated value is left open.
TEST(OverallTimesRule, ATinyRateSaturatesInsteadOfWrapping) {
    for (const long double rate : {1e-30L, -1.0L}) {
        OverallInput in = twoRests({true, 78, 30, 0, 10}, {}, 20, 50.3L, rate);
        const OverallTimes t = rules::computeOverallTimes(in);
        EXPECT_GE(t.totalHeatTime, 0);
        EXPECT_GE(t.remainingHeatTime, 0);
        EXPECT_LE(t.heatProgress, 100);
    }
}

TEST(OverallTimesRule, ModesFollowEachOtherAndShowTheirFigures) {
    // All ten values differ, so a figure taken from the wrong field fails the test.
    const OverallTimes t{10, 30, 3, 78, 58, 28, 88, 38, 52, 57};
    struct Case {
        std::string caption, next;
        // The figure pairs remaining minutes with percent done. ETA has none because it is shown
        // as text, and an unknown caption has none either and stays as its own successor.
        std::optional<rules::OverallFigure> figure;
    };
    const Case cases[] = {
        {"Gesamtrast", "Gesamtheizzeit", rules::OverallFigure{10, 3}},
        {"Gesamtheizzeit", "Gesamtprozeß", rules::OverallFigure{28, 52}},
        {"Gesamtprozeß", "ETA", rules::OverallFigure{38, 57}},
        {"ETA", "Gesamtrast", std::nullopt},
        {"Restzeit", "Restzeit", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::nextOverallMode(c.caption), c.next) << c.caption;
        EXPECT_EQ(rules::overallFigure(c.caption, t), c.figure) << c.caption;
    }
}

// Whole minutes are added and seconds never round up: 14:07:50 plus 95 minutes is 15:42:50 and
// shows 15:42. The later rows cross a year's end, a leap day and many days at once: 29999 minutes
// are 20 days, 19 hours and 59 minutes.
TEST(OverallTimesRule, EtaCutsTheSeconds) {
    struct Case {
        LocalDateTime now;
        std::int32_t minutes;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 12, 21, 14, 7, 50, 0}, 95, "21.12.2026 15:42"},
        {{2026, 12, 21, 14, 7, 0, 0}, 95, "21.12.2026 15:42"},
        {{2026, 12, 21, 14, 7, 59, 999}, 0, "21.12.2026 14:07"},
        {{2026, 12, 31, 23, 30, 0, 0}, 45, "01.01.2027 00:15"},
        {{2028, 2, 28, 22, 0, 0, 0}, 24 * 60, "29.02.2028 22:00"},
        {{2026, 3, 5, 9, 0, 0, 0}, 29999, "26.03.2026 04:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::etaText(c.now, c.minutes), c.text) << c.text;
}

}  // namespace
}  // namespace qv::controller::test
