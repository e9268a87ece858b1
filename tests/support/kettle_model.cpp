/*
 * Simulates heat moving from element to mash to sensor, and exchanges it with a controller through
 * two text files. VirtualKettle ties these together: each timer tick asks for the heater state,
 * advances the model by one interval, records a sample and appends the sensor's value. The display
 * file reader serves callers that have no direct access to the controller's heater output.
 */
#include "tests/support/kettle_model.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace qv::testing {

KettleModel::KettleModel(KettleParameters p)
    : p_(p), mash_(p.startTemperature), sensor_(p.startTemperature) {}

void KettleModel::step(double seconds, bool heaterOn) {
    // Small explicit steps: every time constant is many of them long.
    constexpr double kMaxStep = 0.25;
    // The element approaches this power gradually. From cold, with the default 3000 W and 30 s
    // lag, the first 0.25 s step delivers 3000 * 0.25 / 30 = 25 W.
    const double target = heaterOn ? p_.heaterPower : 0.0;
    while (seconds > 0) {
        const double dt = std::min(seconds, kMaxStep);
        delivered_ += (target - delivered_) * std::min(1.0, dt / p_.elementLag);
        // Negative when the mash is colder than the room, which then warms it.
        const double loss = p_.heatLoss * (mash_ - p_.roomTemperature);
        mash_ += (delivered_ - loss) * dt / p_.heatCapacity;
        // Capping the factor at 1 stops the sensor from overshooting the mash when the lag is
        // shorter than the step; the element's line does the same.
        sensor_ += (mash_ - sensor_) * std::min(1.0, dt / p_.sensorLag);
        seconds -= dt;
    }
}

std::string temperatureLine(const LocalDateTime& at, double celsius) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d;%.1f", at.day, at.month, at.year,
                  at.hour, at.minute, at.second, celsius);
    return buf;
}

bool appendReading(const std::filesystem::path& file, const std::string& line) {
    // One write of the whole line, as a sensor program appends it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string bytes = line + "\r\n";
    // A partial write counts as a failure as well.
    const bool whole =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    return whole;
}

std::optional<bool> heaterFromDisplayFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int i = 0; i < 3; ++i)
        if (!std::getline(in, line)) return std::nullopt;
    // getline() removes only the LF, so the CR of a CR LF ending would make both comparisons fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "1") return true;
    if (line == "0") return false;
    return std::nullopt;
}

VirtualKettle::VirtualKettle(Scheduler& scheduler, std::filesystem::path temperatureFile,
                             std::function<bool()> heaterOn, KettleParameters p,
                             std::uint32_t readingInterval)
    : scheduler_(scheduler),
      file_(std::move(temperatureFile)),
      heaterOn_(std::move(heaterOn)),
      model_(p),
      interval_(readingInterval),
      timer_(scheduler.createTimer([this] { tick(); })) {
    scheduler_.startTimer(timer_, interval_);
}

VirtualKettle::~VirtualKettle() {
    // The timer's callback holds `this`, so it must not outlive the kettle.
    scheduler_.destroyTimer(timer_);
}

void VirtualKettle::tick() {
    // Read once, before the physics, and applied to the whole interval just elapsed.
    const bool on = heaterOn_();
    model_.step(interval_ / 1000.0, on);
    elapsed_ += interval_;
    // The first tick adds an entry even when samples are not kept, so back() is valid for the
    // overwriting that follows.
    if (keepSamples || samples_.empty()) {
        samples_.push_back({elapsed_, model_.mash(), model_.sensor(), on});
    } else {
        samples_.back() = {elapsed_, model_.mash(), model_.sensor(), on};
    }
    appendReading(file_, temperatureLine(scheduler_.now(), model_.sensor()));
}

}  // namespace qv::testing
