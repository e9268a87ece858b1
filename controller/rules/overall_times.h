#pragma once
// The overall figures of a brew: remaining and total rest, heating and process times,
// their progress, and the ETA text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/time/scheduler.h"

namespace qv::controller::rules {

struct OverallRest {
    bool enabled = false;
    std::int32_t target = 0;     // degrees
    std::int32_t duration = 0;   // minutes
    std::int32_t progress = 0;   // percent of the rest's gauge
    std::int32_t remaining = 0;  // minutes left, counted enabled or not
};

struct OverallInput {
    std::array<OverallRest, 10> rests{};
    std::int32_t startTemperature = 0;
    long double actualTemperature = 0;
    long double heatingRate = 0;  // kelvin per minute
};

struct OverallTimes {
    std::int32_t remainingRestTime = 0, totalRestTime = 0, overallRestProgress = 0;
    std::int32_t maxRestTemperature = 0;
    std::int32_t totalHeatTime = 0, remainingHeatTime = 0;
    std::int32_t totalProcessTime = 0, remainingProcessTime = 0;
    std::int32_t heatProgress = 0, processProgress = 0;
    bool operator==(const OverallTimes&) const = default;
};

// A heating rate of 0 (or below) gives no heating estimate: both heating times are 0,
// so the process time and the ETA rest on the rest times alone.
OverallTimes computeOverallTimes(const OverallInput& in);

// The display modes, by the caption of the mode button.
inline constexpr const char* kModeRest = "Gesamtrast";
inline constexpr const char* kModeHeat = "Gesamtheizzeit";
inline constexpr const char* kModeProcess = "Gesamtprozeß";
inline constexpr const char* kModeEta = "ETA";

// The mode a click moves on to; a caption that is no mode stays.
std::string nextOverallMode(const std::string& caption);

// Minutes and progress that a mode shows; none for ETA and for a caption that is no mode.
struct OverallFigure {
    std::int32_t minutes = 0;
    std::int32_t progress = 0;
    bool operator==(const OverallFigure&) const = default;
};
std::optional<OverallFigure> overallFigure(const std::string& caption, const OverallTimes& t);

// `now` plus `minutes`, as "dd.mm.yyyy hh:nn"; the seconds are cut, not rounded.
std::string etaText(const LocalDateTime& now, std::int32_t minutes);

}  // namespace qv::controller::rules
