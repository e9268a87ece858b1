/*
 * Prints the calendar fields as they stand, with leading zeros and fixed separators, so the result
 * does not depend on the system's locale.
 */
#include "platform/time/date_text.h"

#include <cstdio>

namespace qv {

std::string dateToStr(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
    return text;
}

std::string timeToStr(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

std::string dateTimeToStr(const LocalDateTime& t) {
    return dateToStr(t) + " " + timeToStr(t);
}

}  // namespace qv
