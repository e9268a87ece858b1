/*
 * Checks the log's text forms as tables of input and expected text: a sample becomes one line
 * whose fields each end in a semicolon, numbers are written in general form, and the start time
 * gives the file name. The last test covers the conversions that turn date and time texts into day
 * numbers and back. A text that can't be read gives an empty optional instead of a value.
 */
#include "controller/rules/log_line.h"

#include <gtest/gtest.h>

#include "platform/text/datetime.h"

using namespace qv;
using namespace qv::controller::rules;

TEST(LogLine, FieldsInFileOrder) {
    struct Case {
        LogSample sample;
        const char* line;
    };
    const Case cases[] = {
        {{{2026, 12, 15, 10, 15, 20}, true, true, false, false, 63.5L, 65},
         "15.12.2026;10:15:20;1;1;0;0;63.5;65;"},
        // a brewer call: field 6; the alarm output has no field
        {{{2026, 1, 2, 3, 4, 5}, false, false, true, true, 72, 72},
         "02.01.2026;03:04:05;0;0;1;1;72;72;"},
        {{{2026, 12, 31, 23, 59, 59}, false, false, false, false, 21.0625L, 0},
         "31.12.2026;23:59:59;0;0;0;0;21.0625;0;"},
        {{{2027, 6, 1, 0, 0, 0}, true, false, false, false, -1.25L, 100},
         "01.06.2027;00:00:00;1;0;0;0;-1.25;100;"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatLogLine(c.sample), c.line);
}

TEST(LogLine, NumbersInGeneralForm) {
    struct Case {
        long double value;
        const char* text;
    };
    // At most 15 significant digits are kept, so 123456789012345678 is rounded up to
    // 1.23456789012346E+17. The exponent has no leading zeros, and negative zero loses its sign.
    const Case cases[] = {
        {63.5L, "63.5"},
        {65, "65"},
        {0, "0"},
        {-0.0L, "0"},
        {20.1L, "20.1"},
        {99.99L, "99.99"},
        {1.0L / 3, "0.333333333333333"},
        {123456789012345678.0L, "1.23456789012346E+17"},
        {0.0000015L, "1.5E-6"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatLogNumber(c.value), c.text) << c.text;
}

TEST(LogLine, FileNameFromTheStartTime) {
    // The folder is put in front as it stands, mixed separators included. Day, month and the time
    // parts are padded to two digits: 7 March 2026, 09:05:01 gives 07032026090501.
    EXPECT_EQ(logFileName("/opt/Quelvarn\\", {2026, 3, 7, 9, 5, 1}),
              "/opt/Quelvarn\\log\\log_07032026090501.log");
    EXPECT_EQ(logFileName("C:\\Quelvarn\\", {2026, 12, 15, 23, 59, 58}),
              "C:\\Quelvarn\\log\\log_15122026235958.log");
}

TEST(DateTime, ReadsAndWritesTheSystemsForms) {
    struct Case {
        const char* text;
        bool date;  // else a time
        std::optional<double> value;
    };
    const double dec15 = *text::encodeDate(2026, 12, 15);
    const Case cases[] = {
        {"15.12.2026", true, dec15},
        {" 15.12.2026 ", true, dec15},
        {"15.12.26", true, dec15},
        {"1.2.2026", true, text::encodeDate(2026, 2, 1)},
        {"30.12.1899", true, 0.0},
        {"29.02.2028", true, text::encodeDate(2028, 2, 29)},
        {"29.02.2027", true, std::nullopt},
        {"2026-12-15", true, std::nullopt},
        {"12/15/2026", true, std::nullopt},
        {"15.12.", true, std::nullopt},
        {"", true, std::nullopt},
        {"10:15:20", false, (10 * 3600 + 15 * 60 + 20) / 86400.0},
        {"10:15", false, (10 * 3600 + 15 * 60) / 86400.0},
        {"24:00:00", false, std::nullopt},
        {"10.15.20", false, std::nullopt},
        {"10:15:20:1", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = c.date ? text::tryStrToDate(c.text) : text::tryStrToTime(c.text);
        // A mismatch ends the test here, so below either both optionals hold a value or neither
        // does. The tolerance of 1e-9 days is under 0.1 ms, while one second is about 1.16e-5
        // days.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_NEAR(*v, *c.value, 1e-9) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(dec15, 46371);  // days since 30.12.1899
    const LocalDateTime t{2026, 12, 15, 10, 15, 20, 0};
    const LocalDateTime back = text::fromDateTime(text::toDateTime(t));
    EXPECT_EQ(text::formatDateTime("dd.mm.yyyy hh:nn:ss", back), "15.12.2026 10:15:20");
}
