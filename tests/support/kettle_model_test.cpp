// The kettle model that the whole-brew tests heat: plausible physics, readings as a sensor
// writes them, and the display file's heater line.
#include "tests/support/kettle_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/virtual_scheduler.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

TEST(KettleModel, HeatsAboutOneAndAHalfKelvinAMinuteAndCoolsSlowly) {
    KettleModel k;
    k.step(60, true);  // the element's warm-up costs the first half minute
    // Full power for a minute would give 3000 * 60 / 120000 = 1.5 K; the lagging element holds the
    // rise to roughly 0.85 K.
    EXPECT_GT(k.mash(), 20.5);
    EXPECT_LT(k.mash(), 21.2);
    k.step(600, true);
    const double at = k.mash();
    k.step(60, true);
    // By now the element is at full power, so the rise is 1.5 K less the loss. At 35 °C, for
    // instance, the loss takes 10 * 15 * 60 / 120000 = 0.075 K.
    EXPECT_NEAR(k.mash() - at, 1.5 - 10 * (at - 20) * 60 / 120000.0, 0.05);
    // Off: the element's stored heat still arrives, then the loss of about 10 W/K wins.
    const double before = k.mash();
    k.step(30, false);
    EXPECT_GT(k.mash(), before);
    // The element held about 3000 W * 30 s = 90 kJ, worth 0.75 K. Over the whole 630 s the loss
    // takes slightly more, so the mash ends just below its starting point.
    k.step(600, false);
    EXPECT_LT(k.mash(), before);
    EXPECT_GT(k.mash(), before - 1.0);
}

TEST(KettleModel, TheSensorLagsTheMash) {
    KettleModel k;
    k.step(300, true);
    EXPECT_LT(k.sensor(), k.mash());
    // A 4 s lag at 1.5 K/min leaves the sensor about 0.1 K behind.
    EXPECT_GT(k.sensor(), k.mash() - 0.2);  // a few seconds at 1.5 K/min
    // With mash, sensor and room equal and the heater off, every difference is zero, so the values
    // must stay put however many steps are taken.
    KettleParameters still;
    still.startTemperature = 62;
    still.roomTemperature = 62;
    KettleModel s(still);
    s.step(3600, false);
    EXPECT_DOUBLE_EQ(s.mash(), 62);
    EXPECT_DOUBLE_EQ(s.sensor(), 62);
}

TEST(KettleModel, ReadingLines) {
    EXPECT_EQ(temperatureLine({2026, 12, 21, 9, 5, 7, 0}, 62.349), "21-12-2026 09:05:07;62.3");
    EXPECT_EQ(temperatureLine({2026, 1, 2, 23, 59, 59, 0}, 100.0), "02-01-2026 23:59:59;100.0");
}

class KettleFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("qv-kettle-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(KettleFiles, HeaterLineOfTheDisplayFile) {
    struct Case {
        const char* content;
        std::optional<bool> heater;
    };
    // Where a fourth line exists it is the opposite of the third, so reading the wrong line would
    // fail.
    const Case cases[] = {
        {"62.3\r\n65.0\r\n1\r\n0\r\n0\r\n0\r\naktiv\r\n", true},
        {"62.3\r\n65.0\r\n0\r\n1\r\n0\r\n0\r\n", false},
        {"62.3\r\n65.0\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the next line reads it. Opening also truncates the previous case.
        std::ofstream(dir / "display.txt", std::ios::binary) << c.content;
        EXPECT_EQ(heaterFromDisplayFile(dir / "display.txt"), c.heater) << c.content;
    }
    EXPECT_EQ(heaterFromDisplayFile(dir / "missing.txt"), std::nullopt);
}

TEST_F(KettleFiles, OnVirtualTimeItReadsTheHeaterAndAppendsReadings) {
    // Declared before the kettle and so destroyed after it: the kettle's destructor still removes
    // its timer from this clock.
    VirtualScheduler clock({2026, 12, 21, 10, 0, 0, 0});
    bool heater = true;
    VirtualKettle kettle(clock, dir / "log.txt", [&] { return heater; });
    clock.advance(3000);
    // The first reading comes one interval after creation, not at once. Its length is 19
    // characters of date and time, a semicolon, four for the value and two for CR LF, 26 in all.
    EXPECT_EQ(read(dir / "log.txt").substr(0, 26), "21-12-2026 10:00:01;20.0\r\n");
    ASSERT_EQ(kettle.samples().size(), 3u);
    EXPECT_TRUE(kettle.samples().back().heater);
    clock.advance(600000);
    const double hot = kettle.model().mash();
    EXPECT_GT(hot, 33);
    heater = false;
    clock.advance(1000);
    EXPECT_FALSE(kettle.samples().back().heater);
    // One sample per second: 3 + 600 + 1.
    EXPECT_EQ(kettle.samples().size(), 604u);
}

}  // namespace
}  // namespace qv::testing
