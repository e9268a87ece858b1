// The controller loads Qt Charts and Qt PrintSupport with its chart module only when the
// brewer opens the log tab: the idle program has none of them mapped, the tab's charts draw
// once it is opened, and without the module file the program runs on without charts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/install_copy.h"
#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace qv::e2e {
namespace {

constexpr const char* kModule = "libqv_chart_print.so";
// The libraries of charts and print, and the print system's that they pull in.
constexpr const char* kLoadedLate[] = {kModule, "libQt6Charts", "libQt6PrintSupport", "libcups"};

std::string maps(const Process& p) {
    return slurp("/proc/" + std::to_string(p.pid()) + "/maps");
}

bool mapped(const Process& p, const char* library) {
    return maps(p).find(library) != std::string::npos;
}

class ChartModuleProcess : public InstallCopyTest {
protected:
    fs::path display() const { return dir / "Display" / "display.txt"; }
    // Waits for the program's first display file, the end of its start-up.
    bool idle() const {
        return waitFor(5s, [&] { return slurp(display()).starts_with("21.0\r\n"); });
    }

    // The Quelvarn window on a display of its own, clicked onto its log tab ("Log Auswertung").
    void openLogTab(const XDisplay& x, Process& quelvarn) {
        ASSERT_TRUE(quelvarn.started());
        ASSERT_TRUE(idle());
        ASSERT_TRUE(waitFor(5s, [&] { return !(window_ = x.window("Quelvarn V01.40")).empty(); }));
        std::this_thread::sleep_for(500ms);  // mapped and drawn
        for (const char* library : kLoadedLate) EXPECT_FALSE(mapped(quelvarn, library)) << library;
        redBefore_ = redPixels(x);
        x.click(window_, 150, 12);
    }

    // Pure red pixels of the window: the log chart's actual temperature.
    long redPixels(const XDisplay& x) const {
        const fs::path shot = dir / "shot.rgb";
        const std::string command = "DISPLAY=" + x.name() + " import -window " + window_ +
                                    " -depth 8 rgb:'" + shot.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return -1;
        const std::string rgb = slurp(shot);
        long red = 0;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            red += rgb[i] == '\xff' && rgb[i + 1] == 0 && rgb[i + 2] == 0;
        return red;
    }

    static bool haveX() {
        return std::system(
                   "command -v Xvfb >/dev/null && command -v xdotool >/dev/null && "
                   "command -v import >/dev/null") == 0;
    }

    std::string window_;
    long redBefore_ = 0;
};

TEST_F(ChartModuleProcess, AnIdleControllerHasNeitherQtChartsNorPrintSupport) {
    ASSERT_TRUE(fs::exists(dir / kModule));
    Process quelvarn(dir / "Quelvarn", {"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(quelvarn.started());
    ASSERT_TRUE(idle()) << slurp(display());
    ASSERT_TRUE(mapped(quelvarn, "libQt6Widgets"));  // the maps are the program's
    for (const char* library : kLoadedLate) EXPECT_FALSE(mapped(quelvarn, library)) << library;
}

TEST_F(ChartModuleProcess, TheLogTabLoadsTheModuleAndDrawsTheCharts) {
    if (!haveX()) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    XDisplay x;
    ASSERT_TRUE(x.up());
    Process quelvarn(dir / "Quelvarn", {x.env(), "QT_QPA_PLATFORM=xcb"});
    openLogTab(x, quelvarn);
    EXPECT_TRUE(waitFor(5s, [&] { return mapped(quelvarn, "libQt6Charts"); }));
    EXPECT_TRUE(mapped(quelvarn, kModule));
    // The sample log's temperature line: hundreds of red pixels that were not there.
    EXPECT_TRUE(waitFor(5s, [&] { return redPixels(x) > redBefore_ + 300; }))
        << redBefore_ << " red pixels before, " << redPixels(x) << " after";
    EXPECT_TRUE(quelvarn.running());
}

TEST_F(ChartModuleProcess, WithoutTheModuleFileTheLogTabHasNoChartsAndTheProgramRunsOn) {
    if (!haveX()) GTEST_SKIP() << "needs Xvfb, xdotool and import";
    fs::remove(dir / kModule);
    XDisplay x;
    ASSERT_TRUE(x.up());
    Process quelvarn(dir / "Quelvarn", {x.env(), "QT_QPA_PLATFORM=xcb"});
    openLogTab(x, quelvarn);
    std::this_thread::sleep_for(1500ms);  // the tab is up, its charts tried
    EXPECT_TRUE(quelvarn.running());
    EXPECT_LT(redPixels(x), redBefore_ + 300);
    for (const char* library : kLoadedLate) EXPECT_FALSE(mapped(quelvarn, library)) << library;
    // The temperature tick goes on: a new reading reaches the display file.
    { std::ofstream(dir / "Temperatur" / "log.txt", std::ios::app) << "x;63.5\r\n"; }
    EXPECT_TRUE(waitFor(3s, [&] { return slurp(display()).starts_with("63.5\r\n"); }))
        << slurp(display());
}

}  // namespace
}  // namespace qv::e2e
