// The real program's start-up writes and its 5-second refresh, seen from outside: batch
// scripts that record their runs, and a KMTronic card simulated on a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"
#include "tests/support/kmtronic_card.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

class OutputsProcess : public InstallCopyTest {
protected:
    using Commands = qv::testing::SimulatedKmtronicCard::Commands;
    // Stirrer, heater, alarm, pump on their default relays 2, 1, 4, 3, all off.
    const Commands allOff = {{2, false}, {1, false}, {4, false}, {3, false}};

    // The controller in USB mode with a KMTronic card on COM3, the card's pseudo-terminal.
    Process startWithCard(const qv::testing::SimulatedKmtronicCard& card) {
        setSetupValue(setup(), 2, "USB");
        setSetupValue(setup(), 8, "KMTronic");
        setSetupValue(setup(), 10, "COM3");
        return Process(dir / "Quelvarn",
                       {"QT_QPA_PLATFORM=offscreen", "QUELVARN_COM3=" + card.slavePath()});
    }
};

// ---------------------------------------------------------------------------------------
// Batch mode

TEST_F(OutputsProcess, BatchModeRunsEachOffScriptOnceAtStart) {
    recordBatchRuns();
    const auto runs = [&] {
        std::vector<std::string> lines = batchRuns();
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> offOnce = {"Alarm-Aus", "Heizung-Aus", "Pumpe-Aus",
                                              "Ruehrwerk-Aus"};

    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    EXPECT_TRUE(waitFor(2s, [&] { return runs().size() >= 4; })) << runs().size();
    // The start-up is through once the display file is there; anything it ran has run.
    EXPECT_TRUE(waitFor(2s, [&] { return fs::exists(dir / "Display" / "display.txt"); }));
    EXPECT_EQ(runs(), offOnce);
    EXPECT_TRUE(quelvarn.running());
}

// ---------------------------------------------------------------------------------------
// KMTronic card

using qv::testing::SimulatedKmtronicCard;

TEST_F(OutputsProcess, UsbModeSwitchesAKmtronicCardOffAtStartAndRefreshesIt) {
    SimulatedKmtronicCard card;
    Process quelvarn = startWithCard(card);
    ASSERT_TRUE(quelvarn.started());
    // The card-type reaction's write and the start-up's own, back to back: opening the port
    // for the second drops what the card had not taken of the first, so only the last one is
    // sure to arrive whole.
    const Commands startUp = card.until(allOff, 3s);
    ASSERT_GE(startUp.size(), 4u);
    EXPECT_TRUE(std::none_of(startUp.begin(), startUp.end(), [](const auto& c) { return c.on; }));
    EXPECT_EQ(card.relays(), (std::map<int, bool>{{1, false}, {2, false}, {3, false}, {4, false}}));
    // The refresh comes 5 s after the start-up; what arrives a second after it is the refresh's.
    const auto startedUp = SimulatedKmtronicCard::Clock::now();
    EXPECT_EQ(card.arrivedAfter(startedUp + 1s, 4, 7s), allOff);
    EXPECT_TRUE(card.stray().empty());
    EXPECT_TRUE(quelvarn.running());
}

// A card that does not read: its line is full before the controller starts (as after a long
// while without reads). The controller waits on it neither at start-up nor later: it rewrites
// its display file every second; and once the card reads again, the refresh reaches it.
TEST_F(OutputsProcess, AKmtronicCardThatDoesNotReadHoldsNothing) {
    SimulatedKmtronicCard card;
    ASSERT_GT(card.stopReading(), 1000u);
    Process quelvarn = startWithCard(card);
    ASSERT_TRUE(quelvarn.started());
    const fs::path display = dir / "Display" / "display.txt";
    ASSERT_TRUE(waitFor(5s, [&] { return fs::exists(display); }));
    // Two refreshes long, a rewrite every second; the first tick may take up to two, as it
    // starts on a whole second.
    for (int second = 0; second < 11; ++second) {
        const auto before = fs::last_write_time(display);
        EXPECT_TRUE(waitFor(second == 0 ? 2500ms : 1500ms,
                            [&] { return fs::last_write_time(display) != before; }))
            << "no rewrite in second " << second;
    }
    EXPECT_TRUE(quelvarn.running());

    // A refresh that comes while the card takes in the filler may be cut short, but the one
    // after it comes whole.
    const Commands commands = card.until(allOff, 12s);
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(Commands(commands.end() - 4, commands.end()), allOff);
    EXPECT_TRUE(quelvarn.running());
}

}  // namespace
}  // namespace qv::e2e
