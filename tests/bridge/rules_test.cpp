// The bridge's two rules by tables: which readings go into the temperature file, and the
// display frame built from the controller's display file.
#include <gtest/gtest.h>

#include <ostream>

#include "bridge/rules/display_frame.h"
#include "bridge/rules/reading_check.h"
#include "tests/bridge/case_name.h"

namespace qv::bridge {
namespace {

using R = ReadingOutcome;

// One call of checkReading: the first three values after the label go in, the last two are
// expected back. The expected step is not stored, because the test derives it from current and
// last.
struct CheckCase {
    std::string label;
    // Expected fractions carry the L suffix because the test compares exactly. Where long double
    // is wider than double, a plain 4.9 would differ from 4.9L in its last bits.
    long double last;
    std::string text;
    bool stale;
    ReadingOutcome outcome;
    // A refused number still lands here: last 20 and "25.01" give Implausible with current 25.01.
    // Only a text that is no number leaves it equal to last.
    long double current;  // the value the next reading is measured from
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CheckCase.
// Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.label;
}

class ReadingCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ReadingCheckTest, DecidesAndKeepsTheValueForTheNextStep) {
    const CheckCase& c = GetParam();
    const ReadingCheck check = checkReading(c.last, c.text, c.stale);
    EXPECT_EQ(check.outcome, c.outcome);
    EXPECT_EQ(check.previous, c.last);
    EXPECT_EQ(check.current, c.current);
    // The step is signed and taken in long double by the same subtraction, so exact equality
    // holds. From 20 to "15.0" it is -5; for "21,5" after 33 it is 0, since the value stays.
    EXPECT_EQ(check.step, c.current - c.last);
}

// CaseName turns each label into a test name, so "100 is too hot" becomes 100_is_too_hot. Labels
// must still differ after that replacement, as gtest aborts on duplicate names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingCheckTest,
    ::testing::Values(
        // After the start the last reading is 0: only 0 to 5 °C pass at first.
        CheckCase{"first reading far from 0", 0, "21.5", false, R::Implausible, 21.5L},
        CheckCase{"first reading within 5 K of 0", 0, "4.9", false, R::Accepted, 4.9L},
        CheckCase{"measured from a refused jump", 21.5L, "24.0", false, R::Accepted, 24.0L},
        CheckCase{"step of exactly 5 K up", 20, "25.0", false, R::Accepted, 25},
        CheckCase{"step of exactly 5 K down", 20, "15.0", false, R::Accepted, 15},
        CheckCase{"step just above 5 K", 20, "25.01", false, R::Implausible, 25.01L},
        CheckCase{"step just above 5 K down", 20, "14.99", false, R::Implausible, 14.99L},
        CheckCase{"just below 100", 99, "99.99", false, R::Accepted, 99.99L},
        CheckCase{"100 is too hot", 99, "100.0", false, R::Implausible, 100},
        CheckCase{"0 is allowed", 0.5L, "0.0", false, R::Accepted, 0},
        CheckCase{"below 0", 0.5L, "-0.1", false, R::Implausible, -0.1L},
        CheckCase{"spaces around the number", 20, " 21.5 ", false, R::Accepted, 21.5L},
        CheckCase{"other number forms", 20, "+2.15E1", false, R::Accepted, 21.5L},
        // A text that is no number leaves the last value in place.
        CheckCase{"empty line", 33, "", false, R::Implausible, 33},
        CheckCase{"decimal comma", 33, "21,5", false, R::Implausible, 33},
        CheckCase{"unit after the number", 33, "33.5C", false, R::Implausible, 33},
        // A stale display file refuses everything, and still moves the value on.
        CheckCase{"stale, good reading", 20, "21.0", true, R::Stale, 21},
        CheckCase{"stale, no number", 20, "x", true, R::Stale, 20}),
    test::CaseName{});

struct FrameCase {
    std::string label;
    exchange::DisplayLines lines;  // as the file holds them
    // Changes only the seventh character, t or T; the temperatures are still sent.
    bool stale;
    // Matched with its case: "Display" gives d and the actual value after k, "DS18B20" gives D,
    // and other texts such as "display" give N. Without display mode, ---.- takes the place of k
    // and the value.
    std::string mode;
    // 19 characters while both numbers fit in four. Longer ones are not cut, so "100.0" and
    // "21.50" make it 21.
    std::string frame;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.label;
}

class DisplayFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DisplayFrameTest, BuildsTheFrame) {
    const FrameCase& c = GetParam();
    // The lines pass through displayStateOf first, so a failing case can come from reading the
    // lines as well as from building the frame.
    EXPECT_EQ(DisplayFrame(exchange::displayStateOf(c.lines), c.stale, c.mode), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFrameTest,
    ::testing::Values(FrameCase{"heater and stirrer on, running, display mode",
                                {"21.5", "78.0", "1", "1", "0", "0", "aktiv"},
                                false,
                                "Display",
                                "CHRpaytdK78.0k21.5c"},
                      FrameCase{"idle hides the target",
                                {"21.5", "78.0", "0", "0", "0", "0", "inaktiv"},
                                false,
                                "NTC10000",
                                "ChrpaxtNK--.----.-c"},
                      FrameCase{"paused, pump and alarm on, stale",
                                {"65.0", "66.0", "0", "0", "1", "1", "pausiert"},
                                true,
                                "DS18B20",
                                "ChrPAzTDK66.0---.-c"},
                      FrameCase{"line 7 missing",
                                {"21.5", "78.0", "1", "0", "0", "0", ""},
                                false,
                                "Display",
                                "CHrpaxtdK78.0k21.5c"},
                      FrameCase{"only three lines",
                                {"21.5", "78.0", "1", "", "", "", ""},
                                false,
                                "Display",
                                "CHrpaxtdK78.0k21.5c"},
                      FrameCase{"empty lines 1 and 2",
                                {"", "", "0", "0", "0", "0", "aktiv"},
                                false,
                                "Display",
                                "ChrpaytdK    k    c"},
                      FrameCase{"short numbers filled on the left",
                                {"5.0", "5.0", "0", "0", "0", "0", "aktiv"},
                                false,
                                "Display",
                                "ChrpaytdK 5.0k 5.0c"},
                      FrameCase{"longer numbers sent whole",
                                {"21.50", "100.0", "0", "0", "0", "0", "aktiv"},
                                false,
                                "Display",
                                "ChrpaytdK100.0k21.50c"},
                      FrameCase{"unknown mode",
                                {"21.5", "78.0", "0", "0", "0", "0", "aktiv"},
                                false,
                                "display",
                                "ChrpaytNK78.0---.-c"},
                      FrameCase{"only exact 1 counts as on",
                                {"21.5", "78.0", "1 ", "TRUE", "01", "0", "Aktiv"},
                                false,
                                "Display",
                                "ChrpaxtdK78.0k21.5c"}),
    test::CaseName{});

TEST(PadTo4, FillsByCharactersNotBytes) {
    // Empty text becomes four spaces, which keeps the k and c of a frame in their places when the
    // file has no numbers.
    EXPECT_EQ(padTo4(""), "    ");
    EXPECT_EQ(padTo4("5.0"), " 5.0");
    EXPECT_EQ(padTo4("21.5"), "21.5");
    // The degree sign takes two bytes in UTF-8, so this text has three bytes but two characters.
    // Counting bytes would add one space instead of two.
    EXPECT_EQ(padTo4("°C"), "  °C");
}

}  // namespace
}  // namespace qv::bridge
