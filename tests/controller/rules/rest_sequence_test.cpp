// The rest sequence's rules by tables: remaining minutes, progress, tick differences across
// the wrap, stirrer intervals, open rests and brewer calls, and the jumps forward and back.
#include "controller/rules/rest_sequence.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace qv::controller::test {
namespace {

// A minute that has begun counts in full: with 59000 ms gone from an hour, 59 minutes and 1 second
// are left and 60 is shown; at 60000 ms it becomes 59. Only the last millisecond already shows 0.
// In the final row 600000000 + 2000000000 exceeds the signed 32-bit range and turns negative,
// which ends at 0 like any overrun.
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

// Progress is not clamped: 90000 of 60000 ms gives 150, and a negative elapsed time gives -8. A
// duration of 0 gives 0 here, so callers cannot read it as finished.
TEST(RestSequenceRule, ProgressTickDifferencesAndStirrerIntervals) {
    struct Progress {
        std::int32_t elapsed, duration, percent;
    };
    // The element type has to be spelled out, since a range-for cannot deduce it from nested
    // braces.
    for (const Progress& c : std::initializer_list<Progress>{{0, 60000, 0},
                                                             {300, 60000, 0},  // 0.5 % to even
                                                             {900, 60000, 2},  // 1.5 % to even
                                                             {30000, 60000, 50},
                                                             {90000, 60000, 150},
                                                             {-5000, 60000, -8},
                                                             {1000, 0, 0}})
        EXPECT_EQ(rules::restProgress(c.elapsed, c.duration), c.percent) << c.elapsed;

    EXPECT_EQ(rules::tickDifference(1000, 400), 600);
    // The later tick comes first. From 0xFFFFFF00 it is 256 ticks to the wrap and 500 beyond it,
    // 756 together; swapping the arguments only changes the sign.
    EXPECT_EQ(rules::tickDifference(500, 0xFFFFFF00u), 756) << "across the wrap";
    EXPECT_EQ(rules::tickDifference(0xFFFFFF00u, 500), -756);
    EXPECT_EQ(rules::tickShift(0xFFFF0000u, 60000), 0xFFFF0000u + 60000u);
    // Shifting back past 0 wraps as unsigned arithmetic does: 1000 - 60000 becomes 4294908296.
    EXPECT_EQ(rules::tickShift(1000, -60000), 0u - 59000u);

    EXPECT_EQ(rules::restDurationMs(40), 2400000);
    EXPECT_EQ(rules::restDurationMs(9999), 599940000);
    // The product 5999940000 does not fit in 32 bits and wraps to 1704972704. The expected value
    // is multiplied unsigned because signed overflow would be undefined.
    EXPECT_EQ(rules::restDurationMs(99999), static_cast<std::int32_t>(99999u * 60000u));

    EXPECT_EQ(rules::stirrerInterval(30), 30100u);
    // The constant 100 ms on top of the seconds keeps the interval above 0 even for a setting of
    // 0.
    EXPECT_EQ(rules::stirrerInterval(0), 100u);
}

// A rest is open while minutes remain or its flag is set; the flag keeps a rest of zero duration
// from passing as finished before it was entered. The brewer call needs 0 minutes left, its own
// switch on, and that same kind of flag cleared.
TEST(RestSequenceRule, OpenRestsAndBrewerCalls) {
    EXPECT_TRUE(rules::restOpen(5, false));
    EXPECT_TRUE(rules::restOpen(0, true));
    EXPECT_FALSE(rules::restOpen(0, false));
    EXPECT_TRUE(rules::brewerCallDue(0, true, false));
    EXPECT_FALSE(rules::brewerCallDue(0, true, true)) << "zero duration still heating";
    EXPECT_FALSE(rules::brewerCallDue(1, true, false));
    EXPECT_FALSE(rules::brewerCallDue(0, false, false));
}

// The first row that is not finished decides, and rows behind it are ignored. If its target is not
// reached, the jump marks it reached; otherwise it ends the rest. A disabled rest is not skipped
// but uses up a jump of its own, so the hold behind it stays untouched.
TEST(RestSequenceRule, JumpForwardActsOnTheFirstRestNotFinished) {
    using rules::ForwardAction;
    using rules::JumpRow;
    struct Case {
        const char* what;
        std::vector<JumpRow> rows;
        std::optional<rules::ForwardJump> jump;
    };
    // The values are, in order: enabled, duration, minutes left, percent, target reached, and the
    // flag of a zero-duration rest still waiting.
    const JumpRow finished{true, 10, 0, 100, true, false};
    const JumpRow holding{true, 10, 4, 60, true, false};
    const JumpRow heating{true, 10, 10, 0, false, false};
    const JumpRow disabled{false, 0, 0, 0, false, false};
    const JumpRow zeroHeating{true, 0, 0, 0, false, true};
    // This is zeroHeating after a jump has marked it reached. Its last flag still keeps it open,
    // so a rest of zero duration in heat-up takes two jumps to finish.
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

// The search favours the last enabled row with more than 0 percent. A hold that has just begun
// shows 0 and is passed over, so a jump in its first moments reaches the rest before it.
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
    // A zero-duration rest shows 0 percent even when done, so percent alone would miss it. Reached
    // with the waiting flag cleared counts as done, and the true in its BackJump asks for the
    // waiting to be set again.
    const JumpRow zeroDone{true, 0, 0, 0, true, false};
    const JumpRow zeroPending{true, 0, 0, 0, false, true};
    // The 100 percent is deliberate bait: without the check for enabled rows this one would be
    // chosen instead of the half-done rest before it.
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

}  // namespace
}  // namespace qv::controller::test
