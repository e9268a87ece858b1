// The auto-starter's window on virtual time, starting real scripts through the POSIX shell.
#include "autostarter/dorventa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/codepage.h"
#include "platform/io/default_install.h"
#include "platform/io/shell.h"
#include "platform/testing/bench.h"
#include "platform/testing/process.h"

namespace qv::autostarter {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The real shell, with a record of when (on virtual time) each start was asked for and how
// it went.
class TimedShell : public io::Shell {
public:
    // One record for each start asked for, failed ones included; `at` is virtual time in
    // milliseconds.
    struct Start {
        std::uint64_t at;
        std::string path;
        int result;
        io::ShellStart how;
    };
    explicit TimedShell(const qv::testing::VirtualScheduler& clock) : clock_(clock) {}
    using io::Shell::ShellExecuteOpen;
    int ShellExecuteOpen(const std::string& path, const io::ShellStart& how) override {
        const int result = real_->ShellExecuteOpen(path, how);
        starts.push_back({clock_.elapsed(), path, result, how});
        return result;
    }
    std::vector<std::uint64_t> times() const {
        std::vector<std::uint64_t> out;
        for (const auto& s : starts) out.push_back(s.at);
        return out;
    }
    std::vector<Start> starts;

private:
    const qv::testing::VirtualScheduler& clock_;
    std::unique_ptr<io::Shell> real_ = io::makePosixShell();
};

class DorventaTest : public qv::testing::Bench {
protected:
    void SetUp() override {
        Bench::SetUp();
        app.setTitle("Dorventa2");
        writeScript("Digitemp.bat");
    }
    void TearDown() override {
        // The window was built on app and shell, so it goes before the bench takes its own parts
        // down.
        form.reset();
        Bench::TearDown();
    }

    TForm1& start() {
        // A second call in one test builds the new window before the assignment destroys the old
        // one, and the new one reads the settings file as it is then.
        form = std::make_unique<TForm1>(app, dir.string() + "/", shell);
        form->setVisible(true);
        return *form;
    }
    // The folder of the test's scripts, as a brewer would type it.
    std::string scripts() const { return (dir / "Temperatur").string() + "/"; }
    // A script that appends one line to runs.log each time it runs.
    void writeScript(const std::string& name) const {
        write("Temperatur/" + name, "echo run >> '" + (dir / "runs.log").string() + "'\n");
    }
    void writeSettings(const std::vector<std::string>& lines) const {
        std::string bytes;
        // The file holds one byte per character in code page 1252, and each line, the last too,
        // ends in CR LF.
        for (const auto& line : lines) bytes += io::utf8ToCp1252(line) + "\r\n";
        write(kSettingsFileName, bytes);
    }
    // Waits until the scripts have written `expected` lines (they run on their own) and
    // tells how many there are then.
    std::size_t scriptRuns(std::size_t expected) const {
        const auto count = [this] {
            const std::string log = read("runs.log");
            return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
        };
        // The clock is virtual but the scripts are real processes, so this waits up to 3 s of real
        // time. Counting again afterwards lets the caller's comparison fail on too few lines and
        // on extra ones written by then.
        qv::testing::waitFor(3s, [&] { return count() >= expected; });
        return count();
    }
    std::size_t failureBoxes() const {
        std::size_t n = 0;
        // The comparison adds 1 or 0, so boxes with another text stay out of the count.
        for (const auto& box : dialogs.shown()) n += box.text == kRunFailed;
        return n;
    }
    // Ties the timer to the buttons: starten can be pressed just when the timer is off, stoppen
    // just when it is on.
    void expectRunning(bool running) const {
        EXPECT_EQ(form->Timer1.enabled(), running);
        EXPECT_EQ(form->Button2.enabled(), !running);
        EXPECT_EQ(form->Button3.enabled(), running);
    }

    // Declared before form, so that it is destroyed after the window that uses it.
    TimedShell shell{clock};
    std::unique_ptr<TForm1> form;
};

TEST_F(DorventaTest, WithoutSettingsFileTheWindowDefinitionRunsTheDefaultEveryFiveSeconds) {
    start();
    EXPECT_EQ(form->caption(), "Auto-Starter");
    const std::string temperatureFolder =
        std::string(io::kDefaultInstallFolder) + "Temperatur" + io::kSeparator;
    EXPECT_EQ(form->Edit2.text(), temperatureFolder);
    EXPECT_EQ(form->Edit5.text(), "Digitemp.bat");
    EXPECT_EQ(form->ComboBox3.text(), "05 Sekunde Takt");
    EXPECT_EQ(form->ComboBox3.items(),
              (std::vector<std::string>{"5 Sekunde Takt", "10 Sekunde Takt", "30 Sekunde Takt",
                                        "60 Sekunde Takt", "5 Minuten Takt", "10 Minuten Takt",
                                        "30 Minuten Takt", "60 Minuten Takt"}));
    EXPECT_EQ(form->Button1.caption(), "speichern");
    EXPECT_EQ(form->Button2.caption(), "starten");
    EXPECT_EQ(form->Button3.caption(), "stoppen");
    EXPECT_EQ(form->Timer1.interval(), 5000u);
    expectRunning(true);

    clock.advance(4999);
    EXPECT_TRUE(shell.starts.empty());
    clock.advance(1);
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].path, temperatureFolder + "Digitemp.bat");
    EXPECT_EQ(shell.starts[0].how.show, io::ShowCommand::Hide);
    EXPECT_EQ(shell.starts[0].how.directory, "") << "no working folder of its own";
    EXPECT_FALSE(fs::exists(dir / kSettingsFileName)) << "nothing is written without speichern";
}

TEST_F(DorventaTest, ARealScriptRunsEveryFiveSecondsFromTheStart) {
    start();
    form->Edit2.userType(scripts());
    clock.advance(15000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000, 10000, 15000}));
    EXPECT_EQ(scriptRuns(3), 3u);
    EXPECT_TRUE(dialogs.shown().empty());
    expectRunning(true);
}

TEST_F(DorventaTest, PickingAnIntervalWhileRunningRestartsThePeriodOnce) {
    writeSettings({scripts(), "Digitemp.bat", "05 Sekunde Takt"});
    start();
    clock.advance(7000);  // one run, at 5000
    // Index 5 counts from 0: 10 Minuten Takt. Picked at 7000, it puts the next run at 7000 +
    // 600000 = 607000.
    ASSERT_TRUE(form->ComboBox3.userPick(5));
    EXPECT_EQ(form->ComboBox3.text(), "10 Minuten Takt");
    EXPECT_EQ(form->Timer1.interval(), 600000u);
    clock.advance(300000);
    ASSERT_TRUE(form->ComboBox3.userPick(5));  // the same interval again: no new period
    // The second pick came at 307000, so this stops at 606999. Had it restarted the period, the
    // run would move to 907000.
    clock.advance(607000 - 307000 - 1);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000}));
    clock.advance(1);
    clock.advance(600000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000, 607000, 1207000}));
    EXPECT_EQ(scriptRuns(3), 3u);
}

TEST_F(DorventaTest, OnlyAnExactTextOfTheListChangesTheInterval) {
    start();
    form->Edit2.userType(scripts());
    // Each text differs from a list item by a leading zero, by case, by a trailing space or by
    // being empty.
    for (const char* text :
         {"05 Sekunde Takt", "10 sekunde Takt", "10 SEKUNDE TAKT", "10 Sekunde Takt ", ""}) {
        ASSERT_TRUE(form->ComboBox3.userType(text));
        EXPECT_EQ(form->Timer1.interval(), 5000u) << text;
    }
    // Typed key by key, all but the last key leave the interval and its period alone.
    clock.advance(2000);
    ASSERT_TRUE(form->ComboBox3.userTypeKeys("10 Sekunde Tak"));
    EXPECT_EQ(form->Timer1.interval(), 5000u);
    // 2000 + 3000 reaches the run due at 5000; a period restarted by the typing would have put it
    // at 7000.
    clock.advance(3000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000}));
    // The complete text does, at its last key.
    ASSERT_TRUE(form->ComboBox3.userTypeKeys("10 Sekunde Takt"));
    EXPECT_EQ(form->Timer1.interval(), 10000u);
    clock.advance(10000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000, 15000}));
    EXPECT_EQ(scriptRuns(2), 2u);
}

TEST_F(DorventaTest, TheFolderFieldGetsItsSeparatorOnlyWhenLeft) {
    const std::string sep(1, io::kSeparator);
    start();
    // Typed without its separator, the folder is joined to the name as it stands.
    const std::string folder = (dir / "Temperatur").string();
    // The focus stays in the field, so the path ends in TemperaturDigitemp.bat, which does not
    // exist, and the start fails.
    form->Edit2.userType(folder);
    clock.advance(5000);
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].path, folder + "Digitemp.bat");
    EXPECT_EQ(failureBoxes(), 1u);

    // Pairs of the text typed and the text after the focus has moved on. A slash or backslash at
    // the end is kept as it is; an empty text becomes the separator alone.
    const std::pair<std::string, std::string> leaving[] = {
        {"", sep}, {folder, folder + sep}, {folder + "/", folder + "/"}, {"C:\\x\\", "C:\\x\\"}};
    for (const auto& [typed, left] : leaving) {
        form->Edit2.userType(typed);
        form->Edit5.userFocus();
        EXPECT_EQ(form->Edit2.text(), left) << '"' << typed << '"';
    }
    // Left empty, the folder is the separator alone and the path that plus the name.
    form->Edit2.userType("");
    form->Edit5.userFocus();
    // The failed run stopped the timer, so starten can be pressed and begins a new interval of
    // 5000.
    ASSERT_TRUE(form->Button2.userClick());
    clock.advance(5000);
    ASSERT_EQ(shell.starts.size(), 2u);
    EXPECT_EQ(shell.starts[1].path, sep + "Digitemp.bat");

    // Left with the test's folder, the script runs.
    form->Edit2.userType(folder);
    form->Edit5.userFocus();
    ASSERT_TRUE(form->Button2.userClick());
    clock.advance(5000);
    EXPECT_EQ(shell.starts.back().path, folder + sep + "Digitemp.bat");
    EXPECT_EQ(scriptRuns(1), 1u);
}

TEST_F(DorventaTest, TheSettingsFileFillsTheFieldsAndItsIntervalTakesEffectAtStart) {
    struct Case {
        std::vector<std::string> lines;
        std::string interval;  // the combo box's text after loading
        std::uint32_t ms;      // the timer's interval after loading
    };
    // The combo box shows the third line as it stands, but only an exact list text sets the timer:
    // 10 Minuten Takt gives 600000, while a missing line or 05 Minuten Takt leaves 5000. A fourth
    // line is ignored.
    const Case cases[] = {
        {{"F\\", "B.bat", "10 Minuten Takt"}, "10 Minuten Takt", 600000},
        {{"F\\", "B.bat", "30 Sekunde Takt", "extra"}, "30 Sekunde Takt", 30000},
        {{"F\\", "B.bat"}, "", 5000},  // a two-line file
        {{"F\\", "B.bat", "05 Minuten Takt"}, "05 Minuten Takt", 5000},
        {{"F\\", "B.bat", "5 minuten takt"}, "5 minuten takt", 5000},
    };
    for (const auto& c : cases) {
        writeSettings(c.lines);
        start();
        EXPECT_EQ(form->Edit2.text(), "F\\");
        EXPECT_EQ(form->Edit5.text(), "B.bat");
        EXPECT_EQ(form->ComboBox3.text(), c.interval);
        EXPECT_EQ(form->Timer1.interval(), c.ms) << c.interval;
        expectRunning(true);
    }
    // The clock never advances here, so B.bat is never tried and no failure box can come from it.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(DorventaTest, ASavedIntervalRunsFromTheNextStart) {
    writeSettings({scripts(), "Digitemp.bat", "30 Sekunde Takt"});
    start();
    clock.advance(60000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{30000, 60000}));
    EXPECT_EQ(scriptRuns(2), 2u);
}

TEST_F(DorventaTest, SpeichernWritesTheThreeFieldsAndANewStartReadsThemBack) {
    start();
    form->Edit2.userType("C:\\Brauküche\\Temperatur\\");
    form->Edit5.userType("Sensor.bat");
    form->ComboBox3.userPick(7);
    ASSERT_TRUE(form->Button1.userClick());
    // The ü is the single byte FC in the file. The literal is split there, because a hex escape
    // takes in each hex digit that follows and would swallow the c of che.
    EXPECT_EQ(read(kSettingsFileName),
              "C:\\Brauk\xFC"
              "che\\Temperatur\\\r\nSensor.bat\r\n60 Minuten Takt\r\n");

    start();
    EXPECT_EQ(form->Edit2.text(), "C:\\Brauküche\\Temperatur\\");
    EXPECT_EQ(form->Edit5.text(), "Sensor.bat");
    EXPECT_EQ(form->ComboBox3.text(), "60 Minuten Takt");
    EXPECT_EQ(form->Timer1.interval(), 3600000u);
}

TEST_F(DorventaTest, AFailedSaveShowsTheErrorBoxAndKeepsRunning) {
    start();
    form->Edit2.userType(scripts());
    // A folder of that name keeps the file from being opened for writing, so the save must fail.
    fs::create_directory(dir / kSettingsFileName);  // in the way of the file
    ASSERT_TRUE(form->Button1.userClick());
    EXPECT_EQ(errorBoxes(), 1u);
    clock.advance(5000);
    EXPECT_EQ(shell.starts.size(), 1u);
    expectRunning(true);
}

TEST_F(DorventaTest, AMissingScriptGivesOneMessageAndStopsStartenRunsItOneIntervalLater) {
    writeSettings({scripts(), "Fehlt.bat", "10 Sekunde Takt"});
    start();
    // The box stays up for a minute; no further run is tried meanwhile.
    dialogs.answer(0, [this] { clock.advance(60000); });
    clock.advance(10000);
    // The clock went on while the box was up. At 10 s an interval a running timer would have fired
    // six more times, so the single start shows that it was stopped before the box opened.
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].path, scripts() + "Fehlt.bat");
    // ShellExecute's convention: a result above 32 is a success, 32 or less an error.
    EXPECT_LE(shell.starts[0].result, 32);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& box = dialogs.shown()[0];
    EXPECT_EQ(box.kind, ui::MessageKind::Plain);
    EXPECT_EQ(box.title, "Dorventa2");
    // The text is fixed: it names Digitemp although the script here is Fehlt.bat.
    EXPECT_EQ(box.text, "Es ist ein Fehler beim ausführen von Digitemp aufgetreten");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_FALSE(box.topLeft.has_value());
    expectRunning(false);
    clock.advance(600000);
    EXPECT_EQ(shell.starts.size(), 1u);

    writeScript("Fehlt.bat");
    // Read from the clock, because the box's answer advanced it as well.
    const std::uint64_t pressed = clock.elapsed();
    ASSERT_TRUE(form->Button2.userClick());
    expectRunning(true);
    // The press itself starts nothing: the run comes a full 10000 ms later.
    clock.advance(9999);
    EXPECT_EQ(shell.starts.size(), 1u);
    clock.advance(1);
    clock.advance(10000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{10000, pressed + 10000, pressed + 20000}));
    EXPECT_EQ(scriptRuns(2), 2u);
    EXPECT_EQ(failureBoxes(), 1u);
}

TEST_F(DorventaTest, StoppenStopsTheRunsAndStartenResumesThemOneIntervalLater) {
    start();
    form->Edit2.userType(scripts());
    clock.advance(5000);
    ASSERT_TRUE(form->Button3.userClick());
    expectRunning(false);
    EXPECT_FALSE(form->Button3.userClick()) << "stoppen is disabled while stopped";
    clock.advance(30000);
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000}));
    ASSERT_TRUE(form->Button2.userClick());
    EXPECT_FALSE(form->Button2.userClick()) << "starten is disabled while running";
    clock.advance(5000);
    // The stop at 5000 and 30000 ms of standstill put the press at 35000, so the next run is due
    // at 40000; time missed while stopped is not made up.
    EXPECT_EQ(shell.times(), (std::vector<std::uint64_t>{5000, 40000}));
    EXPECT_EQ(scriptRuns(2), 2u);
}

}  // namespace
}  // namespace qv::autostarter
