// Whole brews on virtual time against the kettle model: Start to the automatic stop, with
// the heater driven by the heating control, the stirrer cycling, one brewer call answered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/brew_bench.h"

namespace fs = std::filesystem;

namespace qv::controller::test {
namespace {

using qv::testing::BrewBench;
using qv::testing::BrewRest;
using qv::testing::BrewSample;

constexpr const char* kStopMessage = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";

// Protein rest, saccharification with an iodine test at its end, mash-out.
const std::vector<BrewRest> kThreeRests = {
    {52, 15, true, 30, 60, false, "", "Eiweißrast"},
    {63, 45, true, 30, 60, true, "Jodprobe machen", "Maltoserast"},
    {72, 20, true, 30, 60, false, "", "Verzuckerung"},
};

class WholeBrewTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = BrewBench::ramFolder() /
              ("qv_brew_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        BrewBench::prepareInstallFolder(dir);
        bench = std::make_unique<BrewBench>(dir);
    }
    void TearDown() override {
        bench.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<BrewBench> bench;
};

// What happened to one rest, read from the samples.
struct RestRun {
    std::uint64_t entry = 0, reach = 0, end = 0;  // ms; 0: never
    double overshoot = -100;  // highest reading above the target during the hold
    double lowest = 200;      // lowest reading during the hold, after the first minute
    // Stirrer phases that began and ended inside the hold, on or off, in their order.
    std::vector<std::pair<bool, std::uint64_t>> phases;
};

TEST_F(WholeBrewTest, ThreeRestsWithABrewerCallFromStartToTheAutomaticStop) {
    BrewBench& b = *bench;
    TForm1& f = b.form();
    b.setRests(kThreeRests);
    b.run(3000);  // a few readings of the cold mash

    // The brewer comes two minutes after the call and answers OK.
    std::vector<BrewSample> duringCall;
    b.dialogs().answer(0, [&] {
        const std::size_t from = b.samples().size();
        b.run(120000);
        duringCall.assign(b.samples().begin() + static_cast<std::ptrdiff_t>(from),
                          b.samples().end());
    });
    const std::uint64_t started = b.clock().elapsed();
    b.pressStart();
    ASSERT_EQ(f.ProcessRunning, 1);
    const bool stopped = b.run(4 * 3600 * 1000ull, [&] { return f.ProcessIdle == 1; });
    ASSERT_TRUE(stopped) << "no automatic stop; at " << f.CurrentRest << ", "
                         << static_cast<double>(f.ActualTemperature) << " °C";

    // The rests in their order, each entered once.
    std::vector<int> order;
    for (const BrewSample& s : b.samples())
        if (s.ms >= started && s.currentRest != 0 &&
            (order.empty() || order.back() != s.currentRest))
            order.push_back(s.currentRest);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // Reach: the first reading at the target while the rest is current.
    std::vector<RestRun> runs(kThreeRests.size());
    const auto& samples = b.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const BrewSample& s = samples[i];
        if (s.currentRest < 1 || s.currentRest > 3) continue;
        RestRun& r = runs[static_cast<std::size_t>(s.currentRest - 1)];
        const int target = kThreeRests[static_cast<std::size_t>(s.currentRest - 1)].target;
        if (r.entry == 0) r.entry = s.ms;
        if (r.reach == 0 && s.actual >= target) r.reach = s.ms;
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        RestRun& r = runs[k];
        const BrewRest& rest = kThreeRests[k];
        ASSERT_NE(r.reach, 0u) << "rest " << k + 1 << " never reached";
        // The hold ends at the step that shows 0 minutes left.
        for (const BrewSample& s : samples) {
            if (s.ms > r.reach && s.currentRest == static_cast<int>(k + 1) && s.remaining == 0) {
                r.end = s.ms;
                break;
            }
        }
        ASSERT_NE(r.end, 0u) << "rest " << k + 1 << " never ended";
        bool stirrer = false;
        std::uint64_t since = 0;
        for (const BrewSample& s : samples) {
            if (s.ms < r.reach || s.ms >= r.end || s.callPending) continue;
            r.overshoot = std::max(r.overshoot, s.actual - rest.target);
            if (s.ms > r.reach + 60000) r.lowest = std::min(r.lowest, s.actual);
            if (s.stirrer != stirrer) {
                if (since != 0) r.phases.emplace_back(stirrer, s.ms - since);
                stirrer = s.stirrer;
                since = s.ms;
            }
        }
        std::printf(
            "rest %zu (%d °C, %d min): heat-up %.1f min, hold %.2f min, overshoot "
            "%.1f K, lowest %.1f °C\n",
            k + 1, rest.target, rest.minutes, (r.reach - r.entry) / 60000.0,
            (r.end - r.reach) / 60000.0, r.overshoot, r.lowest);

        // The hold lasts its minutes from the reach: the step that sees the reach comes
        // within two seconds of the reading, and the hold ends at a step.
        const std::uint64_t hold = r.end - r.reach;
        EXPECT_GE(hold, rest.minutes * 60000ull) << "rest " << k + 1;
        EXPECT_LE(hold, rest.minutes * 60000ull + 3000) << "rest " << k + 1;
        // The default settings (pulsed, gradient-limited, 0.5 K hysteresis) keep the mash
        // close: a little above the target at most, and never far below it.
        EXPECT_LT(r.overshoot, 1.0) << "rest " << k + 1;
        EXPECT_GE(r.lowest, rest.target - 1.0) << "rest " << k + 1;
        // The stirrer cycles 30.1 s on, 60.1 s off (sampled every 0.1 s). The re-arm at the
        // reach starts an on phase anew when it finds the stirrer off, so the first phase
        // may be cut short.
        ASSERT_GE(r.phases.size(), 6u) << "rest " << k + 1;
        for (std::size_t i = 1; i < r.phases.size(); ++i) {
            const auto [on, length] = r.phases[i];
            EXPECT_NEAR(static_cast<double>(length), on ? 30100 : 60100, 200)
                << "rest " << k + 1 << ", phase " << i << (on ? " on" : " off");
        }
    }

    // The brewer call: once, after rest 2, with its text; the alarm pulses meanwhile and the
    // brew holds rest 2's target; rest 3 begins only after OK.
    std::size_t calls = 0;
    for (const auto& box : b.dialogs().shown())
        if (box.text.starts_with("Rast wurde beendet !")) {
            ++calls;
            EXPECT_NE(box.text.find("\rJodprobe machen\r"), std::string::npos);
            EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK", "Alarm still"}));
        }
    EXPECT_EQ(calls, 1u);
    ASSERT_FALSE(duringCall.empty());
    EXPECT_TRUE(std::any_of(duringCall.begin(), duringCall.end(), [](auto& s) { return s.alarm; }));
    EXPECT_TRUE(
        std::any_of(duringCall.begin(), duringCall.end(), [](auto& s) { return !s.alarm; }));
    for (const BrewSample& s : duringCall) {
        EXPECT_EQ(s.currentRest, 2);
        EXPECT_EQ(s.target, 63);
    }
    EXPECT_GE(runs[2].entry, duringCall.back().ms);

    // The automatic stop: its message, everything off.
    const auto texts = b.dialogs().texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kStopMessage), 1);
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
    EXPECT_EQ(f.outputs[OutputId::Stirrer].value, 0);
    EXPECT_EQ(f.outputs[OutputId::Alarm].value, 0);
    EXPECT_EQ(f.ProcessRunning, 0);
    EXPECT_EQ(f.RemainingProcessTime, 0);
    b.run(60000);
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
    EXPECT_LT(b.kettle().model().mash(), 72.5);
}

}  // namespace
}  // namespace qv::controller::test
