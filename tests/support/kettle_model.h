#pragma once
// A mash kettle for whole-brew tests: about 30 l of mash heated by a 3 kW element that
// hands its heat on with a delay, losing heat to a 20 °C room, read by a sensor that lags
// a few seconds. It writes its readings to the temperature text file as a sensor program
// does, on virtual time (VirtualKettle) or as a small process of its own (qv_kettle).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/scheduler.h"

namespace qv::testing {

struct KettleParameters {
    double heatCapacity = 30 * 4000.0;  // J/K: 30 l of mash
    double heaterPower = 3000;          // W
    double heatLoss = 10;               // W/K to the room
    double roomTemperature = 20;        // °C
    double startTemperature = 20;       // °C, mash and sensor alike
    double elementLag = 30;             // s: the element warms up and cools down
    double sensorLag = 4;               // s
};

// The physics alone; time is passed in.
class KettleModel {
public:
    explicit KettleModel(KettleParameters p = {});
    void step(double seconds, bool heaterOn);
    double mash() const { return mash_; }
    double sensor() const { return sensor_; }
    // Heat flowing from the element into the mash, W.
    double deliveredPower() const { return delivered_; }
    const KettleParameters& parameters() const { return p_; }

private:
    KettleParameters p_;
    double mash_, sensor_, delivered_ = 0;
};

// "dd-mm-yyyy hh:nn:ss;62.3": one reading as the sensor programs write it.
std::string temperatureLine(const LocalDateTime& at, double celsius);
// Appends one line with CR LF; false when the file could not be opened (the controller
// may be replacing it), so the reading is lost as a real sensor's would be.
bool appendReading(const std::filesystem::path& file, const std::string& line);
// The heater line (the third) of the controller's display file; none when the file is
// missing or short, as between the controller's delete and rewrite.
std::optional<bool> heaterFromDisplayFile(const std::filesystem::path& file);

// The kettle on a program's scheduler: every `readingInterval` ms it advances the physics
// by that time with the heater state it reads, and appends the sensor's reading.
class VirtualKettle {
public:
    struct Sample {
        std::uint64_t ms;  // since the kettle was made
        double mash, sensor;
        bool heater;
    };

    VirtualKettle(Scheduler& scheduler, std::filesystem::path temperatureFile,
                  std::function<bool()> heaterOn, KettleParameters p = {},
                  std::uint32_t readingInterval = 1000);
    ~VirtualKettle();
    VirtualKettle(const VirtualKettle&) = delete;
    VirtualKettle& operator=(const VirtualKettle&) = delete;

    const KettleModel& model() const { return model_; }
    // One sample per reading, from the first on.
    const std::vector<Sample>& samples() const { return samples_; }
    // Keeps only the last sample of each reading interval when false (for long brews).
    bool keepSamples = true;

private:
    void tick();
    Scheduler& scheduler_;
    std::filesystem::path file_;
    std::function<bool()> heaterOn_;
    KettleModel model_;
    std::uint32_t interval_;
    Scheduler::TimerId timer_;
    std::uint64_t elapsed_ = 0;
    std::vector<Sample> samples_;
};

}  // namespace qv::testing
