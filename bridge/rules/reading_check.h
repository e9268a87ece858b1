#pragma once
// Whether a received temperature text goes into the temperature file: the controller must
// still be keeping its display file fresh, and the text must be a temperature the mash can
// have that lies within 5 K of the reading before it.
#include <string_view>

namespace qv::bridge {

enum class ReadingOutcome {
    Stale,        // the display file stands still: the controller is not running
    Implausible,  // no number, outside 0 up to below 100 °C, or a step of more than 5 K
    Accepted,
};

struct ReadingCheck {
    long double previous = 0;  // the reading before this one
    long double current = 0;   // this text's value when it converted, else `previous`
    long double step = 0;      // current - previous
    ReadingOutcome outcome = ReadingOutcome::Implausible;
};

// `lastReading` is the value of the last text that converted, also of one that was refused,
// so a jump is refused once and the next reading is measured from it.
ReadingCheck checkReading(long double lastReading, std::string_view text, bool displayStale);

}  // namespace qv::bridge
