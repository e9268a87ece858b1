/*
 * Drives the form's sensor side from the user's clicks to the temperature log: starting the sensor
 * scripts, starting one automatically, simulating a temperature, and warning when readings stop.
 * Most tests run on a virtual clock and look at recorded program starts and dialogs. Those that
 * set `realShell` and have the scripts in place run them as real processes, so they wait in real
 * time for files and then advance the virtual clock to let the form take up the result. The log
 * file is the meeting point: scripts, simulation and tests append to it, and the form reads it.
 */
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/files.h"
#include "platform/testing/install_copy.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

namespace fs = std::filesystem;

// In the order of Button26 to Button28, which is also the order of the program numbers 1 to 3 in
// LastSensorProgram.
const char* const kScripts[] = {"Digitemp.bat", "Digitemp_variabel.bat",
                                "Externe_Sensorsoftware.bat"};

class SensorPrograms : public ControllerTest {
protected:
    // The PATH belongs to the whole test process, so a changed one would leak into the tests that
    // follow. It is put back only if fakeDigitemp() saved it; an empty `oldPath_` means that
    // nothing was changed.
    void TearDown() override {
        if (!oldPath_.empty()) ::setenv("PATH", oldPath_.c_str(), 1);
        ControllerTest::TearDown();
    }
    // The install folder's sensor scripts, as the install delivers them.
    void installScripts() const {
        for (const char* s : kScripts)
            fs::copy_file(qv::testing::InstallCopy::delivered() / "digitemp" / s,
                          dir / "Digitemp" / s, fs::copy_options::overwrite_existing);
    }
    void removeScripts() const {
        for (const char* s : kScripts) fs::remove(dir / "Digitemp" / s);
    }
    // A stand-in for digitemp on the PATH: it records where and how it ran and reads 64.5.
    void fakeDigitemp() {
        fs::create_directories(dir / "bin");
        const fs::path fake = dir / "bin" / "digitemp_DS9097";
        // A call with -i only creates the sensor list and prints no reading; any other call prints
        // 64.5. Both are recorded first, so the number of recorded lines is the number of runs.
        // The temporary stream closes at the end of this statement, before the file is made
        // executable.
        std::ofstream(fake) << "#!/bin/sh\n"
                               "echo \"$(pwd) $*\" >> '"
                            << (dir / "digitemp-runs.txt").string()
                            << "'\n"
                               "case \"$*\" in *-i*) touch .digitemprc; exit 0;; esac\n"
                               "echo 64.5\n";
        fs::permissions(fake, fs::perms::owner_all);
        oldPath_ = std::getenv("PATH");
        ::setenv("PATH", ((dir / "bin").string() + ":" + oldPath_).c_str(), 1);
    }
    // The programs run detached: wait in real time until `file` holds `lines` lines.
    std::vector<std::string> waitForLines(const std::string& relative, std::size_t lines) const {
        // On a timeout the last content read is returned, possibly short or empty, and nothing
        // fails here. Callers therefore assert the size before they index the result.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::string> content;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(dir / relative)) {
                try {
                    content = io::readAllLines(path(relative));
                } catch (const std::exception&) {
                    content.clear();  // the script holds it right now
                }
                if (content.size() >= lines) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return content;
    }
    std::string folder() const { return (dir / "Digitemp").string(); }

private:
    std::string oldPath_;
};

TEST_F(SensorPrograms, EachStartsInTheDigitempFolderWithItsWindow) {
    TForm1& f = start();
    f.PageControl1.userSelect(f.TabSheet4);
    // The program number isn't part of the table: it is counted along in the loop, so the rows
    // must stay in the order 1, 2, 3.
    const struct {
        ui::Button* button;
        const char* file;
        io::ShowCommand show;
    } cases[] = {
        {&f.Button26, "Digitemp.bat", io::ShowCommand::Minimized},
        {&f.Button27, "Digitemp_variabel.bat", io::ShowCommand::Normal},
        {&f.Button28, "Externe_Sensorsoftware.bat", io::ShowCommand::Minimized},
    };
    int number = 0;
    for (const auto& c : cases) {
        ++number;
        // Forgets the start of the previous pass, so that index 0 below is the one this click
        // caused.
        shell.clear();
        ASSERT_TRUE(c.button->userClick());
        ASSERT_EQ(shell.paths().size(), 1u);
        EXPECT_EQ(shell.paths()[0], f.InstallDir + "Digitemp\\" + c.file);
        EXPECT_EQ(shell.starts()[0].directory, f.InstallDir + "Digitemp\\");
        EXPECT_EQ(shell.starts()[0].show, c.show);
        EXPECT_EQ(f.LastSensorProgram, number);
    }
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SensorPrograms, DigitempScriptsAppendAReadingThatTheThermometerShows) {
    installScripts();
    fakeDigitemp();
    realShell = true;
    TForm1& f = start();
    f.PageControl1.userSelect(f.TabSheet4);
    ASSERT_TRUE(f.Button26.userClick());
    // Two lines are the seed line that is there from the beginning and the reading that the script
    // appends.
    auto lines = waitForLines("Temperatur/log.txt", 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "01-01-2000 00:00:00;21.0");
    EXPECT_EQ(lines[1].substr(lines[1].find(';')), ";64.5");
    // The script stamps its line with the real time, which the test can't know. Only the length is
    // compared, which holds the stamp to the same form.
    EXPECT_EQ(lines[1].size(), std::string("21-12-2026 10:00:00;64.5").size());
    // In the file's own format: CR LF after every line.
    EXPECT_EQ(read("Temperatur/log.txt").substr(24, 2), "\r\n");
    // The file changed in real time, but the form's timers follow the virtual clock: without this
    // second the panel would still show the old temperature.
    clock.advance(1000);
    EXPECT_EQ(f.Panel1.caption(), "64.5 °C");

    ASSERT_TRUE(f.Button27.userClick());
    lines = waitForLines("Temperatur/log.txt", 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(lines[2].find(';')), ";64.5");
    // digitemp ran in the Digitemp folder: once to make its sensor list, then once per start.
    const auto runs = waitForLines("digitemp-runs.txt", 3);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], folder() + " -q -i -s /dev/ttyUSB0 -c .digitemprc");
    EXPECT_EQ(runs[1], folder() + " -q -c .digitemprc -t 0 -o %.1C");
    EXPECT_EQ(runs[2], runs[1]);
    EXPECT_TRUE(fs::exists(dir / "Digitemp" / ".digitemprc"));

    // The template writes nothing until it is filled in.
    ASSERT_TRUE(f.Button28.userClick());
    // There is no line to wait for when nothing should be written, so the script gets a fixed real
    // time in which a wrong write would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(io::readAllLines(path("Temperatur/log.txt")).size(), 3u);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SensorPrograms, MissingScriptIsToldAndTheThermometerDoubleClickTriesItAgain) {
    removeScripts();
    realShell = true;
    TForm1& f = start();
    ASSERT_TRUE(f.Image1.userDblClick());  // nothing started yet: nothing to repeat
    EXPECT_TRUE(boxTexts().empty());

    f.PageControl1.userSelect(f.TabSheet4);
    ASSERT_TRUE(f.Button27.userClick());
    ASSERT_EQ(
        boxTexts(),
        (std::vector<std::string>{"Es ist ein Fehler beim ausführen von Digitemp aufgetreten"}));
    EXPECT_EQ(dialogs.shown()[0].kind, ui::MessageKind::Plain);
    EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn");
    EXPECT_EQ(dialogs.shown()[0].topLeft, (ui::Point{370, 270}));
    // The number is kept although the start failed. The double click below depends on it: it
    // repeats program 2 without the button being pressed again.
    EXPECT_EQ(f.LastSensorProgram, 2);

    installScripts();
    fakeDigitemp();
    f.PageControl1.userSelect(f.TabSheet1);
    ASSERT_TRUE(f.Image1.userDblClick());
    // The failed start left no run behind, so the retry makes both: the sensor list, then the
    // reading.
    const auto runs = waitForLines("digitemp-runs.txt", 2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1], folder() + " -q -c .digitemprc -t 0 -o %.1C");
    // Still the one box from the first attempt; the successful retry adds none.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

using Autostart = SensorPrograms;

// Autostart is an alias of the fixture above, so these tests have its script helpers but report
// under their own name.
TEST_F(Autostart, BoxesAreExclusiveAndStoredInTheSetup) {
    TForm1& f = start();
    f.PageControl1.userSelect(f.TabSheet4);
    ASSERT_TRUE(f.CheckBox38.userClick());
    ASSERT_TRUE(f.CheckBox39.userClick());
    EXPECT_FALSE(f.CheckBox38.checked());
    EXPECT_TRUE(f.CheckBox39.checked());
    EXPECT_FALSE(f.CheckBox40.checked());
    auto lines = setupLines();
    EXPECT_EQ(lines[37], "Autostart Digitemp.bat;0");
    EXPECT_EQ(lines[38], "Autostart Digitemp_variabel.bat;1");
    EXPECT_EQ(lines[39], "Autostart Externe_Sensorsoftware.bat;0");
    ASSERT_TRUE(f.CheckBox39.userClick());  // unchecked: none
    EXPECT_EQ(setupLines()[38], "Autostart Digitemp_variabel.bat;0");
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Autostart, SetupWithTwoBoxesLoadsTheLastAndStartsItOnce) {
    // The boxes exclude each other on the form, so clicking can't produce this state; it has to be
    // written into the setup before start() loads it. Of the two marked lines the later one, 40,
    // wins.
    setSetupLine(38, "Autostart Digitemp.bat;1");
    setSetupLine(40, "Autostart Externe_Sensorsoftware.bat;1");
    TForm1& f = start();
    EXPECT_FALSE(f.CheckBox38.checked());
    EXPECT_FALSE(f.CheckBox39.checked());
    EXPECT_TRUE(f.CheckBox40.checked());
    EXPECT_TRUE(shell.paths().empty());
    // The start comes 500 ms after start-up. The steps of 499 and 1 ms pin it to that tick, and
    // the 5 seconds further down show that it isn't repeated.
    clock.advance(499);
    EXPECT_TRUE(shell.paths().empty());
    clock.advance(1);
    ASSERT_EQ(shell.paths().size(), 1u);
    EXPECT_EQ(shell.paths()[0], f.InstallDir + "Digitemp\\Externe_Sensorsoftware.bat");
    clock.advance(5000);
    EXPECT_EQ(shell.paths().size(), 1u);
}

TEST_F(Autostart, MissingScriptIsToldOnceAndNothingElseStarts) {
    removeScripts();
    setSetupLine(38, "Autostart Digitemp.bat;1");
    realShell = true;
    TForm1& f = start();
    // The box is answered only after ten seconds: the tick must not come again meanwhile.
    dialogs.answer(0, [&] { clock.advance(10000); });
    // The answer advances the clock from inside this call, so the form's timers go on firing while
    // the box is open. A second tick would open another box on top, and maxDepth() would then be
    // 2.
    clock.advance(500);
    EXPECT_EQ(
        boxTexts(),
        (std::vector<std::string>{"Es ist ein Fehler beim ausführen von Digitemp aufgetreten"}));
    EXPECT_EQ(dialogs.maxDepth(), 1);
    clock.advance(60000);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(f.LastSensorProgram, 1);
    // The timer stays off after a failed start as well, which is why the minute above brings no
    // second box.
    EXPECT_FALSE(f.StartTimer.enabled());
}

// With the setup left as the fixture provides it, no autostart box is ticked, so the start tick
// must pass without a program or a message.
TEST_F(Autostart, NoBoxNoStart) {
    start();
    clock.advance(5000);
    EXPECT_TRUE(shell.paths().empty());
    EXPECT_TRUE(boxTexts().empty());
}

using Simulation = ControllerTest;

TEST_F(Simulation, SliderSetsTheTemperatureWrittenEverySecond) {
    TForm1& f = start();
    ASSERT_TRUE(f.BitBtn10.userClick());  // manual view: the switch is shown there
    ASSERT_TRUE(f.Button20.userClick());
    EXPECT_EQ(f.Button20.caption(), "Simulation Aus");
    EXPECT_TRUE(f.SimulationTimer.enabled());
    EXPECT_TRUE(f.Label66.visible());
    EXPECT_TRUE(f.TrackBar1.visible());
    // The slider runs against the temperature, in tenths of a degree: (1000 - position) / 10.
    // Position 790 gives 21.0, 355 gives 64.5, and the ends 1000 and 0 give 0.0 and 100.0.
    const struct {
        int position;
        const char* line;
        const char* panel;
    } cases[] = {
        {790, "Simulation;21.0", "21.0 °C"},
        {1000, "Simulation;0.0", "0.0 °C"},
        {0, "Simulation;100.0", "100.0 °C"},
        {355, "Simulation;64.5", "64.5 °C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The slider may already be at the wanted position, where there is no move to make and to
        // assert.
        if (f.TrackBar1.position() != c.position) {
            ASSERT_TRUE(f.TrackBar1.userMove(c.position));
        }
        clock.advance(1000);
        EXPECT_EQ(io::readAllLines(path("Temperatur/log.txt")).back(), c.line);
        clock.advance(1000);  // the temperature tick takes it up
        EXPECT_EQ(f.Panel1.caption(), c.panel);
    }
    // 64.5 has an exact binary form, so comparing for equality is sound here. The picture goes by
    // whole degrees and shows 64.
    EXPECT_EQ(f.SimulatedTemperature, 64.5L);
    EXPECT_NE(f.Image1.picture()->source.find("Thermo64.jpg"), std::string::npos);

    ASSERT_TRUE(f.Button20.userClick());
    EXPECT_EQ(f.Button20.caption(), "Simulation Ein");
    EXPECT_FALSE(f.Label66.visible());
    EXPECT_FALSE(f.TrackBar1.visible());
    // The whole content is compared before and after, so a single line written after switching off
    // would be noticed.
    const auto before = io::readAllLines(path("Temperatur/log.txt"));
    clock.advance(5000);
    EXPECT_EQ(io::readAllLines(path("Temperatur/log.txt")), before);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Simulation, MissingFileStartsWithTheSeedAndAHeldFileLosesOnlyThatLine) {
    TForm1& f = start();
    f.BitBtn10.userClick();
    f.Button20.userClick();
    fs::remove(dir / "Temperatur" / "log.txt");
    f.Timer1.setEnabled(false);  // only the simulation writes now
    clock.advance(1000);
    EXPECT_EQ(read("Temperatur/log.txt"), "01-01-2000 00:00:00;21.0\r\nSimulation;21.0\r\n");
    {
        // The open reader holds the file during one tick. It is closed at the end of the block,
        // before the next tick writes again.
        io::TextReader otherProgram(path("Temperatur/log.txt"));
        clock.advance(1000);
    }
    clock.advance(1000);
    // Three ticks passed but the file has three lines with the seed: the seed, the first tick's
    // line and the third's. The line of the second tick is dropped, not made up for later.
    EXPECT_EQ(io::readAllLines(path("Temperatur/log.txt")).size(), 3u);
    EXPECT_TRUE(boxTexts().empty());
}

class Watchdog : public ControllerTest {
protected:
    // Appends a reading as a sensor script would. The time stamp is the same in every call, so
    // only a different value makes the line differ from the one before.
    void newReading(const std::string& value) const {
        io::TextWriter w(path("Temperatur/log.txt"), io::TextWriter::Mode::Append);
        w.writeLine("21-12-2026 10:00:00;" + value);
        w.close();
    }
    // Queues the answers to the next warnings, so it must be called before the clock is advanced
    // to them. Each answer notes the virtual time in seconds at which its box came up. With
    // `upFor` set, it then lets that many milliseconds pass while the box is still open.
    void recordWarningTimes(int answers, int button = 0, std::uint64_t upFor = 0) {
        for (int i = 0; i < answers; ++i)
            dialogs.answer(button, [this, upFor] {
                times.push_back(static_cast<double>(clock.elapsed()) / 1000);
                if (upFor) clock.advance(upFor);
            });
    }
    std::vector<double> times;
};

TEST_F(Watchdog, SilentOutsideABrewUncheckedOrWhileSimulating) {
    TForm1& f = start();
    clock.advance(300000);  // no brew
    EXPECT_TRUE(boxTexts().empty());
    // The remembered line stays empty, so the watchdog isn't just quiet but hasn't begun to
    // compare. Otherwise a brew started later could be measured against an old line.
    EXPECT_EQ(f.WatchdogLastLine, "");

    // The flags are set by hand to stand for a running brew, without the heating and rests of a
    // real one.
    f.ProcessRunning = 1;
    f.ProcessIdle = 0;
    f.CheckBox33.setChecked(false);
    clock.advance(300000);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(f.WatchdogLastLine, "");

    f.CheckBox33.setChecked(true);
    f.BitBtn10.userClick();
    f.Button20.userClick();
    f.TrackBar1.setPosition(1000);  // the same line every second
    clock.advance(300000);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(f.WatchdogLastLine, "");
}

TEST_F(Watchdog, FirstWarningBetweenOneAndTwoMinutesAfterTheLastNewLine) {
    // When the sensor's last new line came, in seconds after start-up (checks at 60, 120, ...).
    const double lastLineAt[] = {60.5, 75.5, 100.5, 118.5};
    for (const double at : lastLineAt) {
        SCOPED_TRACE(at);
        times.clear();
        dialogs.clear();
        TForm1& f = start();
        // The virtual clock isn't set back between the passes, so times are measured from this
        // form's start.
        const std::uint64_t begin = clock.elapsed();
        f.ProcessRunning = 1;
        f.ProcessIdle = 0;
        recordWarningTimes(1);
        // The line is written half a second before `at`. For 60.5 that is just after the check at
        // 60, so the check at 120 sees it first and the one at 180 warns, 119.5 s later. For 118.5
        // the check at 120 sees it at once, and the warning comes after 61.5 s.
        clock.advance(static_cast<std::uint64_t>(at * 1000) - 500);
        newReading("62.0");
        clock.advance(500);
        clock.advance(200000);
        ASSERT_FALSE(times.empty());
        const double after = times[0] - static_cast<double>(begin) / 1000 - at;
        EXPECT_GE(after, 60);
        EXPECT_LE(after, 120);
        const auto& box = dialogs.shown()[0];
        EXPECT_EQ(box.kind, ui::MessageKind::Warning);
        EXPECT_EQ(box.title, "Warnung");
        EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK", "&Abbrechen"}));
        EXPECT_EQ(box.topLeft, (ui::Point{370, 270}));
        // Ends this form and its timers before the next pass starts a new one.
        form.reset();
    }
}

TEST_F(Watchdog, OneWarningAtATimeAndAgainAfterEachAnswerWhileStalled) {
    TForm1& f = start();
    f.ProcessRunning = 1;
    f.ProcessIdle = 0;
    // The brewer lets the first warning stand for five minutes, then answers OK twice.
    recordWarningTimes(1, 0, 300000);
    recordWarningTimes(2);
    clock.advance(700000);
    // Checks fell due during the five minutes that the first box was open; none of them put a
    // second box on top.
    EXPECT_EQ(dialogs.maxDepth(), 1);
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times[0], 120);  // the seed line seen at 60 s, unchanged at 120 s
    EXPECT_EQ(times[1], 480);  // the first check after the answer at 420 s
    EXPECT_EQ(times[2], 540);
    // A new reading silences it; a reading that repeats the last line word for word does not.
    const std::size_t shown = dialogs.shown().size();
    newReading("63.0");
    clock.advance(60000);
    EXPECT_EQ(dialogs.shown().size(), shown);
}

TEST_F(Watchdog, AbortUnchecksTheBoxAndSilencesIt) {
    TForm1& f = start();
    f.ProcessRunning = 1;
    f.ProcessIdle = 0;
    // Answers are indexes into the box's buttons: 0 is OK, 1 is "&Abbrechen".
    dialogs.answer(1);
    clock.advance(120000);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(f.CheckBox33.checked());
    // Ten more checks pass with the reading still unchanged, so only the unticked box can be
    // keeping them quiet.
    clock.advance(600000);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

}  // namespace
}  // namespace qv::controller::test
