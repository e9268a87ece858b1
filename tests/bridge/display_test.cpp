// The display part of the receive tick and the display-file watchdog, on virtual time with
// the frames read back by the simulated Arduino.
#include <gtest/gtest.h>

#include "platform/io/files.h"
#include "tests/bridge/fixture.h"

namespace qv::bridge::test {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

const char* const kMissing = "Displaydatei existiert nicht";
const char* const kStale = "Logdatei seit >2 min. unverändert";

class DisplayTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    }
    // The controller rewrites its display file; its write time follows virtual time.
    void controllerWrites(const std::string& actual = "21.5") {
        writeFreshDisplay(actual);
        fs::last_write_time(dir / "Display/display.txt",
                            base + std::chrono::milliseconds(clock.elapsed()));
    }
    char staleLetter() {
        const std::string frame = lastFrame();
        return frame.size() > 6 ? frame[6] : '?';
    }
    fs::file_time_type base;
};

TEST_F(DisplayTest, EveryTickSendsTheFrameOfTheModeAndTheFile) {
    controllerWrites();
    writeSettings("Display");
    start();
    tick();
    EXPECT_EQ(frames(), Lines{"CHrpaytdK78.0k21.5c"});
    struct Case {
        std::string mode;
        std::string frame;
    };
    const Case cases[] = {{"NTC10000", "CHrpaytNK78.0---.-c"},
                          {"DS18B20", "CHrpaytDK78.0---.-c"},
                          {"Display", "CHrpaytdK78.0k21.5c"},
                          {"Anzeige", "CHrpaytNK78.0---.-c"}};
    for (const Case& c : cases) {
        form->ComboBox2.userType(c.mode);
        tick();
        EXPECT_EQ(lastFrame(), c.frame) << c.mode;
    }
    EXPECT_EQ(frames().size(), 5u);  // one a tick, nothing else on the line
    EXPECT_EQ(arduino.stray(), "");
}

TEST_F(DisplayTest, AMissingDisplayFileIsToldOnceAndSendsNothing) {
    writeSettings();
    start();
    tick(3);
    EXPECT_EQ(messages(), (Lines{"Connected", kMissing, ""}));
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(form->Tmr_Rcv.enabled());

    // A missing file has no write time: with the box unchecked it counts as stale at once.
    form->CheckBox1.userClick();
    arduinoSends("3.0\r");
    tick(2);
    EXPECT_EQ(messages(), (Lines{"Connected", kMissing, kStale, kMissing, ""}));
    EXPECT_FALSE(fs::exists(path("Temperatur/log.txt")));

    // Characters received so far are replaced by the message.
    arduinoSends("3.");
    EXPECT_EQ(messages().back(), "3.");
    controllerWrites();
    tick();
    EXPECT_EQ(lastFrame(), "CHrpaytNK78.0---.-c");
}

TEST_F(DisplayTest, AFileTheControllerIsWritingSkipsThatFrameSilently) {
    controllerWrites();
    writeSettings();
    start();
    tick();
    {
        io::TextWriter controller(path("Display/display.txt"), io::TextWriter::Mode::Append);
        tick();
        EXPECT_EQ(frames().size(), 1u);
    }
    tick();
    EXPECT_EQ(frames().size(), 2u);
    EXPECT_EQ(messages(), (Lines{"Connected", ""}));
}

TEST_F(DisplayTest, AFileThatStandsStillIsFreshForTwoWatchdogTicks) {
    controllerWrites();  // once, at the start, then never again
    writeSettings();
    start();
    clock.advance(119600);
    EXPECT_EQ(staleLetter(), 't');
    arduinoSends("3.0\r");  // the tick at 119.8 s
    EXPECT_EQ(messages()[messages().size() - 2].substr(19), ";3.0");

    tick();  // the second watchdog tick came just before this one
    EXPECT_EQ(staleLetter(), 'T');
    arduinoSends("3.0\r");
    EXPECT_EQ(messages()[messages().size() - 2], kStale);
    EXPECT_EQ(lastFrame(), "CHrpayTNK78.0---.-c");  // the display part still runs
}

TEST_F(DisplayTest, TheFrameTurnsStale60To120SecondsAfterTheLastRewrite) {
    writeSettings("Display");  // no reading: the ticks take no time of their own
    for (const int lastRewrite : {130, 150, 170, 179}) {
        SCOPED_TRACE(lastRewrite);
        form.reset();
        clock.advance(60000 - clock.elapsed() % 60000);  // start on a watchdog minute
        const std::uint64_t startedAt = clock.elapsed();
        controllerWrites();
        start();
        std::uint64_t staleAt = 0;
        while (staleAt == 0 && clock.elapsed() - startedAt < 400000) {
            const std::uint64_t t = clock.elapsed() - startedAt;
            if (t % 1000 == 0 && t <= static_cast<std::uint64_t>(lastRewrite) * 1000)
                controllerWrites();
            tick();
            if (form->displayFileStale()) staleAt = clock.elapsed() - startedAt;
        }
        EXPECT_EQ(staleLetter(), 'T');
        const auto after = static_cast<std::int64_t>(staleAt) - lastRewrite * 1000;
        EXPECT_GT(after, 60000);
        EXPECT_LE(after, 120200);
        // A rewrite makes it fresh again at the next tick.
        controllerWrites();
        tick();
        EXPECT_EQ(staleLetter(), 't');
    }
}

TEST_F(DisplayTest, UncheckingTheBoxStopsTheWatchdog) {
    controllerWrites();
    writeSettings("Display");
    start();
    clock.advance(121000);
    ASSERT_EQ(staleLetter(), 'T');

    form->CheckBox1.userClick();
    EXPECT_FALSE(form->Timer1.enabled());
    tick();
    EXPECT_EQ(staleLetter(), 't');
    clock.advance(600000);  // no watchdog ticks: the file stays fresh
    EXPECT_EQ(staleLetter(), 't');
    form->ComboBox2.setText("NTC10000");
    arduinoSends("3.0\r");
    EXPECT_EQ(messages()[messages().size() - 2].substr(19), ";3.0");
    form->ComboBox2.setText("Display");

    // Checking it starts the minute anew: two full watchdog ticks until it is stale again.
    clock.advance(30000);
    form->CheckBox1.userClick();
    EXPECT_TRUE(form->Timer1.enabled());
    clock.advance(119800);
    EXPECT_EQ(staleLetter(), 't');
    clock.advance(400);
    EXPECT_EQ(staleLetter(), 'T');
}

// A sketch that hangs stops reading, and the line to it fills (within minutes of frames; at once
// here). Only the frames are lost: the readings go on, the port stays, and once the Arduino
// reads again the frames come whole.
TEST_F(DisplayTest, AnArduinoThatStopsReadingLosesOnlyItsFrames) {
    controllerWrites();
    writeSettings();
    start();
    tick();
    const int sent = portSends;
    ASSERT_GT(arduino.stopReading(), 1000u);
    for (const std::string reading : {"3.0", "3.5", "4.0"}) {
        controllerWrites();
        arduinoSends(reading + "\r");
        tick(4);
    }
    EXPECT_EQ(portSends, sent);
    const Lines lines = temperatureLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].ends_with(";4.0")) << lines[2];
    const Lines shown = messages();  // the three readings, no lost port
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.front(), "Connected");
    EXPECT_EQ(shown[3], lines[2]);
    EXPECT_TRUE(form->Tmr_Rcv.enabled());

    arduino.resumeReading();
    const std::size_t before = arduino.frameCount();
    tick();
    EXPECT_EQ(lastFrame(), "CHrpaytNK78.0---.-c");
    EXPECT_EQ(arduino.frameCount(), before + 1);
    EXPECT_EQ(arduino.stray().find_first_not_of('.'), std::string::npos);
}

}  // namespace
}  // namespace qv::bridge::test
