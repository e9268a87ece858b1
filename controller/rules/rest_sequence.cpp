/*
 * Does the arithmetic and the choice of row for the rest sequence, as functions without state. The
 * time helpers go through unsigned 32-bit values, where wrapping is defined; the two jumps only
 * report which row to act on and how, and leave the change to the caller.
 */
#include "controller/rules/rest_sequence.h"

#include "platform/text/rules.h"

namespace qv::controller::rules {

std::int32_t tickDifference(std::uint32_t now, std::uint32_t since) {
    // Stays right across the wrap: since 0xFFFFFF00 and now 0x00000100 give 512 ms.
    return static_cast<std::int32_t>(now - since);
}

std::uint32_t tickShift(std::uint32_t since, std::int32_t deltaMs) {
    return since + static_cast<std::uint32_t>(deltaMs);
}

std::int32_t remainingMinutes(std::int32_t durationMs, std::int32_t elapsedMs) {
    // The 29999 makes a begun minute count as whole: 5 minutes with nothing elapsed give 329999 /
    // 60000 = 5.49998, so 5; after 60000 ms it is 4.49998, so 4.
    const auto bracket = static_cast<std::int32_t>(static_cast<std::uint32_t>(durationMs) -
                                                   static_cast<std::uint32_t>(elapsedMs) + 29999u);
    const auto minutes = text::roundHalfEven(static_cast<long double>(bracket) / 60000.0L);
    return minutes < 0 ? 0 : static_cast<std::int32_t>(minutes);
}

std::int32_t restProgress(std::int32_t elapsedMs, std::int32_t durationMs) {
    if (durationMs == 0) return 0;
    return static_cast<std::int32_t>(
        text::roundHalfEven(static_cast<long double>(elapsedMs) / durationMs * 100.0L));
}

std::int32_t restDurationMs(std::int32_t minutes) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes) * 60000u);
}

std::uint32_t stirrerInterval(std::int32_t seconds) {
    // Zero seconds still give an interval of 100 ms.
    return static_cast<std::uint32_t>(seconds) * 1000u + 100u;
}

std::optional<ForwardJump> forwardJump(std::span<const JumpRow> rows) {
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        const JumpRow& r = rows[k];
        // Tested before openness, so a rest that is open but not reached is marked first and can
        // be ended only by a later jump.
        if (!r.reached) return ForwardJump{k, ForwardAction::MarkReached};
        if (restOpen(r.remaining, r.zeroDurationPending))
            return ForwardJump{k, ForwardAction::EndRest};
    }
    return std::nullopt;
}

std::optional<BackJump> backJump(std::span<const JumpRow> rows) {
    for (int k = static_cast<int>(rows.size()) - 1; k >= 0; --k) {
        const JumpRow& r = rows[k];
        if (!r.enabled) continue;
        // Needs its own test, because restProgress gives 0 for a zero duration and the check below
        // would pass the rest over.
        if (r.duration == 0 && !r.zeroDurationPending) return BackJump{k, true};
        if (r.progress != 0) return BackJump{k, false};
    }
    return std::nullopt;
}

}  // namespace qv::controller::rules
