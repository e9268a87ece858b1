/*
 * Converts between calendar fields, day numbers with a fraction, and text. Both directions go
 * through dayNumber(), which counts days from the year 1; subtracting kEpoch gives the stored
 * value and adding it back leads to the calendar again. The text readers split their input with
 * numberParts() and leave the range checks to encodeDate() and encodeTime(), so an impossible date
 * fails there. Formatting works on the calendar fields alone.
 */
#include "platform/text/datetime.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace qv::text {
namespace {

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly, so callers must have checked that it is 1 to 12.
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1.1.0001 to the given date (proleptic Gregorian calendar).
long long dayNumber(int y, int m, int d) {
    const long long yy = y - 1;
    // Counts the finished years before y with their leap days: every fourth year, less the
    // centuries, plus every 400th year. 1.1.0001 gives 0 and 1.3.0001 gives 59.
    long long n = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) n += daysInMonth(y, i);
    return n + d - 1;
}

const long long kEpoch = dayNumber(1899, 12, 30);

// Splits at the separator into trimmed parts of digits only.
std::optional<std::vector<int>> numberParts(std::string_view s, char separator) {
    std::vector<int> parts;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && s[i] == ' ') ++i;
        int value = 0, digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Four digits at most keep the value within an int. Leading zeros count too, so
            // "00012" is refused.
            if (++digits > 4) return std::nullopt;
            value = value * 10 + (s[i] - '0');
            ++i;
        }
        if (digits == 0) return std::nullopt;
        parts.push_back(value);
        while (i < s.size() && s[i] == ' ') ++i;
        // The text may end only after a number. After a separator the loop needs another one, so
        // "1.2." fails for want of digits.
        if (i == s.size()) return parts;
        if (s[i] != separator) return std::nullopt;
        ++i;
    }
}

}  // namespace

std::optional<double> encodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(dayNumber(year, month, day) - kEpoch);
}

std::optional<double> encodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return std::nullopt;
    return ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

double toDateTime(const LocalDateTime& t) {
    // A date or time that does not exist counts as 0, so the other half still enters the sum.
    return encodeDate(t.year, t.month, t.day).value_or(0) +
           encodeTime(t.hour, t.minute, t.second, t.millisecond).value_or(0);
}

LocalDateTime fromDateTime(double value) {
    // Rounding down keeps the fraction from 0 upwards even before the epoch: -1.25 splits into day
    // -2 and 0.75, which is 28.12.1899 18:00, and toDateTime() adds them up to -1.25 again.
    const double whole = std::floor(value);
    long long days = static_cast<long long>(whole) + kEpoch;
    long long ms = std::llround((value - whole) * 86400000.0);
    // Rounding to milliseconds can fill the whole day: a fraction of 0.999999999 becomes 86400000
    // ms, which is midnight of the next day and not hour 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    LocalDateTime t;
    // No year is longer than 366 days, so this first guess is never too late for days from
    // 1.1.0001 on, and the loop only has to count upwards.
    int y = static_cast<int>(days / 366) + 1;
    while (dayNumber(y + 1, 1, 1) <= days) ++y;
    int m = 1;
    while (m < 12 && dayNumber(y, m + 1, 1) <= days) ++m;
    t.year = y;
    t.month = m;
    t.day = static_cast<int>(days - dayNumber(y, m, 1)) + 1;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

std::optional<double> tryStrToDate(std::string_view s) {
    const auto parts = numberParts(s, kDateSeparator);
    if (!parts || parts->size() != 3) return std::nullopt;
    int year = (*parts)[2];
    // Tests the value and not the digits typed: "5", "05" and "0005" all mean 2005.
    if (year < 100) year += 2000;
    return encodeDate(year, (*parts)[1], (*parts)[0]);
}

std::optional<double> tryStrToTime(std::string_view s) {
    const auto parts = numberParts(s, kTimeSeparator);
    if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
    return encodeTime((*parts)[0], (*parts)[1], parts->size() == 3 ? (*parts)[2] : 0);
}

std::string formatDateTime(std::string_view pattern, const LocalDateTime& t) {
    std::string out;
    char buf[8];
    for (std::size_t i = 0; i < pattern.size();) {
        // Moves i past the token only on a match, so a failed test leaves the place unchanged for
        // the next one.
        const auto take = [&](std::string_view token) {
            if (pattern.substr(i, token.size()) != token) return false;
            i += token.size();
            return true;
        };
        const auto two = [&](int v) {
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
        };
        if (take("yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", t.year);
            out += buf;
        } else if (take("dd")) {
            two(t.day);
        } else if (take("mm")) {
            two(t.month);
        } else if (take("hh")) {
            two(t.hour);
        } else if (take("nn")) {
            two(t.minute);
        } else if (take("ss")) {
            two(t.second);
        } else if (take(":")) {
            out += kTimeSeparator;
        } else if (take("/")) {
            out += kDateSeparator;
        } else {
            // A letter that completes no token is copied as it stands, so a single "d" stays a
            // "d".
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace qv::text
