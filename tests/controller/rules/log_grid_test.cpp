#include "controller/rules/log_grid.h"

#include <gtest/gtest.h>

using namespace qv::controller::rules;
using Cells = std::vector<std::string>;

TEST(LogGridSplit, LineIntoCells) {
    const std::string f998(998, 'x');
    const std::string f999(999, 'y');
    const std::string first1500(1500, 'z');
    struct Case {
        std::string line;
        Cells cells;
    };
    const Case cases[] = {
        {"15.12.2026;10:15:20;1;1;0;0;63.5;65;",
         {"15.12.2026", "10:15:20", "1", "1", "0", "0", "63.5", "65"}},
        {"a;b;c", {"a", "b"}},  // the text after the last delimiter is dropped
        {"abc", {""}},          // no delimiter: one empty cell in column 0
        {"", {""}},
        {";", {""}},
        {";;x;", {"", "", "x"}},
        {"1;2;3;4;5;6;7;8;9;10;", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"a;" + f998 + ";b;", {"a", f998}},  // 998 characters still fit, nothing more does
        {"a;b;" + f998.substr(2) + ";c;", {"a", "b", f998.substr(2)}},
        {"a;" + f999 + ";b;", {"a"}},           // 999 end the line: it and the rest are lost
        {first1500 + ";b;", {first1500, "b"}},  // the first field has no limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLogLine(c.line, ';'), c.cells) << c.line.substr(0, 40);
}

TEST(LogGridSplit, TextIntoLines) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        Cells lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then a lone CR: two breaks
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"a\0b\r\nc\r\n"s, {"a"}},  // a NUL ends the text
        {"\0a"s, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitLogText(c.bytes), c.lines);
}
