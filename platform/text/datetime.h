#pragma once
// Dates and times as the programs' home platform keeps them: one number of days since
// 30.12.1899, the time of day as its fraction. The system's settings here are the German
// ones: short date "dd.mm.yyyy", long time "hh:nn:ss" with ":" as time separator.
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/scheduler.h"

namespace qv::text {

inline constexpr char kDateSeparator = '.';
inline constexpr char kTimeSeparator = ':';

// Days since 30.12.1899 of a calendar date; nullopt for a date that does not exist.
std::optional<double> encodeDate(int year, int month, int day);
// Fraction of a day; nullopt for an hour, minute or second out of range.
std::optional<double> encodeTime(int hour, int minute, int second, int millisecond = 0);
double toDateTime(const LocalDateTime& t);
LocalDateTime fromDateTime(double value);

// Reads a date with the system's settings: day, month and year separated by the date
// separator, blanks around the parts allowed; a two-digit year lies in 2000 to 2099.
std::optional<double> tryStrToDate(std::string_view s);
// Reads a time of day: hour and minute, optionally seconds, separated by the time separator.
std::optional<double> tryStrToTime(std::string_view s);

// Formats with a pattern of "dd", "mm" (month), "yyyy", "hh", "nn", "ss" and literal text;
// ":" stands for the system's time separator, "/" for its date separator.
std::string formatDateTime(std::string_view pattern, const LocalDateTime& t);

}  // namespace qv::text
