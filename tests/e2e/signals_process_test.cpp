// A shutdown, a logout or Ctrl-C ends the controller the way the confirmed close does: the
// outputs the brewer switched on by hand are switched off, then the program exits with 0.
// The real window runs on an X server of its own; the clicks are real ones.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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
        std::string xvfb = run("command -v Xvfb");
        if (xvfb.empty() || run("command -v xdotool").empty())
            GTEST_SKIP() << "needs Xvfb and xdotool";
        xvfb.pop_back();  // the line end
        display = ":" + std::to_string(300 + ::getpid() % 600);
        server = std::make_unique<Process>(
            xvfb, std::vector<std::string>{},
            std::vector<std::string>{display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        const fs::path socket = "/tmp/.X11-unix/X" + display.substr(1);
        ASSERT_TRUE(waitFor(5s, [&] { return fs::exists(socket); }));
        recordBatchRuns();
    }

    // Batch mode with scripts that record each run in batch.log.
    void recordBatchRuns() {
        const char* const names[] = {"Heizung-Ein", "Heizung-Aus", "Ruehrwerk-Ein", "Ruehrwerk-Aus",
                                     "Pumpe-Ein",   "Pumpe-Aus",   "Alarm-Ein",     "Alarm-Aus"};
        fs::create_directories(dir / "Batch");
        setSetupValue(setup(), 2, "BATCH");
        for (int i = 0; i < 8; ++i) {
            const fs::path script = dir / "Batch" / (std::string(names[i]) + ".sh");
            std::ofstream(script, std::ios::binary)
                << "echo " << names[i] << " >> '" << (dir / "batch.log").string() << "'\n";
            setSetupValue(setup(), 15 + i, script.string());
        }
    }
    int runs(const std::string& name) const {
        std::ifstream in(dir / "batch.log");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line == name;
        return n;
    }

    // Clicks the window at a point of its client area.
    void click(const std::string& window, int x, int y) const {
        run("DISPLAY=" + display + " xdotool mousemove --window " + window + " " +
            std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    std::string display;
    std::unique_ptr<Process> server;
};

TEST_F(SignalsProcess, ASignalSwitchesTheManualOutputsOffAndEndsTheProgram) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        fs::remove(dir / "batch.log");
        Process quelvarn(dir / "Quelvarn", {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
        ASSERT_TRUE(quelvarn.started());
        const std::string window =
            run("DISPLAY=" + display + " timeout 10 xdotool search --sync --onlyvisible --name " +
                "'Quelvarn V01.40' | head -1");
        ASSERT_FALSE(window.empty());
        const std::string id = window.substr(0, window.find('\n'));
        ASSERT_TRUE(waitFor(5s, [&] { return runs("Alarm-Aus") == 1; }));  // started up
        // The tab page starts 24 pixels down: "Manuell", then heater, stirrer and pump on.
        click(id, 69, 550);
        for (const int y : {200, 256, 312}) click(id, 641, y);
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

}  // namespace
}  // namespace qv::e2e
