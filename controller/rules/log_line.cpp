/*
 * Turns one sample of a brew into a line of the process log and builds the path of the file that
 * takes it. A constant table pairs each column with a formatting function, and formatLogLine joins
 * their results. Readings pass through formatLogNumber, on and off states become 1 or 0. Nothing
 * here keeps state or writes to disk.
 */
#include "controller/rules/log_line.h"

#include <cmath>
#include <cstdio>

#include "platform/install/install_folder.h"
#include "platform/text/datetime.h"

namespace qv::controller::rules {
namespace {

std::string flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

// Each row's index must equal its column value. The writer goes by position and never reads
// `column`, so a moved row would shift fields under readers that use LogColumn.
const std::array<LogFieldRow, kLogColumns> kLogLayout = {{
    {kLogDate, "date",
     [](const LogSample& s) { return text::formatDateTime("dd/mm/yyyy", s.time); }},
    {kLogTime, "time", [](const LogSample& s) { return text::formatDateTime("hh:nn:ss", s.time); }},
    {kLogHeater, "heater", [](const LogSample& s) { return flag(s.heater); }},
    {kLogStirrer, "stirrer", [](const LogSample& s) { return flag(s.stirrer); }},
    {kLogPump, "pump", [](const LogSample& s) { return flag(s.pump); }},
    {kLogBrewerCall, "brewer call", [](const LogSample& s) { return flag(s.brewerCall); }},
    {kLogActual, "actual", [](const LogSample& s) { return formatLogNumber(s.actual); }},
    {kLogTarget, "target", [](const LogSample& s) { return formatLogNumber(s.target); }},
}};

std::string formatLogLine(const LogSample& sample) {
    std::string line;
    for (const LogFieldRow& row : kLogLayout) {
        line += row.format(sample);
        // The last field is ended too, because splitLogLine drops whatever follows the last
        // delimiter.
        line += ';';
    }
    return line;
}

std::string formatLogNumber(long double value) {
    if (value == 0) return "0";  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", value);
    std::string s = buf;
    // The platform writes exponents as "E-6", "E+20": no padding zeros.
    const std::size_t e = s.find('e');
    // "%Lg" turns to an exponent below 0.0001 and from 1e15 up: 0.00001 prints as "1e-05" and
    // leaves here as "1E-5".
    if (e != std::string::npos) {
        std::string mantissa = s.substr(0, e);
        const char sign = s[e + 1];
        std::string digits = s.substr(e + 2);
        while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
        s = mantissa + "E" + (sign == '-' ? "-" : "+") + digits;
    }
    return s;
}

std::string logFileName(std::string_view installDir, const LocalDateTime& start) {
    return install::InstallFolder(std::string(installDir))
        .logFile("log_" + text::formatDateTime("ddmmyyyyhhnnss", start) + ".log");
}

}  // namespace qv::controller::rules
