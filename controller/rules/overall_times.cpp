/*
 * Derives the overall figures of a brew from the state of its rests and the temperatures, and
 * turns them into what the display shows. One pass over the rests yields the sums and the highest
 * target, from which the heating times follow, then the process times, then the percentages; each
 * stage reads the results of the one before. The mode caption selects the pair of figures to show,
 * while the ETA is a text made separately from a time and a number of minutes.
 */
#include "controller/rules/overall_times.h"

#include <chrono>
#include <cstdio>

#include "platform/text/rules.h"

namespace qv::controller::rules {
namespace {

std::int32_t roundToInt(long double value) {
    return static_cast<std::int32_t>(text::roundHalfEven(value));
}

// A tiny heating rate makes a quotient beyond any minute count; held far below the point
// where the process time's sum would overflow.
constexpr std::int32_t kMaxHeatMinutes = 1 << 28;

std::int32_t heatMinutes(long double kelvin, long double rate) {
    // Written as a negation so that a NaN rate also ends here, before the division.
    if (!(rate > 0)) return 0;
    const long double minutes = kelvin / rate;
    // Must come before the rounding, because a huge quotient would not fit the 32-bit result; an
    // infinite or NaN quotient is caught as well.
    if (!(minutes < kMaxHeatMinutes)) return kMaxHeatMinutes;
    const std::int32_t rounded = roundToInt(minutes);
    // Kelvin is negative once the temperature is above the highest target, and then no heating
    // time is left.
    return rounded < 0 ? 0 : rounded;
}

}  // namespace

OverallTimes computeOverallTimes(const OverallInput& in) {
    OverallTimes t;
    std::int64_t weighted = 0;
    for (const OverallRest& r : in.rests) {
        t.remainingRestTime += r.remaining;
        if (!r.enabled) continue;
        // Widened before multiplying, so that neither the product nor the sum is held to 32 bits.
        weighted += std::int64_t{r.duration} * r.progress;
        t.totalRestTime += r.duration;
        if (r.target > t.maxRestTemperature) t.maxRestTemperature = r.target;
    }
    // Weights each rest's percentage by its length: 30 minutes at 100 and 60 minutes at 50 give
    // 6000 / 90 = 66.67, less a half 66.17, so 66. A full 100 becomes 99.5, which half to even
    // takes back to 100.
    t.overallRestProgress =
        t.totalRestTime <= 0
            ? 100
            : roundToInt(static_cast<long double>(weighted) / t.totalRestTime - 0.5L);
    // Without an enabled rest the highest target is still 0, so a start above 0 degrees gives no
    // heating time.
    t.totalHeatTime = heatMinutes(
        static_cast<long double>(t.maxRestTemperature - in.startTemperature), in.heatingRate);
    t.remainingHeatTime = heatMinutes(t.maxRestTemperature - in.actualTemperature, in.heatingRate);
    t.totalProcessTime = t.totalHeatTime + t.totalRestTime;
    t.remainingProcessTime = t.remainingHeatTime + t.remainingRestTime;
    // Not clamped: an actual temperature below the start can make the remaining time exceed the
    // total, and the progress negative.
    t.heatProgress =
        t.totalHeatTime <= 0
            ? 100
            : roundToInt(static_cast<long double>(t.totalHeatTime - t.remainingHeatTime) /
                         t.totalHeatTime * 100);
    // The half is taken off here too: with 65 of 140 minutes remaining, 53.57 becomes 53.07 and
    // shows as 53, not 54.
    t.processProgress =
        t.totalProcessTime <= 0
            ? 100
            : roundToInt(static_cast<long double>(t.totalProcessTime - t.remainingProcessTime) /
                             t.totalProcessTime * 100 -
                         0.5L);
    return t;
}

std::string nextOverallMode(const std::string& caption) {
    if (caption == kModeRest) return kModeHeat;
    if (caption == kModeHeat) return kModeProcess;
    if (caption == kModeProcess) return kModeEta;
    if (caption == kModeEta) return kModeRest;
    return caption;
}

std::optional<OverallFigure> overallFigure(const std::string& caption, const OverallTimes& t) {
    if (caption == kModeRest) return OverallFigure{t.remainingRestTime, t.overallRestProgress};
    if (caption == kModeHeat) return OverallFigure{t.remainingHeatTime, t.heatProgress};
    if (caption == kModeProcess) return OverallFigure{t.remainingProcessTime, t.processProgress};
    return std::nullopt;
}

std::string etaText(const LocalDateTime& now, std::int32_t minutes) {
    using namespace std::chrono;
    const sys_days day{year{now.year} / month{static_cast<unsigned>(now.month)} /
                       static_cast<unsigned>(now.day)};
    // Adding on a time point carries over day, month and year ends: 31.12.2026 23:50:40 plus 15
    // minutes gives "01.01.2027 00:05".
    const auto at = day + hours{now.hour} + std::chrono::minutes{now.minute} + seconds{now.second} +
                    std::chrono::minutes{minutes};
    const auto atDay = floor<days>(at);
    const year_month_day ymd{atDay};
    const hh_mm_ss hms{floor<seconds>(at - atDay)};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04d %02d:%02d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
    return buf;
}

}  // namespace qv::controller::rules
