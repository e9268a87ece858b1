#include "controller/switching.h"

#include <gtest/gtest.h>

#include "controller/backends/switching_backend.h"

using namespace std::string_literals;

namespace qv::controller {
namespace {

TEST(Switching, ParallelPortByte) {
    struct Case {
        std::int32_t stirrer, heater, pump, alarm, byte;
    };
    const Case cases[] = {
        {2, 1, 0, 0, 3},       {2, 1, 8, 128, 139},
        {0, 0, 0, 0, 0},       {1, 1, 0, 0, 1},  // two outputs on one bit never switch the next bit
        {0, 0, 128, 128, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(combineOutputs(c.stirrer, c.heater, c.pump, c.alarm), c.byte);
}

TEST(Switching, DenkoviByte) {
    EXPECT_EQ(denkoviByte({{1, 2}, {1, 8}, {1, 32}, {1, 128}}), 0xAA);
    EXPECT_EQ(denkoviByte({{1, 2}, {0, 8}, {0, 32}, {0, 128}}), 2);
    EXPECT_EQ(denkoviByte({{0, 2}, {0, 8}, {0, 32}, {0, 128}}), 0);
    EXPECT_EQ(denkoviByte({{1, 128}, {1, 128}, {0, 2}, {0, 8}}), 128);
}

TEST(Switching, KmtronicCommandsInOrder) {
    using V = std::vector<std::string>;
    // Stirrer 2, heater 1, alarm 4, pump 3; only the heater on.
    EXPECT_EQ(kmtronicCommands({{0, 2}, {1, 1}, {0, 4}, {0, 3}}),
              (V{"\xFF\x02\x00"s, "\xFF\x01\x01"s, "\xFF\x04\x00"s, "\xFF\x03\x00"s}));
    // Heater and stirrer on one relay: the relay stays on while either is on.
    EXPECT_EQ(kmtronicCommands({{0, 1}, {1, 1}, {0, 4}, {0, 3}}),
              (V{"\xFF\x01\x01"s, "\xFF\x01\x01"s, "\xFF\x04\x00"s, "\xFF\x03\x00"s}));
}

TEST(Switching, ModeAndCardTypeChooseTheBackEnds) {
    using K = BackEndKind;
    using T = RefreshTimer;
    struct Case {
        const char* mode;
        const char* card;
        SwitchingChoice choice;
    };
    const Case cases[] = {
        {"LPT", "Denkovi", {K::ParallelPort, K::None, T::None}},
        {"BATCH", "KMTronic", {K::Batch, K::Batch, T::Batch}},
        {"USB", "Denkovi", {K::Denkovi, K::Denkovi, T::Usb}},
        {"USB", "KMTronic", {K::Kmtronic, K::Kmtronic, T::Usb}},
        // A card type of neither name: SetOutputs writes nothing, the refresh KMTronic commands.
        {"USB", "Denkov", {K::None, K::Kmtronic, T::Usb}},
        {"USB", "", {K::None, K::Kmtronic, T::Usb}},
        // Exact texts only: no back end and no refresh.
        {"usb", "Denkovi", {}},
        {"Lpt", "", {}},
        {"BATCH ", "", {}},
        {"", "Denkovi", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.card);
        EXPECT_EQ(chooseSwitching(c.mode, c.card), c.choice);
    }
}

}  // namespace
}  // namespace qv::controller
