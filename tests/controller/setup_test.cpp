/*
 * Covers the setup file from its text format up to a full start of the program. The first tests
 * check the line and blank coding by themselves and compare the layout table with the delivered
 * file; the others place a file in the test directory, call start(), and look at the form and at
 * the file that loading leaves behind. The order matters: a line has to be changed before start(),
 * since that is when the file is read. setSetupLine() counts lines from 1, setupLines() from 0.
 */
#include <fstream>
#include <iterator>

#include "controller/files/setup_file.h"
#include "platform/io/files.h"
#include "platform/text/bounds.h"
#include "tests/controller/fixture.h"

namespace qv::controller::test {
namespace {

TEST(SetupFormat, BlankCodeAndValues) {
    EXPECT_EQ(setup::encodeBlanks("C:\\Meine Dateien\\Heizung Ein.bat"),
              "C:\\Meine€€€Dateien\\Heizung€€€Ein.bat");
    // Only a run of three signs stands for a blank; the run of two stays as it is.
    EXPECT_EQ(setup::decodeBlanks("a€€€b€€c"), "a b€€c");
    EXPECT_EQ(setup::lineValue("Aufheizrate pro Minute;1.5"), "1.5");
    EXPECT_EQ(setup::lineValue("USB-Port;"), "");
    // An empty value and no value are different results: "USB-Port;" gives an empty string, a line
    // of blanks gives nullopt.
    EXPECT_EQ(setup::lineValue("   "), std::nullopt);
    // A value of one blank does not count as a value, and the key comes back in its place. The
    // "USB-Port; " case further down shows the same through the form.
    EXPECT_EQ(setup::lineValue("LPT-Port; "), "LPT-Port");
    EXPECT_EQ(setup::lineValue("Steuerung über \"BATCH\", \"USB oder \"LPT\";USB"), "USB");
    EXPECT_EQ(setup::lineValue("Steuerung über \"BATCH\", \"USB oder \"LPT\";"), "");
    EXPECT_EQ(setup::relayNumber("3"), 3);
    // One character decides, by its distance from '0': '3' is 51 - 48 = 3, 'A' is 65 - 48 = 17,
    // and of "12" the '1' is taken.
    EXPECT_EQ(setup::relayNumber("12"), 1);
    EXPECT_EQ(setup::relayNumber("A"), 17);
    EXPECT_EQ(setup::relayNumber(""), std::nullopt);
}

using SetupFile = ControllerTest;

// Binary mode keeps the CR LF line ends as they are on disk; text mode on Windows would translate
// them and hide a difference.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SetupFile, TheDeliveredFileIsTheLayoutsDeliveredColumnByteForByte) {
    std::vector<std::string> lines;
    for (const setup::Row& row : setup::layout()) {
        // Path rows alone store their blanks encoded. Other values, and the keys of every row, go
        // into the file as the table has them.
        const bool path =
            row.kind == setup::Kind::Value && row.conversion == setup::Conversion::Path;
        lines.push_back(std::string(row.key) +
                        (path ? setup::encodeBlanks(row.delivered) : std::string(row.delivered)));
    }
    const auto made = dir / "made-setup.txt";
    io::replaceFile(made.string(), lines);
    const std::string delivered = bytesOf(QV_DELIVERED_SETUP);
    // A file that cannot be opened reads as an empty string, so this stops with the plain cause
    // before the comparison.
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(bytesOf(made), delivered);
}

TEST_F(SetupFile, FileWrittenByTheProgramIsWrittenBackUnchanged) {
    // Read before start(), because loading can save the file again.
    const std::string delivered = read("Setup/setup.txt");
    start();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(read("Setup/setup.txt"), delivered);
    EXPECT_EQ(form->HardwareMode, "LPT");
    EXPECT_EQ(form->HeatingRate, 1.0L);
    EXPECT_EQ(form->OffPulse100, 0);
    EXPECT_EQ(form->CurrentOnPulse, 5);
    EXPECT_EQ(form->TemperatureFileName, "log.txt");
}

TEST_F(SetupFile, LinesThatCannotBeTakenFallBack) {
    struct Case {
        int line;
        std::string text;
        std::function<void(TForm1&)> check;
    };
    // Each case replaces one line of the delivered file and checks what the form makes of it. A
    // blank inside a path that is not encoded cuts off what stands before it, which is why saved
    // paths carry the blank code. For the length limit, the key "USB-Port;" has 9 characters, so a
    // value of the limit minus 9 just fits and one character more drops the line.
    const std::vector<Case> cases = {
        {3, "LPT-Port;abc", [](TForm1& f) { EXPECT_EQ(f.ComboBox8.text(), "888"); }},
        {3, "LPT-Port;$378",
         [](TForm1& f) {
             // The leading $ marks hexadecimal: 3 * 256 + 7 * 16 + 8 = 888. The box keeps the text
             // as written, while an unusable text such as "abc" is replaced in the box as well.
             EXPECT_EQ(f.ComboBox8.text(), "$378");
             EXPECT_EQ(f.LptPortAddress, 888);
         }},
        {3, "LPT-Port;66424", [](TForm1& f) { EXPECT_EQ(f.LptPortAddress, 888); }},  // low 16 bits
        {4, "LPT-Alarm;4",
         [](TForm1& f) { EXPECT_EQ(f.outputs[OutputId::Heater].lptBit, 4); }},  // keys are not read
        {2, "", [](TForm1& f) { EXPECT_EQ(f.HardwareMode, "USB"); }},  // window text after the save
        {2, "Steuerung über \"BATCH\", \"USB oder \"LPT\";",
         [](TForm1& f) { EXPECT_EQ(f.HardwareMode, ""); }},
        {10, "USB-Port; ", [](TForm1& f) { EXPECT_EQ(f.KmtronicPort, "USB-Port"); }},
        {10, "", [](TForm1& f) { EXPECT_EQ(f.KmtronicPort, "COM1"); }},
        {11, "USB-Heizung;",
         [](TForm1& f) {
             EXPECT_EQ(f.ComboBox3.text(), "1");
             EXPECT_EQ(f.outputs[OutputId::Heater].usbRelay, 1);
         }},
        {11, "USB-Heizung;3",
         [](TForm1& f) {
             EXPECT_EQ(f.outputs[OutputId::Heater].usbRelay, 3);
             EXPECT_EQ(f.outputs[OutputId::Heater].denkoviMask, 32);
         }},
        {15, "Batch-Heizung-Ein;C:\\Mein Ordner\\a.bat",
         [](TForm1& f) { EXPECT_EQ(f.outputs[OutputId::Heater].batchOn, "Ordner\\a.bat"); }},
        {41, "Aufheizrate pro Minute;1,5",
         [](TForm1& f) {
             // The decimal comma does not convert. The fallback 2.0 differs from the 1.0 of the
             // delivered file, so the two cannot be confused.
             EXPECT_EQ(f.ComboBox27.text(), "2.0");
             EXPECT_EQ(f.HeatingRate, 2.0L);
         }},
        // A line longer than a setup line can be is not read, whatever it holds.
        {10, "USB-Port;" + std::string(text::kReadableLineCharacters - 9, 'x'),
         [](TForm1& f) { EXPECT_EQ(f.KmtronicPort.size(), text::kReadableLineCharacters - 9); }},
        {10, "USB-Port;" + std::string(text::kReadableLineCharacters - 8, 'x'),
         [](TForm1& f) { EXPECT_EQ(f.KmtronicPort, "COM1"); }},
        {3, "LPT-Port;" + std::string(5000, '0') + "889",
         [](TForm1& f) {
             // Converted, the digits would give 889; the fallback 888 shows that the length alone
             // dropped the line.
             EXPECT_EQ(f.ComboBox8.text(), "888");
             EXPECT_EQ(f.LptPortAddress, 888);
         }},
        {36, "Batchwiederholung;" + std::string(5000, ' ') + "1",
         [](TForm1& f) { EXPECT_FALSE(f.CheckBox35.checked()); }},
        {37, "Temperatur-Textdatei;" + std::string(20 << 20, 'a'),
         [](TForm1& f) {
             // The value is 20 * 2^20 characters long, about 21 million, and the start must still
             // come through without an error box.
             EXPECT_EQ(f.Edit62.text(), "log.txt");
             EXPECT_EQ(f.TemperatureFileName, "log.txt");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text);
        // The framework calls SetUp() once per test, not per pass, so each case tears down the
        // previous state and builds a new one by hand.
        TearDown();
        SetUp();
        setSetupLine(c.line, c.text);
        start();
        EXPECT_EQ(errorBoxes(), 0u);
        c.check(*form);
    }
}

TEST_F(SetupFile, PathsWithBlanksRoundTrip) {
    TForm1& f = start();
    f.PageControl1.userSelect(f.TabSheet4);
    f.Edit54.userType("C:\\Meine Dateien\\Heizung Ein.bat");
    f.Edit55.userFocus();  // leaving the field saves
    // On disk the blank code is three 0x80 bytes. The literal is split after them because a hex
    // escape takes in every hex digit that follows, and the D of "Dateien" and the E of "Ein.bat"
    // are such digits.
    EXPECT_EQ(read("Setup/setup.txt")
                      .find("Batch-Heizung-Ein;C:\\Meine\x80\x80\x80"
                            "Dateien\\Heizung\x80\x80\x80"
                            "Ein.bat\r\n") != std::string::npos,
              true);
    EXPECT_EQ(f.outputs[OutputId::Heater].batchOn, "C:\\Meine Dateien\\Heizung Ein.bat");
    // This destroys the form that f refers to; from here on the checks go through form, which the
    // second start() fills from the saved file.
    form.reset();
    dialogs.clear();
    start();
    EXPECT_EQ(form->Edit54.text(), "C:\\Meine Dateien\\Heizung Ein.bat");
    EXPECT_EQ(form->outputs[OutputId::Heater].batchOn, "C:\\Meine Dateien\\Heizung Ein.bat");
}

TEST_F(SetupFile, AutostartBoxesStayExclusive) {
    setSetupLine(38, "Autostart Digitemp.bat;1");
    setSetupLine(39, "Autostart Digitemp_variabel.bat;1");
    TForm1& f = start();
    EXPECT_FALSE(f.CheckBox38.checked());
    EXPECT_TRUE(f.CheckBox39.checked());
    EXPECT_FALSE(f.CheckBox40.checked());
    const auto lines = setupLines();
    EXPECT_EQ(lines[37], "Autostart Digitemp.bat;0");
    EXPECT_EQ(lines[38], "Autostart Digitemp_variabel.bat;1");
    // Half a second after start-up the chosen sensor program starts, once.
    clock.advance(600);
    ASSERT_EQ(shell.paths().size(), 1u);
    EXPECT_NE(shell.paths()[0].find("Digitemp\\Digitemp_variabel.bat"), std::string::npos);
    clock.advance(5000);
    EXPECT_EQ(shell.paths().size(), 1u);
}

TEST_F(SetupFile, BoxReactionsDuringLoadingNeverLeaveAHalfLoadedFile) {
    auto lines = setupLines();
    lines[35] = "Batchwiederholung;1";
    lines[37] = "Autostart Digitemp.bat;1";
    lines.resize(39);  // the box lines set off reactions, then the file ends early
    writeSetup(lines);
    const std::string before = read("Setup/setup.txt");
    start();
    // The missing lines are reported once, the file stays as it was, and no half-loaded setting
    // gets as far as the port.
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(read("Setup/setup.txt"), before);
    EXPECT_TRUE(lpt.writes().empty());
}

TEST_F(SetupFile, FailedSaveKeepsThePreviousFile) {
    TForm1& f = start();
    const std::string before = read("Setup/setup.txt");
    // A directory under the name of the temporary file makes the save fail before setup.txt is
    // touched.
    std::filesystem::create_directories(dir / "Setup" / "setup.txt.new");
    f.PageControl1.userSelect(f.TabSheet4);
    f.ComboBox1.userPick(2);  // "BATCH"
    EXPECT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(read("Setup/setup.txt"), before);
    // Saving comes before applying, so a failed save also keeps the old mode in force.
    EXPECT_EQ(f.HardwareMode, "LPT");  // nothing applied
}

// A setup file in another letter case (as a Windows install may hand it over) is the one
// read at start-up and the one every save writes: no second file beside it.
TEST_F(SetupFile, OneFileWhateverItsLetterCase) {
    setSetupLine(3, "LPT-Port;632");
    std::filesystem::rename(dir / "Setup", dir / "SETUP");
    std::filesystem::rename(dir / "SETUP" / "setup.txt", dir / "SETUP" / "Setup.txt");
    TForm1& f = start();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(f.LptPortAddress, 632);
    f.PageControl1.userSelect(f.TabSheet4);
    f.ComboBox8.userPick(2);  // "956"
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "SETUP"))
        files.push_back(entry.path().filename().string());
    // On a file system that tells letter cases apart, a save under the usual spelling would show
    // up here as a second entry.
    EXPECT_EQ(files, std::vector<std::string>{"Setup.txt"});
    EXPECT_EQ(io::readAllLines(path("SETUP/Setup.txt"))[2], "LPT-Port;956");
}

}  // namespace
}  // namespace qv::controller::test
