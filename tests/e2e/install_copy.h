#pragma once
// A fixture that runs each test in its own copy of the install folder, programs included
// (the test bench's copy: no temperature or display files an earlier run may have left).
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/bench.h"
#include "tests/e2e/process.h"

namespace qv::e2e {

// Sets the value of setup line `line` (1-based), keeping its key and the file's bytes
// otherwise: code page 1252, CR LF.
inline void setSetupValue(const std::filesystem::path& file, int line, const std::string& value) {
    const std::string bytes = slurp(file);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(
            bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    std::string& l = lines.at(static_cast<std::size_t>(line - 1));
    l = l.substr(0, l.rfind(';') + 1) + value;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& each : lines) out << each << "\r\n";
}

// One rest of a brew's schedule: target (°C), minutes, stirrer with its ON and OFF seconds,
// the brewer's call and its text.
struct Rest {
    int target, minutes;
    bool stirrer;
    int on, off;
    bool call;
    std::string text;
};

// The start settings the controller loads at its start: the recipe block and the options,
// with "Log schreiben" as `log` says.
inline void writeStartSettings(const std::filesystem::path& file, const std::vector<Rest>& rests,
                               bool log = false) {
    std::vector<std::string> lines;
    const auto each = [&](auto line) {
        for (std::size_t k = 0; k < 10; ++k) lines.push_back(line(k, k < rests.size()));
    };
    const auto yes = [](bool b) { return std::string(b ? "TRUE" : "FALSE"); };
    for (std::size_t k = 0; k < 10; ++k) {
        lines.push_back(k < rests.size() ? std::to_string(rests[k].target) : "20");
        lines.push_back(k < rests.size() ? std::to_string(rests[k].minutes) : "60");
    }
    each([&](std::size_t k, bool used) { return used ? std::to_string(rests[k].on) : "60"; });
    each([&](std::size_t k, bool used) { return used ? std::to_string(rests[k].off) : "60"; });
    each([&](std::size_t, bool used) { return yes(used); });
    each([&](std::size_t k, bool used) { return yes(used && rests[k].call); });
    each([&](std::size_t k, bool used) { return yes(used && rests[k].stirrer); });
    each([&](std::size_t k, bool used) { return used ? rests[k].text : ""; });
    each([&](std::size_t k, bool) { return "Rast " + std::to_string(k + 1); });
    // Alarm mode, log, sensor watchdog, pulsed, gradient, hysteresis, overall display,
    // the timed start's sensor program and lead time. Without the gradient limit the short
    // heat-ups take seconds, not minutes.
    for (const std::string& option :
         {std::string("Alarm pulsen"), yes(log), yes(false), yes(true), yes(false), yes(true),
          std::string("Gesamtrast"), yes(false), yes(false), yes(false), std::string("5")})
        lines.push_back(option);
    std::ofstream out(file, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

class InstallCopyTest : public qv::testing::Bench {
protected:
    InstallCopyTest() : Bench(Programs::Copy) {}
    std::filesystem::path setup() const { return dir / "Setup" / "setup.txt"; }

    // Batch mode with scripts that record each run, by its name, as a line of batch.log; the
    // names in the order of setup lines 15 to 22.
    void recordBatchRuns() const {
        const char* const names[] = {"Heizung-Ein", "Heizung-Aus", "Ruehrwerk-Ein", "Ruehrwerk-Aus",
                                     "Pumpe-Ein",   "Pumpe-Aus",   "Alarm-Ein",     "Alarm-Aus"};
        std::filesystem::create_directories(dir / "Batch");
        setSetupValue(setup(), 2, "BATCH");
        for (int i = 0; i < 8; ++i) {
            const std::filesystem::path script = dir / "Batch" / (std::string(names[i]) + ".sh");
            std::ofstream(script, std::ios::binary)
                << "echo " << names[i] << " >> '" << (dir / "batch.log").string() << "'\n";
            setSetupValue(setup(), 15 + i, script.string());
        }
    }
    // The scripts run so far, in the order they ran.
    std::vector<std::string> batchRuns() const {
        std::vector<std::string> lines;
        std::ifstream in(dir / "batch.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

}  // namespace qv::e2e
