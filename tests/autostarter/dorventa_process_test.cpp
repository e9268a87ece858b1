// Dorventa2 as a process, offscreen, in a copy of the install folder as its working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/bench.h"
#include "platform/testing/process.h"

namespace {

using namespace std::chrono_literals;
using qv::testing::Process;
using qv::testing::slurp;
using qv::testing::waitFor;

class DorventaProcess : public qv::testing::Bench {
protected:
    DorventaProcess() : Bench(Programs::Copy) {}
    std::vector<double> runs() const {
        std::istringstream in(slurp(dir / "runs.log"));
        std::vector<double> out;
        // Reading stops at the first text that is not a number.
        for (double t; in >> t;) out.push_back(t);
        return out;
    }
};

// Counts from the same epoch as `date +%s.%N` in the script, so the two can be subtracted.
double seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(DorventaProcess, RunsTheScriptOfItsSettingsFileEveryFiveSeconds) {
    const std::string log = (dir / "runs.log").string();
    write("Temperatur/Digitemp.bat", "date +%s.%N >> '" + log + "'\n");
    write("Dorventa.txt",
          (dir / "Temperatur").string() + "/\r\nDigitemp.bat\r\n5 Sekunde Takt\r\n");
    const std::string settings = read("Dorventa.txt");

    const double started = seconds();
    Process dorventa(dir / "Dorventa2", {"QT_QPA_PLATFORM=offscreen"}, {}, dir);
    ASSERT_TRUE(dorventa.started());
    // This wait is meant to run out: its 4 s end before the 5 s interval, so the log must still be
    // empty afterwards.
    EXPECT_FALSE(waitFor(4s, [&] { return !dorventa.running(); })) << "it ended early";
    EXPECT_TRUE(runs().empty()) << "the first run comes one interval after the start";
    // With the 4 s already spent, this allows 12 s for runs due at about 5 and 10 s.
    ASSERT_TRUE(waitFor(8s, [&] { return runs().size() >= 2; })) << slurp(log);
    const auto times = runs();
    // `started` is taken before the launch, so start-up time only lengthens this gap; a run at
    // launch would give a value near 0.
    EXPECT_GE(times[0] - started, 4.5);
    EXPECT_NEAR(times[1] - times[0], 5.0, 0.5);
    EXPECT_TRUE(dorventa.running());
    EXPECT_EQ(read("Dorventa.txt"), settings) << "only speichern writes the settings";
}

}  // namespace
