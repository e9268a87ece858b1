#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"

using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

class QuelvarnProcess : public InstallCopyTest {};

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
