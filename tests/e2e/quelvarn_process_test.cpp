#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

class QuelvarnProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv_e2e_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(QV_TEST_INSTALL_DIR, dir, fs::copy_options::recursive);
        for (const char* f : {"Temperatur/log.txt", "Display/display.txt"}) fs::remove(dir / f);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(QuelvarnProcess, StartsIdleReadsTheTemperatureFileAndKeepsItsSetup) {
    const std::string setup = slurp(dir / "Setup" / "setup.txt");
    ASSERT_FALSE(setup.empty());
    // A reading left from an earlier run is discarded by the start.
    { std::ofstream(dir / "Temperatur" / "log.txt", std::ios::binary) << "x;50.0\r\n"; }
    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    const std::string idle = "21.0\r\n78.0\r\n0\r\n0\r\n0\r\n0\r\ninaktiv\r\n";
    EXPECT_TRUE(waitFor(2s, [&] { return slurp(dir / "Display" / "display.txt") == idle; }))
        << slurp(dir / "Display" / "display.txt");
    EXPECT_EQ(slurp(dir / "Temperatur" / "log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    {
        std::ofstream(dir / "Temperatur" / "log.txt", std::ios::binary | std::ios::app)
            << "21-12-2026 10:00:00;63.5\r\n";
    }
    EXPECT_TRUE(waitFor(2s, [&] {
        return slurp(dir / "Display" / "display.txt").starts_with("63.5\r\n78.0\r\n");
    })) << slurp(dir / "Display" / "display.txt");
    EXPECT_TRUE(quelvarn.running());
    EXPECT_EQ(slurp(dir / "Setup" / "setup.txt"), setup);
}

}  // namespace
}  // namespace qv::e2e
