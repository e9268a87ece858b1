// The example sketch's frame reader against the frames the bridge builds: every field found by
// its letter, however long the temperature texts make the frame; what is no frame is refused;
// the bytes of the serial line gathered into frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "bridge/arduino/Tavrolink_Sensor/frame_reader.h"
#include "bridge/rules/display_frame.h"
#include "tests/bridge/case_name.h"

namespace qv::bridge {
namespace {

// What the sketch should read out of one frame. The cases fill it by position, target before
// actual, which is the reverse of their order in the lines.
struct Fields {
    bool heater, stirrer, pump, alarm;
    // y stands for aktiv, z for pausiert, x for inaktiv and also for an empty state line.
    char process;
    bool stale;
    // Not simply the mode's first letter: Display gives d, while DS18B20 gives D.
    char mode;
    // The actual can be empty although the lines hold one: the idle case drops 21.5 and the paused
    // one 65.0. Idle also turns the target 78.0 into --.-.
    std::string target, actual;
};

struct ReadCase {
    std::string label;
    exchange::DisplayLines lines;  // as the file holds them
    bool stale;
    std::string mode;
    Fields fields;
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.label;
}

class SketchFrameReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SketchFrameReaderTest, ReadsTheBridgesFrame) {
    const ReadCase& c = GetParam();
    const std::string frame = DisplayFrame(exchange::displayStateOf(c.lines), c.stale, c.mode);
    FrameFields read{};
    ASSERT_TRUE(readFrame(frame.data(), static_cast<unsigned>(frame.size()), &read)) << frame;
    const Fields& want = c.fields;
    EXPECT_EQ(read.heater, want.heater) << frame;
    EXPECT_EQ(read.stirrer, want.stirrer) << frame;
    EXPECT_EQ(read.pump, want.pump) << frame;
    EXPECT_EQ(read.alarm, want.alarm) << frame;
    EXPECT_EQ(read.process, want.process) << frame;
    EXPECT_EQ(read.stale, want.stale) << frame;
    EXPECT_EQ(read.mode, want.mode) << frame;
    EXPECT_EQ(std::string(read.target), want.target) << frame;
    EXPECT_EQ(std::string(read.actual), want.actual) << frame;
}

// The lines run actual, target, heater, stirrer, pump, alarm, state. In the first case 21.5, 78.0,
// 1, 1, 0, 0, aktiv must therefore come back as heater and stirrer on, pump and alarm off, process
// y, target 78.0 and actual 21.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SketchFrameReaderTest,
    ::testing::Values(ReadCase{"running in display mode",
                               {"21.5", "78.0", "1", "1", "0", "0", "aktiv"},
                               false,
                               "Display",
                               {true, true, false, false, 'y', false, 'd', "78.0", "21.5"}},
                      ReadCase{"longer texts move the fields after them",
                               {"21.50", "100.0", "0", "0", "1", "1", "aktiv"},
                               false,
                               "Display",
                               {false, false, true, true, 'y', false, 'd', "100.0", "21.50"}},
                      ReadCase{"a sensor's four decimals",
                               {"21.4375", "66.0", "1", "0", "0", "0", "aktiv"},
                               true,
                               "Display",
                               {true, false, false, false, 'y', true, 'd', "66.0", "21.4375"}},
                      ReadCase{"idle, no actual",
                               {"21.5", "78.0", "0", "0", "0", "0", "inaktiv"},
                               true,
                               "NTC10000",
                               {false, false, false, false, 'x', true, 'N', "--.-", ""}},
                      ReadCase{"paused with a long target, no actual",
                               {"65.0", "100.0", "0", "1", "1", "0", "pausiert"},
                               false,
                               "DS18B20",
                               {false, true, true, false, 'z', false, 'D', "100.0", ""}},
                      ReadCase{"short texts lose the blanks filled in",
                               {"5.0", "5.0", "0", "0", "0", "0", "aktiv"},
                               false,
                               "Display",
                               {false, false, false, false, 'y', false, 'd', "5.0", "5.0"}},
                      ReadCase{"empty lines give empty texts",
                               {"", "", "0", "0", "0", "0", ""},
                               false,
                               "Display",
                               {false, false, false, false, 'x', false, 'd', "", ""}}),
    test::CaseName{});

TEST(SketchFrameReader, RefusesWhatIsNoWholeFrame) {
    // One character more than a temperature text may have. The rest of the frame is well formed,
    // so only the length can cause the refusal.
    const std::string tooLong = "CHRpaytdK78.0k" + std::string(kTemperatureTextMax + 1, '1') + "c";
    const std::vector<std::string> refused = {
        "",
        "Cc",
        "CHRpaytdK78.0k21.5",   // no closing c
        "HRpaytdK78.0k21.5c",   // no opening C
        "CHRpaytK78.0k21.5c",   // no mode letter
        "CHHpaytdK78.0k21.5c",  // heater twice
        "CHRpaqtdK78.0k21.5c",  // a letter of no field
        "CHRpaytd78.0k21.5c",   // no K
        "CHRpaytdK78.0c",       // neither k nor ---.-
        "CHRpaytNK78.0--.-c",   // ---.- cut short
        tooLong,
    };
    for (const std::string& frame : refused) {
        FrameFields read{};
        // A mark in the target that must survive. It catches a reader that stores the target
        // before it has checked what follows, as in the frames whose fault lies after 78.0.
        read.target[0] = 'x';
        EXPECT_FALSE(readFrame(frame.data(), static_cast<unsigned>(frame.size()), &read)) << frame;
        EXPECT_EQ(read.target[0], 'x') << frame << ": filled although refused";
    }
}

// One collector serves all the bytes, so what a broken frame leaves behind can affect the next
// one. The text is copied out as soon as a byte completes a frame, because the following bytes go
// into the same collector.
std::vector<std::string> collect(const std::string& bytes) {
    FrameCollector collector{};
    std::vector<std::string> frames;
    for (const char c : bytes)
        if (collectFrameByte(&collector, c)) frames.emplace_back(collector.text, collector.length);
    return frames;
}

TEST(SketchFrameCollector, GathersFramesFromTheLine) {
    const std::string a = "CHRpaytdK100.0k21.50c";
    // Here --.----.- is two texts without a separator: the target --.- and then ---.- for the
    // missing actual.
    const std::string b = "ChrpaxtNK--.----.-c";
    // Noise between frames is skipped; a new C starts the frame over.
    EXPECT_EQ(collect("21.5\r" + a + "xx" + b + b), (std::vector<std::string>{a, b, b}));
    EXPECT_EQ(collect("CHRpa" + a), std::vector<std::string>{a});
    // A run longer than a frame is dropped, and the next frame is taken whole.
    const std::string longest = "CHRpaytdK" + std::string(kFrameMax - 11, '1') + "kc";
    // The 9 characters up to K, kFrameMax - 11 digits and the closing kc add up to exactly
    // kFrameMax, the longest run the collector must still accept.
    ASSERT_EQ(longest.size(), kFrameMax);
    // The second run has kFrameMax digits between C and c, two characters too many in all, so its
    // closing c must yield nothing and a must still come out complete.
    EXPECT_EQ(collect(longest + "C" + std::string(kFrameMax, '1') + "c" + a),
              (std::vector<std::string>{longest, a}));
}

}  // namespace
}  // namespace qv::bridge
