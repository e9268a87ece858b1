// The brewer call's rules by tables: the box's place by the text's length, the message
// around the call text, and the captions that follow the alarm mode.
#include "controller/rules/brewer_call.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::controller::test {
namespace {

// The rows stand on both sides of each step: from 49 to 50, 69 to 70 and 89 to 90 characters the
// offset falls from 350 to 265, 180 and 100, so each lower bound already belongs to the smaller
// offset. Counted by its 98 bytes, the umlaut row would land at 100 instead of 350.
TEST(BrewerCallRule, PlaceByTheTextsLength) {
    struct Case {
        std::string text;
        int left;
    };
    const Case cases[] = {
        {"", 350},
        {std::string(15, 'a'), 350},
        {std::string(49, 'a'), 350},
        {std::string(50, 'a'), 265},
        {std::string(60, 'a'), 265},
        {std::string(69, 'a'), 265},
        {std::string(70, 'a'), 180},
        {std::string(89, 'a'), 180},
        {std::string(90, 'a'), 100},
        {std::string(95, 'a'), 100},
        // Characters, not bytes: 49 umlauts are 98 bytes.
        {[] {
             std::string s;
             for (int i = 0; i < 49; ++i) s += "ä";
             return s;
         }(),
         350},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::brewerCallLeftOffset(c.text), c.left) << c.text.size();
}

// An empty call text drops out together with its own pair of breaks, so the message keeps a single
// gap. A lone space still counts as text and keeps both gaps, so trimming the text would break the
// last row.
TEST(BrewerCallRule, TheCallTextStandsBetweenEmptyLines) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Jod-Probe machen",
         "Rast wurde beendet !\r\rJod-Probe machen\r\r- OK um Brauvorgang fortzusetzen."},
        {"", "Rast wurde beendet !\r\r- OK um Brauvorgang fortzusetzen."},
        {" ", "Rast wurde beendet !\r\r \r\r- OK um Brauvorgang fortzusetzen."},
    };
    for (const Case& c : cases) EXPECT_EQ(rules::brewerCallMessage(c.text), c.message) << c.text;
}

// The known modes form a ring: pulsen offers still, still offers aktiv, aktiv offers pulsen. An
// unknown or empty mode gets the same second caption as "Alarm pulsen", so only the known flag
// tells them apart.
TEST(BrewerCallRule, CaptionsFollowTheAlarmMode) {
    struct Case {
        const char* mode;
        const char* second;
        bool known;
    };
    const Case cases[] = {
        {"Alarm pulsen", "Alarm still", true},
        {"Alarm still", "Alarm aktiv", true},
        {"Alarm aktiv", "Alarm pulsen", true},
        {"Alarm laut", "Alarm still", false},
        {"", "Alarm still", false},
    };
    for (const Case& c : cases) {
        const auto captions = rules::brewerCallCaptions(c.mode);
        EXPECT_EQ(captions.ok, "OK") << c.mode;
        EXPECT_EQ(captions.mode, c.second) << c.mode;
        EXPECT_EQ(captions.known, c.known) << c.mode;
    }
}

}  // namespace
}  // namespace qv::controller::test
