/*
 * Runs the form's start-up against a prepared folder tree, virtual clock and recorded dialogs,
 * printer-port writes and shell calls, then checks what it leaves behind. Files and settings must
 * be arranged before start(), which reads them. The failing starts have a common pattern: one
 * error box and Timer1 left off, with further checks showing how far the sequence got. The last
 * test takes a started form through its closing question.
 */
#include "platform/io/files.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

using StartUp = ControllerTest;

TEST_F(StartUp, FreshInstallComesUpIdleWithTheSeedReading) {
    TForm1& f = start();
    // The streamed text is evaluated only when the expectation fails, so front() is not reached
    // with an empty list.
    EXPECT_TRUE(dialogs.shown().empty()) << boxTexts().front();
    EXPECT_EQ(f.left(), 20);
    EXPECT_EQ(f.top(), 20);
    EXPECT_EQ(f.caption(), "Quelvarn V01.40");
    EXPECT_EQ(f.PageControl1.activePage(), &f.TabSheet1);
    // No temperature file before: the first reading creates it with the seed line.
    EXPECT_EQ(read("Temperatur/log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    EXPECT_EQ(f.Panel1.caption(), "21.0 °C");
    // ASSERT rather than EXPECT, because the next line dereferences the picture.
    ASSERT_NE(f.Image1.picture(), nullptr);
    EXPECT_NE(f.Image1.picture()->source.find("Thermo21.jpg"), std::string::npos);
    // Line order: current temperature, target, four output states with the heater first and the
    // pump third, then the process state, "inaktiv" while ProcessIdle is 1.
    EXPECT_EQ(read("Display/display.txt"), "21.0\r\n78.0\r\n0\r\n0\r\n0\r\n0\r\ninaktiv\r\n");
    // The first reading fills the whole history, so newest minus oldest gives a gradient of 0
    // instead of a jump from an unset value.
    for (const long double t : f.TemperatureHistory) EXPECT_EQ(t, 21.0L);
    EXPECT_EQ(f.TemperatureGradient, 0);
    EXPECT_EQ(f.ProcessIdle, 1);
    EXPECT_TRUE(f.Timer1.enabled());
    EXPECT_TRUE(f.StartTimer.enabled());
    EXPECT_EQ(f.outputs[OutputId::Heater].applied, 1);
    // Value mode with the window-definition rest table.
    for (int k = 1; k <= 10; ++k) {
        const auto& r = f.rows()[k - 1];
        EXPECT_EQ(r.enable->caption(), "Rast " + std::to_string(k));
        EXPECT_FALSE(r.enable->checked());
        EXPECT_EQ(r.target->text(), "20");
        EXPECT_EQ(r.duration->text(), "60");
        EXPECT_EQ(r.stirrerOn->text(), "60");
        EXPECT_FALSE(r.name->visible());
    }
    // LPT mode without a port: the writes of steps 7 and 10, all off.
    EXPECT_EQ(lpt.writes().size(), 2u);
    EXPECT_EQ(f.Edit51.text(), "888");
    EXPECT_EQ(f.Edit52.text(), "0");
}

TEST_F(StartUp, AnExistingTemperatureFileIsStartedAnew) {
    // The last old line reads 56.0, so a start that kept the file would show that on the panel
    // instead of 21.0.
    write("Temperatur/log.txt", "21-12-2026 10:00:00;55.5\r\n21-12-2026 10:00:01;56.0\r\n");
    start();
    EXPECT_EQ(read("Temperatur/log.txt"), "01-01-2000 00:00:00;21.0\r\n");
    EXPECT_EQ(form->Panel1.caption(), "21.0 °C");
}

TEST_F(StartUp, MissingSetupFileEndsTheStartUpBeforeTheTemperatureTimer) {
    std::filesystem::remove(dir / "Setup" / "setup.txt");
    TForm1& f = start();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn");
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.StartTimer.enabled());
    EXPECT_FALSE(std::filesystem::exists(dir / "Display" / "display.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Setup" / "setup.txt"));
    EXPECT_TRUE(f.ComboBox16.visible());  // the card-type reaction never ran
    EXPECT_TRUE(lpt.writes().empty());
    // Five virtual seconds cover several one-second readings; a running Timer1 would have seeded
    // the missing log by then.
    clock.advance(5000);
    EXPECT_FALSE(std::filesystem::exists(dir / "Temperatur" / "log.txt"));
}

TEST_F(StartUp, ShortSetupFileIsTakenAsFarAsItGoesAndNotRewritten) {
    auto lines = setupLines();
    // Index 29 is now the last line, so finding its 42 in OnPulse90 proves the file was read right
    // to its end.
    lines.resize(30);
    // The label holds an odd number of quotes, yet the value after the semicolon must still come
    // out as BATCH.
    lines[1] = "Steuerung über \"BATCH\", \"USB oder \"LPT\";BATCH";
    lines[29] = "Einschaltpuls bis 90°C;42";
    writeSetup(lines);
    const std::string before = read("Setup/setup.txt");
    TForm1& f = start();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(f.HardwareMode, "BATCH");
    EXPECT_EQ(f.OnPulse90, 42);
    EXPECT_EQ(f.ComboBox21.text(), "42");
    EXPECT_EQ(read("Setup/setup.txt"), before);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_TRUE(shell.paths().empty());  // no batch file ran
}

TEST_F(StartUp, UnusableDeviceIndexEndsTheStartUpInTheSaveAfterLoading) {
    setSetupLine(9, "Denkovi-Device-Index;x");
    TForm1& f = start();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(setupLines()[8], "Denkovi-Device-Index;");
    EXPECT_FALSE(f.Timer1.enabled());
    // Choosing an index on the settings tab saves and applies everything again.
    f.PageControl1.userSelect(f.TabSheet4);
    f.ComboBox16.userPick(0);
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(setupLines()[8], "Denkovi-Device-Index;0");
}

TEST_F(StartUp, BatchModeRunsEachOffFileOnceAndNoOnFile) {
    useBatchFiles();
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty());
    // Stirrer, heater, alarm, pump.
    EXPECT_EQ(shell.paths(), (std::vector<std::string>{"/b/18", "/b/16", "/b/22", "/b/20"}));
    EXPECT_EQ(f.Edit52.text(), "off");
    EXPECT_TRUE(f.Batch_Update_Tmr.enabled());
    clock.advance(10000);  // all applied: the refresh repeats nothing
    EXPECT_EQ(shell.paths().size(), 4u);
}

TEST_F(StartUp, SetupThatNamesAnotherFolderMovesEveryLaterPath) {
    const auto other = dir / "Maische";
    for (const char* sub : {"Setup", "Temperatur", "Display"})
        std::filesystem::create_directories(other / sub);
    // The thermometer pictures must exist in the new folder too, or loading one would raise an
    // error box.
    std::filesystem::copy(dir / "Graphics", other / "Graphics",
                          std::filesystem::copy_options::recursive);
    setSetupLine(1, "Installationsverzeichnis;" + other.string() + "/");
    // Taken before start(), to show that the save goes to the other folder and leaves this file
    // alone.
    const std::string programFolderSetup = read("Setup/setup.txt");
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(f.InstallDir, other.string() + "/");
    EXPECT_EQ(read("Setup/setup.txt"), programFolderSetup);
    // 35 characters are exactly the first line with its line end: 24 for the name, 1 for the
    // semicolon, 8 for "Standard", 2 for CR LF.
    EXPECT_EQ(read("Maische/Setup/setup.txt").substr(0, 35),
              "Installationsverzeichnis;Standard\r\n");
    EXPECT_TRUE(std::filesystem::exists(other / "Display" / "display.txt"));
    EXPECT_TRUE(std::filesystem::exists(other / "Temperatur" / "log.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Display" / "display.txt"));
}

TEST_F(StartUp, UnreadableStartSettingsEndTheStartUpBeforeTheSetup) {
    write("Setup/settings.txt", "20\r\n");
    // Holds the file open for the rest of the test; it must outlive start(), as closing it earlier
    // would make the settings readable.
    io::TextWriter otherProgram(path("Setup/settings.txt"), io::TextWriter::Mode::Append);
    TForm1& f = start();
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(f.ProcessIdle, 0);
    EXPECT_EQ(f.HardwareMode, "");  // the setup was not loaded
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_TRUE(lpt.writes().empty());
}

TEST_F(StartUp, ClosingAsksAndSwitchesEverythingOff) {
    TForm1& f = start();
    // Set by hand because an idle start leaves the heater at 0, and the switch-off below would
    // then prove nothing.
    f.outputs[OutputId::Heater].value = 1;
    // Answers are button indexes, 0 for OK and 1 for "&Abbrechen", and are set before the call
    // that opens the box.
    dialogs.answer(1);  // "&Abbrechen"
    EXPECT_FALSE(f.userClose());
    EXPECT_FALSE(app.terminated());
    const auto& box = dialogs.shown().back();
    EXPECT_EQ(box.kind, ui::MessageKind::Warning);
    EXPECT_EQ(box.title, "Warnung");
    EXPECT_EQ(box.text, "Programm wirklich beenden?");
    EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK", "&Abbrechen"}));
    EXPECT_EQ(box.cancelButton, 0);
    EXPECT_EQ(box.topLeft, (ui::Point{370, 270}));
    dialogs.answer(ui::Dialogs::kClosed);  // its own close box keeps it running
    EXPECT_FALSE(f.userClose());
    // Drops the start-up writes so that the count below covers only the closing.
    lpt.clear();
    dialogs.answer(0);
    EXPECT_TRUE(f.userClose());
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(f.outputs[OutputId::Heater].value, 0);
    ASSERT_EQ(lpt.writes().size(), 1u);
    EXPECT_EQ(lpt.writes()[0].value, 0);
}

}  // namespace
}  // namespace qv::controller::test
