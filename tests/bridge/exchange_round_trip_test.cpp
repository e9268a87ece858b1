// The bridge's side of the two shared files against the controller's side, through real
// files: what the bridge appends is what the controller reads, and what the controller
// writes is what the bridge's frame shows.
#include <gtest/gtest.h>

#include "bridge/rules/display_frame.h"
#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"
#include "platform/testing/bench.h"
#include "platform/text/rules.h"

namespace qv::bridge {
namespace {

// Runs the bridge's file functions and the controller's against the same real files in the bench's
// folder. For temperatures, a stamped line is built, appended and read back, and its last item is
// parsed as a number. For the display, a state is written to the file, read back and turned into
// the frame text. Cases looped inside one test share one file, so a later case meets what the
// earlier ones left there. The fixed time makes the stamp predictable.
class ExchangeRoundTrip : public qv::testing::Bench {
protected:
    std::string temperature() const { return path("Temperatur/log.txt"); }
    std::string display() const { return path("Display/display.txt"); }
    const LocalDateTime now{2026, 12, 21, 9, 5, 7, 0};
};

TEST_F(ExchangeRoundTrip, TheControllerReadsTheBridgesReadingAsItCame) {
    struct Case {
        std::string received;
        std::string item;  // the last item the controller takes
        long double value;
    };
    // The line keeps the text as received, but taking it apart trims the blanks: " 63.5 " comes
    // back as "63.5", while "21.50" keeps its zero. The values are compared exactly, so they carry
    // the L suffix; 99.99 as a double would be another number where long double is wider.
    const Case cases[] = {{"21.5", "21.5", 21.5L},
                          {"21.50", "21.50", 21.5L},
                          {" 63.5 ", "63.5", 63.5L},
                          {"+2.15E1", "+2.15E1", 21.5L},
                          {"99.99", "99.99", 99.99L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        const std::string line = exchange::readingLine(now, c.received);
        EXPECT_EQ(line, "21.12.2026 09:05:07;" + c.received);
        ASSERT_EQ(exchange::appendReading(temperature(), line), exchange::AppendResult::Written);
        const auto read = exchange::readTemperatureFile(temperature());
        ASSERT_TRUE(read.lastLine);
        EXPECT_EQ(*read.lastLine, line);
        const auto items = text::splitItems(*read.lastLine);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back(), c.item);
        EXPECT_EQ(text::strToFloat(items.back()), c.value);
    }
}

TEST_F(ExchangeRoundTrip, TheBridgesStartAndBound) {
    EXPECT_FALSE(exchange::restartTemperatureFile(temperature()));  // none there: none made
    // Three lines go in, so the count of 1 after the restart shows that they were replaced and not
    // added to.
    for (int i = 0; i < 3; ++i) exchange::appendReading(temperature(), "x;21.0");
    EXPECT_TRUE(exchange::restartTemperatureFile(temperature()));
    auto read = exchange::readTemperatureFile(temperature());
    EXPECT_EQ(read.lines, 1);
    EXPECT_EQ(read.lastLine, exchange::kSeedLine);

    // The bound: the next reading starts a file without the seed line.
    EXPECT_TRUE(exchange::emptyTemperatureFile(temperature()));
    exchange::appendReading(temperature(), exchange::readingLine(now, "3.5"));
    read = exchange::readTemperatureFile(temperature());
    EXPECT_EQ(read.lines, 1);
    EXPECT_EQ(read.lastLine, "21.12.2026 09:05:07;3.5");
}

TEST_F(ExchangeRoundTrip, AFileTheControllerHoldsIsNotWritten) {
    exchange::appendReading(temperature(), "x;21.0");
    // This reader stays open to the end of the test, so the append and the emptying below both
    // meet a held file.
    io::TextReader controllerReading(temperature());
    EXPECT_EQ(exchange::appendReading(temperature(), "y;21.5"), exchange::AppendResult::OpenFailed);
    EXPECT_FALSE(exchange::emptyTemperatureFile(temperature()));
    EXPECT_EQ(exchange::appendReading(path("Nirgends/log.txt"), "y;21.5"),
              exchange::AppendResult::OpenFailed);
}

TEST_F(ExchangeRoundTrip, TheFrameShowsWhatTheControllerWrote) {
    struct Case {
        std::string label;
        exchange::DisplayState state;
        std::string mode;
        std::string frame;
    };
    // The last three flags are running, idle and paused. With none of them set no state line is
    // written, and the frame shows x, as it does for idle, but still shows the target.
    const Case cases[] = {
        {"running, heater and stirrer on",
         {"21.5", "78.0", true, true, false, false, true, false, false},
         "Display",
         "CHRpaytdK78.0k21.5c"},
        {"idle",
         {"21.0", "78.0", false, false, false, false, false, true, false},
         "NTC10000",
         "ChrpaxtNK--.----.-c"},
        {"paused, pump and alarm",
         {"64.25", "65.0", false, false, true, true, false, false, true},
         "Display",
         "ChrPAztdK65.0k64.25c"},
        {"no state line while the start runs",
         {"5.0", "5.0", true, false, false, false, false, false, false},
         "DS18B20",
         "CHrpaxtDK 5.0---.-c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        exchange::writeDisplayFile(display(), c.state);
        EXPECT_EQ(DisplayFrame(exchange::readDisplayFile(display()), false, c.mode), c.frame);
    }
}

}  // namespace
}  // namespace qv::bridge
