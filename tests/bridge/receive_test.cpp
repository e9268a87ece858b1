// The receive tick against a simulated Arduino on a pseudo-terminal: line ends, flow-control
// bytes, the checks, the modes, the temperature file's bound and a file held by another
// program.
#include <gtest/gtest.h>

#include <regex>

#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"
#include "tests/bridge/fixture.h"

namespace qv::bridge::test {
namespace {

using Lines = std::vector<std::string>;

const char* const kUnplausible = "Temperaturwert unplausibel";
const char* const kNotWritten = "Datei konnte nicht geschrieben werden";

class ReceiveTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        writeFreshDisplay();
    }
    TMainForm& startWith(const std::string& mode = "NTC10000") {
        writeSettings(mode);
        return start();
    }
    // The readings in the temperature file after the seed line, with their stamps checked
    // and taken off.
    Lines readings() const {
        Lines out;
        const std::regex stamped(R"((\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d);(.*))");
        for (const std::string& line : temperatureLines()) {
            if (line == exchange::kSeedLine) continue;
            std::smatch m;
            EXPECT_TRUE(std::regex_match(line, m, stamped)) << line;
            out.push_back(m[2]);
        }
        return out;
    }
    // Readings of 3.0 in one burst, as a stream of lines that came while the bridge was busy.
    void sendReadings(int count) {
        std::string burst;
        for (int i = 0; i < count; ++i) burst += "3.0\r";
        arduinoSends(burst);
        // Bytes still coming in after the first take-in wait for the next tick.
        while (!form->Mem_Rcv.fromEnd(0).empty()) tick();
    }
    // The message lines of the readings, stamps taken off the written ones; the empty line
    // under reception is left out.
    Lines outcomes(std::size_t from) const {
        Lines out;
        for (std::string line : messagesFrom(from)) {
            if (line.size() > 20 && line[19] == ';') line = "written " + line.substr(20);
            out.push_back(line);
        }
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
};

TEST_F(ReceiveTest, StartsAFoundFileWithTheSeedLineAndConnects) {
    startWith();
    EXPECT_FALSE(std::filesystem::exists(path("Temperatur/log.txt")));  // none found, none made
    form.reset();
    write("Temperatur/log.txt", "old;1.0\r\nold;2.0\r\n");
    startWith();
    EXPECT_EQ(read("Temperatur/log.txt"), std::string(exchange::kSeedLine) + "\r\n");
    EXPECT_EQ(messages(), (Lines{"Connected", ""}));
    EXPECT_TRUE(form->Tmr_Rcv.enabled());
    EXPECT_EQ(form->Tmr_Rcv.interval(), 200u);
    EXPECT_EQ(errorBoxes(), 0u);
}

struct LineEndCase {
    std::string label;
    std::string bytes;
    Lines written;
};

TEST_F(ReceiveTest, LineEndsAndFlowControlBytesGiveTheSameReadings) {
    const LineEndCase cases[] = {
        {"CR", "3.0\r4.5\r", {"3.0", "4.5"}},
        {"CR LF", "3.0\r\n4.5\r\n", {"3.0", "4.5"}},
        {"LF CR", "3.0\n\r4.5\n\r", {"3.0", "4.5"}},
        {"DC1 and DC3 dropped",
         "\x11"
         "3.\x13"
         "0\r4\x11.5\x13\r",
         {"3.0", "4.5"}},
        // A line feed alone ends nothing: the text piles up and is no number.
        {"LF alone", "3.0\n4.5\r", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        form.reset();
        startWith();
        arduinoSends(c.bytes);
        EXPECT_EQ(readings(), c.written);
    }
}

TEST_F(ReceiveTest, ChecksEachReadingAgainstTheOneBefore) {
    startWith();
    const std::size_t from = messages().size() - 1;  // the line under reception
    // Sent one by one, each in its own tick: the outcome and where the next step starts.
    struct Step {
        std::string sent;
        std::string outcome;
        long double current;
    };
    const Step steps[] = {
        {"21.5", kUnplausible, 21.5L},        // the first reading is measured from 0
        {"24.0", "written 24.0", 24.0L},      // and the next from the refused one
        {"30.0", kUnplausible, 30.0L},        // a jump of 6 K is refused once
        {"33.0", "written 33.0", 33.0L},      // the next is measured from it
        {"", kUnplausible, 33.0L},            // an empty line
        {"21,5", kUnplausible, 33.0L},        // a decimal comma
        {"38.0", "written 38.0", 38.0L},      // exactly +5.0 K
        {"33.0", "written 33.0", 33.0L},      // exactly -5.0 K
        {" 34.5 ", "written  34.5 ", 34.5L},  // written as it came
    };
    Lines expected;
    for (const Step& s : steps) {
        arduinoSends(s.sent + "\r");
        expected.push_back(s.outcome);
        EXPECT_EQ(form->CurrentReading, s.current) << s.sent;
    }
    EXPECT_EQ(outcomes(from), expected);
    EXPECT_EQ(readings(), (Lines{"24.0", "33.0", "38.0", "33.0", " 34.5 "}));
    EXPECT_EQ(form->LogLinesWritten, 5);
}

TEST_F(ReceiveTest, TheLimitsOfTheRangeArriveAsSent) {
    struct Case {
        long double before;
        std::string sent;
        bool written;
    };
    const Case cases[] = {{99.0L, "99.99", true}, {99.0L, "100.0", false}, {0.5L, "0.0", true},
                          {0.5L, "-0.1", false},  {0.0L, "5.0", true},     {10.0L, "5.0", true}};
    startWith();
    for (const Case& c : cases) {
        form->CurrentReading = c.before;
        const std::size_t before = readings().size();
        arduinoSends(c.sent + "\r");
        EXPECT_EQ(readings().size(), before + (c.written ? 1 : 0)) << c.sent;
        EXPECT_EQ(form->ReadingStep, form->CurrentReading - c.before);
    }
}

TEST_F(ReceiveTest, TheModeDecidesWhetherThePortIsRead) {
    struct Case {
        std::string mode;
        bool sendFirst;  // a byte is waiting when the tick comes
        bool reads;
    };
    const Case cases[] = {{"NTC10000", false, true},
                          {"DS18B20", false, false},
                          {"DS18B20", true, true},
                          {"Display", true, false},
                          {"ntc10000", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        form.reset();
        startWith(c.mode);
        portReads = 0;
        if (c.sendFirst) {
            arduinoSends("3.0\r");
        } else {
            tick();
        }
        EXPECT_EQ(portReads > 0, c.reads);
        EXPECT_EQ(readings(), c.reads && c.sendFirst ? Lines{"3.0"} : Lines{});
        EXPECT_FALSE(frames().empty());  // the frame goes out in every mode
    }
}

TEST_F(ReceiveTest, BytesLeftInThePortAreReadOnceTheModeReadsAgain) {
    startWith("Display");
    arduinoSends("3.0\r");
    EXPECT_EQ(messages(), (Lines{"Connected", ""}));
    form->ComboBox2.setText("NTC10000");
    tick();
    EXPECT_EQ(readings(), Lines{"3.0"});
}

TEST_F(ReceiveTest, AfterMoreThan100ReadingsTheFileStartsAgainWithoutSeed) {
    write("Temperatur/log.txt", "old;1.0\r\n");  // found at the start: seeded
    startWith();
    sendReadings(50);
    sendReadings(51);
    EXPECT_EQ(temperatureLines().size(), 102u);  // the seed line and 101 readings
    EXPECT_EQ(form->LogLinesWritten, 101);

    arduinoSends("3.5\r");
    EXPECT_EQ(temperatureLines().size(), 1u);
    EXPECT_EQ(readings(), Lines{"3.5"});
    EXPECT_EQ(form->LogLinesWritten, 1);
}

TEST_F(ReceiveTest, AFileHeldOpenLosesTheReadingAndEndsTheTick) {
    startWith();
    arduinoSends("3.0\r");
    const std::size_t framesBefore = frames().size();
    {
        io::TextReader controllerReading(path("Temperatur/log.txt"));
        arduinoSends("3.5\r4.0\r");
        EXPECT_EQ(messages()[messages().size() - 2], kNotWritten);
        EXPECT_EQ(frames().size(), framesBefore);  // the tick ended before its frame
        EXPECT_TRUE(form->Tmr_Rcv.enabled());
        EXPECT_EQ(form->CurrentReading, 3.5L);
        EXPECT_EQ(form->LogLinesWritten, 1);
    }
    tick();  // the bytes left over come with the next tick
    EXPECT_EQ(readings(), (Lines{"3.0", "4.0"}));
    EXPECT_EQ(frames().size(), framesBefore + 1);
}

TEST_F(ReceiveTest, MessageLinesAndTheirTime) {
    startWith();
    clock.advance(5000);
    arduinoSends("3.");
    EXPECT_EQ(messages().back(), "3.");  // the line under reception grows as bytes come
    EXPECT_EQ(form->Label1.caption(), "21.12.2026 10:00:05");
    clock.advance(3000);
    arduinoSends("0\r");
    EXPECT_EQ(messages(), (Lines{"Connected", "21.12.2026 10:00:08;3.0", ""}));
    EXPECT_EQ(temperatureLines().back(), "21.12.2026 10:00:08;3.0");
    EXPECT_EQ(form->Label1.caption(), "21.12.2026 10:00:08");
    EXPECT_EQ(form->Label2.caption(), "21.12.2026 10:00:00");
}

TEST_F(ReceiveTest, TheFileAndTheMessageListShowTheSameStampWhileTheClockMovesOn) {
    startWith();
    clock.setTimePerRead(1000);  // every read of the time lands in another second
    arduinoSends("3.0\r");
    const std::string written = temperatureLines().back();
    EXPECT_EQ(written.substr(written.size() - 4), ";3.0");
    EXPECT_EQ(messages()[messages().size() - 2], written);
}

TEST_F(ReceiveTest, TheMessageListKeepsItsLast1000Lines) {
    startWith();
    for (int i = 0; i < 22; ++i) sendReadings(50);
    EXPECT_EQ(form->Mem_Rcv.count(), kMessageLines);
    EXPECT_EQ(messages().back(), "");
    EXPECT_EQ(messages()[0].substr(19), ";3.0");
}

TEST_F(ReceiveTest, APulledAdapterIsToldOnceAndStaysOff) {
    startWith();
    arduinoSends("3.");
    arduino.unplug();
    tick(5);
    EXPECT_EQ(messages(), (Lines{"Connected", "No " + arduino.slavePath()}));
    EXPECT_FALSE(form->Tmr_Rcv.enabled());
    EXPECT_EQ(errorBoxes(), 0u);

    // Only a change of the port box tries again.
    testing::SimulatedArduino replugged;
    form->ComboBox1.userType(replugged.slavePath());
    EXPECT_EQ(messages().back(), "");
    EXPECT_EQ(messages()[messages().size() - 2], "Connected");
    replugged.send("3.0\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tick();
    EXPECT_EQ(readings(), Lines{"3.0"});
}

}  // namespace
}  // namespace qv::bridge::test
