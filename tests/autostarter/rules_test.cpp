/*
 * Checks two rules of the auto-starter through tables of inputs and expected results: the interval
 * that a text names and the separator at a folder's end.
 */
#include <gtest/gtest.h>

#include "autostarter/rules/interval.h"
#include "platform/io/default_install.h"

namespace qv::autostarter {
namespace {

TEST(Interval, EachTextOfTheListNamesItsInterval) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"5 Sekunde Takt", 5000},     {"10 Sekunde Takt", 10000},   {"30 Sekunde Takt", 30000},
        {"60 Sekunde Takt", 60000},   {"5 Minuten Takt", 300000},   {"10 Minuten Takt", 600000},
        {"30 Minuten Takt", 1800000}, {"60 Minuten Takt", 3600000},
    };
    for (const auto& [text, ms] : cases) EXPECT_EQ(intervalFor(text), ms) << text;
    // The sizes must match, so an interval added to the list without a case here fails the test.
    EXPECT_EQ(kIntervals.size(), std::size(cases));
}

// The match is exact: a leading zero, other case, a stray space or a carriage return left from a
// line end names no interval.
TEST(Interval, AnyOtherTextNamesNone) {
    for (const char* text :
         {"05 Sekunde Takt", "5 sekunde Takt", "5 SEKUNDE TAKT", "5 Sekunde Takt ",
          " 5 Sekunde Takt", "5 Sekunde Tak", "5", "", "5 Sekunden Takt", "10 Minuten Takt\r"})
        EXPECT_EQ(intervalFor(text), std::nullopt) << '"' << text << '"';
}

TEST(FolderEnd, AFolderWithoutSeparatorGetsOne) {
    const std::string sep(1, io::kSeparator);
    // A closing backslash is accepted as it stands; a space is not trimmed.
    const std::pair<std::string, std::string> cases[] = {
        {"", sep},
        {"C:\\Quelvarn\\Temperatur\\", "C:\\Quelvarn\\Temperatur\\"},
        {"C:\\Quelvarn\\Temperatur", "C:\\Quelvarn\\Temperatur" + sep},
        {"/opt/Quelvarn/Temperatur" + sep, "/opt/Quelvarn/Temperatur" + sep},
        {"/opt/Quelvarn/Temperatur", "/opt/Quelvarn/Temperatur" + sep},
        {"\\", "\\"},
        {" ", " " + sep},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(withFolderEnd(folder), expected) << '"' << folder << '"';
}

}  // namespace
}  // namespace qv::autostarter
