#pragma once
// The rest sequence, free of the window: the hold clock on the 32-bit tick count, the
// remaining minutes and the progress of a rest, which rest is current, when a rest calls
// the brewer, and which rest a jump forward or back acts on.
#include <cstdint>
#include <optional>
#include <span>

namespace qv::controller::rules {

// now - since on the 32-bit tick count that wraps, read as a signed difference.
std::int32_t tickDifference(std::uint32_t now, std::uint32_t since);
// since + deltaMs with the same wrap (the minute buttons, the resume).
std::uint32_t tickShift(std::uint32_t since, std::int32_t deltaMs);

// Whole minutes of hold left, counted down once a minute: (duration - elapsed + 29999) / 60000
// rounded half to even, never below 0. The bracket is a 32-bit whole number.
std::int32_t remainingMinutes(std::int32_t durationMs, std::int32_t elapsedMs);

// Progress in percent, rounded half to even; not clamped (the gauge clamps). A zero duration
// has no progress.
std::int32_t restProgress(std::int32_t elapsedMs, std::int32_t durationMs);

// A duration in minutes in ms, in 32 bits as the hold clock counts (a duration from a recipe
// file beyond the entry check's 9999 minutes wraps instead of overflowing).
std::int32_t restDurationMs(std::int32_t minutes);

// A stirrer time in seconds as the interval of its timer.
std::uint32_t stirrerInterval(std::int32_t seconds);

// A rest is open (waiting, heating or holding) while minutes remain or its zero-duration
// target has not been reached.
constexpr bool restOpen(std::int32_t remaining, bool zeroDurationPending) {
    return remaining != 0 || zeroDurationPending;
}

// A rest that has just ended with its brewer-call box checked calls the brewer.
constexpr bool brewerCallDue(std::int32_t remaining, bool callChecked, bool zeroDurationPending) {
    return remaining == 0 && callChecked && !zeroDurationPending;
}

// What the jumps look at in each row (index 0 is rest 1).
struct JumpRow {
    bool enabled = false;
    std::int32_t duration = 0;
    std::int32_t remaining = 0;
    std::int32_t progress = 0;  // as the gauge shows it
    bool reached = false;
    bool zeroDurationPending = false;
};

enum class ForwardAction { MarkReached, EndRest };
struct ForwardJump {
    int row;  // 0-based
    ForwardAction action;
    bool operator==(const ForwardJump&) const = default;
};
// The first rest that a jump forward acts on: one not reached is marked reached, one still
// open ends; finished rests are passed over. The enable boxes are not looked at.
std::optional<ForwardJump> forwardJump(std::span<const JumpRow> rows);

struct BackJump {
    int row;                    // 0-based
    bool restartsZeroDuration;  // a finished zero-duration rest waits for its target again
    bool operator==(const BackJump&) const = default;
};
// The enabled rest, from the last one back, that a jump back restarts: a finished
// zero-duration rest, or one whose progress shows.
std::optional<BackJump> backJump(std::span<const JumpRow> rows);

}  // namespace qv::controller::rules
