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
