#pragma once
// A fixture that runs each test in its own copy of the install folder, without the
// temperature and display files an earlier run may have left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/process.h"

namespace qv::e2e {

class InstallCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("qv_e2e_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::copy(QV_TEST_INSTALL_DIR, dir, std::filesystem::copy_options::recursive);
        for (const char* f : {"Temperatur/log.txt", "Display/display.txt"})
            std::filesystem::remove(dir / f);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path setup() const { return dir / "Setup" / "setup.txt"; }
    std::filesystem::path dir;
};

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

}  // namespace qv::e2e
