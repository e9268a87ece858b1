/*
 * Judges a received temperature text against the reading before it and the state of the display
 * file.
 */
#include "bridge/rules/reading_check.h"

#include "platform/text/rules.h"

namespace qv::bridge {

ReadingCheck checkReading(long double lastReading, std::string_view text, bool displayStale) {
    ReadingCheck check;
    check.previous = lastReading;
    const auto value = text::tryStrToFloat(text);
    // Without a number the step becomes 0, which would pass the step limit; the !value test is
    // what refuses the text.
    check.current = value.value_or(lastReading);
    check.step = check.current - check.previous;
    if (displayStale) {
        check.outcome = ReadingOutcome::Stale;
    } else if (!value || check.current < 0.0L || check.current >= 100.0L || check.step < -5.0L ||
               check.step > 5.0L) {
        check.outcome = ReadingOutcome::Implausible;
    } else {
        check.outcome = ReadingOutcome::Accepted;
    }
    return check;
}

}  // namespace qv::bridge
