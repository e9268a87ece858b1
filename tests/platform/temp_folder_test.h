/*
 * Builds a folder name from the running suite, the process id and the test name, so test processes
 * running side by side do not share files. SetUp() fills dir_ before each test body; the body
 * turns file names into paths with path(), then writes with put() and reads back with bytes().
 */
#pragma once
// A test with a fresh folder of its own under the system temp folder, removed at its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qv::test {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* const test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_" + std::string(test->test_suite_name()) + "_" + std::to_string(::getpid()) +
                "_" + test->name());
        // remove_all() accepts a missing folder, so this only matters when an earlier run left one
        // under the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string bytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void put(const std::string& p, const std::string& b) {
        std::ofstream(p, std::ios::binary) << b;
    }
    std::filesystem::path dir_;
};

}  // namespace qv::test
