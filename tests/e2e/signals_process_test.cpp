// A shutdown, a logout, Ctrl-C or Ctrl-\ ends the controller the way the confirmed close does:
// the outputs the brewer switched on by hand are switched off, then the program exits with 0,
// also when the signal comes under a box of the start-up. An X server that goes away under a
// brew ends the program too, with the outputs off. The real window runs on an X server of its
// own; the clicks are real ones.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

std::string run(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

class SignalsProcess : public InstallCopyTest {
protected:
    void SetUp() override {
        InstallCopyTest::SetUp();
        if (run("command -v Xvfb").empty() || run("command -v xdotool").empty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        x = std::make_unique<XDisplay>();
        ASSERT_TRUE(x->up()) << "no Xvfb";
        recordBatchRuns();
    }

    long runs(const std::string& name) const { return std::ranges::count(batchRuns(), name); }

    std::unique_ptr<XDisplay> x;
};

TEST_F(SignalsProcess, ASignalSwitchesTheManualOutputsOffAndEndsTheProgram) {
    for (const int number : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        SCOPED_TRACE(number);
        fs::remove(dir / "batch.log");
        Process quelvarn(dir / "Quelvarn", {x->env(), "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(quelvarn.started());
        const std::string window =
            run(x->env() + " timeout 10 xdotool search --sync --onlyvisible --name " +
                "'Quelvarn V01.40' | head -1");
        ASSERT_FALSE(window.empty());
        const std::string id = window.substr(0, window.find('\n'));
        ASSERT_TRUE(waitFor(5s, [&] { return runs("Alarm-Aus") == 1; }));  // started up
        // The tab page starts 24 pixels down: "Manuell", then heater, stirrer and pump on.
        x->click(id, 69, 550);
        for (const int y : {200, 256, 312}) x->click(id, 641, y);
        ASSERT_TRUE(waitFor(5s, [&] {
            return runs("Heizung-Ein") == 1 && runs("Ruehrwerk-Ein") == 1 && runs("Pumpe-Ein") == 1;
        }));
        quelvarn.signal(number);
        EXPECT_EQ(quelvarn.exitCode(3s), 0);
        EXPECT_TRUE(waitFor(3s, [&] {
            return runs("Heizung-Aus") == 2 && runs("Ruehrwerk-Aus") == 2 && runs("Pumpe-Aus") == 2;
        }));
        EXPECT_EQ(runs("Alarm-Aus"), 1);  // it was off: nothing to switch
        EXPECT_EQ(runs("Alarm-Ein"), 0);
    }
}

// Qt's X11 layer ends the program with exit() when its X server goes away: main's own end
// never comes, yet the brew's heater and stirrer go off.
TEST_F(SignalsProcess, TheXServerGoneUnderABrewSwitchesTheOutputsOff) {
    // One logged rest far above the seed line's 21 °C: full heat, the stirrer on for minutes.
    writeStartSettings(dir / "Setup" / "settings.txt", {{60, 30, true, 600, 1, false, ""}}, true);
    Process quelvarn(dir / "Quelvarn", {x->env(), "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(quelvarn.started());
    std::string window;
    ASSERT_TRUE(waitFor(10s, [&] { return !(window = x->window("Quelvarn V01.40")).empty(); }));
    ASSERT_TRUE(waitFor(5s, [&] { return runs("Heizung-Aus") == 1; }));  // started up
    x->click(window, 30, 127);                                           // Start
    ASSERT_TRUE(
        waitFor(5s, [&] { return runs("Heizung-Ein") == 1 && runs("Ruehrwerk-Ein") == 1; }));
    const auto logged = [&] {
        for (const auto& entry : fs::directory_iterator(dir / "log"))
            if (entry.path().filename().string().starts_with("log_") && entry.file_size() > 0)
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor(10s, logged)) << "no line in the process log";

    x.reset();
    const std::optional<int> code = quelvarn.exitCode(5s);
    ASSERT_TRUE(code.has_value()) << "still running without its X server";
    EXPECT_TRUE(waitFor(3s, [&] { return runs("Heizung-Aus") == 2 && runs("Ruehrwerk-Aus") == 2; }))
        << "exit code " << *code;
    const std::vector<std::string> all = batchRuns();
    for (const char* output : {"Heizung", "Ruehrwerk"}) {
        const auto last = std::find_if(all.rbegin(), all.rend(),
                                       [&](const std::string& r) { return r.starts_with(output); });
        ASSERT_NE(last, all.rend());
        EXPECT_EQ(*last, std::string(output) + "-Aus");
    }
    EXPECT_EQ(runs("Pumpe-Aus") + runs("Alarm-Aus"), 2);  // they were off
}

// Each box would wait for the brewer's OK, and the batch back end shows one for each file that
// cannot be started, one after the other.
TEST_F(SignalsProcess, ASignalUnderAStartUpBoxEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"a setup file cut to 10 lines",
         [&] {
             const std::string bytes = slurp(setup());
             std::size_t end = 0;
             for (int line = 0; line < 10; ++line) end = bytes.find("\r\n", end) + 2;
             std::ofstream(setup(), std::ios::binary | std::ios::trunc) << bytes.substr(0, end);
         }},
        {"batch files that cannot be started",
         [&] {
             for (int line = 15; line <= 22; ++line)
                 setSetupValue(setup(), line, (dir / "fehlt.bat").string());
         }},
    };
    const fs::path delivered = dir / "Setup" / "delivered.txt";
    fs::copy_file(setup(), delivered);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(delivered, setup(), fs::copy_options::overwrite_existing);
        c.spoil();
        Process quelvarn(dir / "Quelvarn", {x->env(), "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(quelvarn.started());
        ASSERT_TRUE(waitFor(10s, [&] { return !x->window("Quelvarn").empty(); }))
            << "no box at the start-up";
        quelvarn.signal(SIGTERM);
        EXPECT_EQ(quelvarn.exitCode(3s), 0);
    }
}

}  // namespace
}  // namespace qv::e2e
