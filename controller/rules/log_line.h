#pragma once
// The process log as a file layout: one line per tick of the log timer, eight fields each
// ended by ";". Grid column c of the log view holds field c + 1.
#include <array>
#include <string>
#include <string_view>

#include "platform/time/scheduler.h"

namespace qv::controller::rules {

enum LogColumn : int {
    kLogDate = 0,
    kLogTime = 1,
    kLogHeater = 2,
    kLogStirrer = 3,
    kLogPump = 4,
    kLogBrewerCall = 5,
    kLogActual = 6,
    kLogTarget = 7,
};
inline constexpr int kLogColumns = 8;

// What one tick writes.
struct LogSample {
    LocalDateTime time;
    bool heater = false;
    bool stirrer = false;
    bool pump = false;
    bool brewerCall = false;
    long double actual = 0;
    long double target = 0;
};

struct LogFieldRow {
    LogColumn column;
    const char* name;
    std::string (*format)(const LogSample&);
};
// The layout, field by field, in file order; the writer walks it.
extern const std::array<LogFieldRow, kLogColumns> kLogLayout;

// The line without its line end: "15.12.2026;10:15:20;1;1;0;0;63.5;65;".
std::string formatLogLine(const LogSample& sample);

// General decimal form with at most 15 significant digits and "." as separator:
// 63.5 -> "63.5", 65 -> "65".
std::string formatLogNumber(long double value);

// The log of a brew started at `start` in the install folder's log folder:
// installDir + "log\log_" + start as "ddmmyyyyhhnnss" + ".log".
std::string logFileName(std::string_view installDir, const LocalDateTime& start);

}  // namespace qv::controller::rules
