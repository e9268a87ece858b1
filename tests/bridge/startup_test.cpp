// Start-up from the settings file, the port box and "Settings speichern".
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/io/files.h"
#include "tests/bridge/fixture.h"

namespace qv::bridge::test {
namespace {

using Lines = std::vector<std::string>;

// Starts the bridge window without a settings file, with several contents of it and with the file
// held open, then works the controls and checks texts, paths and messages. The start-up reads
// settings_usb.txt, fills the controls and tries the port once; after that a change of the port
// box tries again, and the button writes the file that the next start reads. The port names are
// redirected through environment variables, which must be in place before start().
class StartupTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // "COM4" and the other names of the list lead nowhere here.
        for (int n = 1; n <= 20; ++n)
            ::setenv(("QUELVARN_COM" + std::to_string(n)).c_str(), "/dev/quelvarn-none", 1);
    }
    void TearDown() override {
        // The window goes first, while the port names still lead nowhere. The variables belong to
        // the whole process and would otherwise reach tests that run later in it.
        BridgeTest::TearDown();
        for (int n = 1; n <= 20; ++n) ::unsetenv(("QUELVARN_COM" + std::to_string(n)).c_str());
    }
};

TEST_F(StartupTest, WithoutSettingsFileTheWindowDefaultsHold) {
    start();
    EXPECT_EQ(form->caption(), "Quelvarn Arduino USB Server");
    EXPECT_EQ(form->name(), "MainForm");
    EXPECT_EQ(form->ComboBox1.text(), "COM4");
    EXPECT_EQ(form->ComboBox1.items().size(), 20u);
    EXPECT_EQ(form->ComboBox1.items().back(), "COM20");
    EXPECT_EQ(form->ComboBox2.text(), "NTC10000");
    EXPECT_EQ(form->ComboBox2.items(), (Lines{"NTC10000", "DS18B20", "Display"}));
    EXPECT_EQ(form->Edit1.text(), "/opt/Quelvarn/Temperatur/log.txt");
    EXPECT_EQ(form->Edit2.text(), "/opt/Quelvarn/Display/display.txt");
    // The paths in use are kept apart from the edit fields. They agree here because nothing has
    // been typed since the start.
    EXPECT_EQ(form->TemperatureFilePath, form->Edit1.text());
    EXPECT_EQ(form->DisplayFilePath, form->Edit2.text());
    EXPECT_TRUE(form->CheckBox1.checked());
    EXPECT_EQ(form->CheckBox1.caption(), "Log-Überwachung");
    EXPECT_EQ(form->Button1.caption(), "Settings speichern");
    EXPECT_TRUE(form->Timer1.enabled());
    EXPECT_EQ(form->Timer1.interval(), 60000u);
    EXPECT_EQ(form->Label2.caption(), "21.12.2026 10:00:00");
    // The port cannot be opened: said once, the receive timer stays off.
    EXPECT_EQ(messages(), Lines{"No COM4"});
    EXPECT_FALSE(form->Tmr_Rcv.enabled());
    // A window that has not connected shows 300 ms; after a successful connection the interval is
    // 200 ms.
    EXPECT_EQ(form->Tmr_Rcv.interval(), 300u);
    EXPECT_EQ(errorBoxes(), 0u);
}

TEST_F(StartupTest, TheSettingsFileFillsTheControls) {
    struct Case {
        std::string label;
        std::string bytes;
        Lines controls;  // port, mode, temperature file, display file
    };
    // Lines are taken by position, and those that are absent give empty texts. In the last case
    // the single code page byte E4 arrives in the control as a UTF-8 "ä".
    const Case cases[] = {
        {"four lines",
         "COM7\r\nDS18B20\r\nT\\log.txt\r\nD\\display.txt\r\n",
         {"COM7", "DS18B20", "T\\log.txt", "D\\display.txt"}},
        {"two lines: the paths are empty", "COM7\r\nDisplay\r\n", {"COM7", "Display", "", ""}},
        {"code page text",
         "COM7\r\nNTC10000\r\nC:\\Br\xE4u\\log.txt\r\n\r\n",
         {"COM7", "NTC10000", "C:\\Bräu\\log.txt", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write("settings_usb.txt", c.bytes);
        start();
        EXPECT_EQ((Lines{form->ComboBox1.text(), form->ComboBox2.text(), form->Edit1.text(),
                         form->Edit2.text()}),
                  c.controls);
        EXPECT_EQ(form->TemperatureFilePath, c.controls[2]);
        EXPECT_EQ(form->DisplayFilePath, c.controls[3]);
        // Setting the port box's text is no change of it: one attempt only.
        EXPECT_EQ(messages(), Lines{"No COM7"});
        // Each case needs its own window: the message list starts empty again, and the next
        // start() does not build a window beside this one.
        form.reset();
    }
}

TEST_F(StartupTest, AnUnreadableSettingsFileEndsTheStartUp) {
    writeSettings();
    write("Temperatur/log.txt", "old;1.0\r\n");
    {
        // Opening for append leaves the four lines as they are and only holds the file. The inner
        // scope frees it right after the start-up has failed to read it.
        io::TextWriter another(path("settings_usb.txt"), io::TextWriter::Mode::Append);
        start();
    }
    // An assertion rather than an expectation, because the next line takes the first box and needs
    // one to be there.
    ASSERT_EQ(errorBoxes(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Quelvarn Arduino COM Server");
    // A start-up that got as far as the temperature file would have replaced this line with the
    // seed line.
    EXPECT_EQ(read("Temperatur/log.txt"), "old;1.0\r\n");  // not started anew
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(form->Tmr_Rcv.enabled());

    // The port box still connects.
    form->ComboBox1.userType(arduino.slavePath());
    EXPECT_EQ(messages(), (Lines{"Connected", ""}));
    EXPECT_TRUE(form->Tmr_Rcv.enabled());
}

TEST_F(StartupTest, EveryChangeOfThePortBoxReconnects) {
    start();
    // Typing key by key first clears the box, which already counts as a change, and then adds four
    // characters. That makes five attempts after the one at the start, the first with an empty
    // name.
    form->ComboBox1.userTypeKeys("COM1");
    EXPECT_EQ(messages(), (Lines{"No COM4", "No ", "No C", "No CO", "No COM", "No COM1"}));

    // userType sets the whole text as one change, so the path is not tried letter by letter.
    form->ComboBox1.userType(arduino.slavePath());
    EXPECT_EQ(messages().back(), "");
    EXPECT_TRUE(form->Tmr_Rcv.enabled());
    form->ComboBox1.userPick(2);  // COM3: the open port is closed first
    EXPECT_EQ(messages().back(), "No COM3");
    EXPECT_FALSE(form->Tmr_Rcv.enabled());
    // The pseudo-terminal is free again.
    form->ComboBox1.userType(arduino.slavePath());
    EXPECT_EQ(messages()[messages().size() - 2], "Connected");
}

TEST_F(StartupTest, SettingsSpeichernWritesTheFourLinesAndTakesThePaths) {
    start();
    form->ComboBox2.userPick(2);
    form->Edit1.userType("/tmp/Bräu/log.txt");
    form->Edit2.userType("/tmp/d.txt");
    // Typed paths take effect only through the button.
    EXPECT_EQ(form->TemperatureFilePath, "/opt/Quelvarn/Temperatur/log.txt");
    form->Button1.userClick();
    // The file is written in the code page, so "ä" is the one byte E4 and not its two UTF-8 bytes,
    // and each line ends in CR LF.
    EXPECT_EQ(read("settings_usb.txt"),
              "COM4\r\nDisplay\r\n/tmp/Br\xE4u/log.txt\r\n/tmp/d.txt\r\n");
    EXPECT_EQ(form->TemperatureFilePath, "/tmp/Bräu/log.txt");
    EXPECT_EQ(form->DisplayFilePath, "/tmp/d.txt");

    // The next start takes them back.
    form.reset();
    start();
    EXPECT_EQ(form->ComboBox2.text(), "Display");
    EXPECT_EQ(form->Edit1.text(), "/tmp/Bräu/log.txt");
}

TEST_F(StartupTest, AFailedSaveIsSilentAndKeepsThePaths) {
    start();
    // Made after start(), so the start-up still finds no settings file and only the save runs into
    // the directory.
    std::filesystem::create_directory(dir / "settings_usb.txt");  // cannot become a file
    form->Edit1.userType("/tmp/other.txt");
    form->Button1.userClick();
    // The edit field now holds the typed path, but the path in use changes only after the file was
    // written.
    EXPECT_EQ(form->TemperatureFilePath, "/opt/Quelvarn/Temperatur/log.txt");
    EXPECT_EQ(errorBoxes(), 0u);
}

}  // namespace
}  // namespace qv::bridge::test
