/*
 * Holds the text and code page rules to fixed examples: reading integers and floating-point
 * numbers, splitting a line into items, shortening text for messages, rounding, formatting and
 * conversion between CP1252 and UTF-8. Most tests walk a table whose rows pair an input with its
 * expected result and add the input or its size to a failure. An empty optional in a row means the
 * text must be refused. The try functions report that as an empty result, while strToInt and
 * strToFloat throw EConvertError with a message quoting the bounded text.
 */
#include "platform/text/rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/errors.h"
#include "platform/io/codepage.h"
#include "platform/text/bounds.h"

using namespace qv::text;

// Spaces may lead but not follow, and a tab is refused. The sign stands before a hexadecimal
// prefix, so "-$10" is -16. "$80000000" is 2147483648, one above INT32_MAX, and must be refused
// instead of wrapping round to a negative number.
TEST(IntegerSyntax, Table) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"20", 20},
        {"  20", 20},
        {"+7", 7},
        {"-5", -5},
        {"$378", 888},
        {"0x378", 888},
        {"X1f", 31},
        {"x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"$80000000", {}},
        {"", {}},
        {" ", {}},
        {"20 ", {}},
        {"2.5", {}},
        {"12a", {}},
        {"$", {}},
        {"0x", {}},
        {"\t20", {}},
        {"+", {}},
        {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(tryStrToInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_THROW(strToInt("abc"), qv::EConvertError);
}

// Unlike integers, floating-point text may also have spaces behind it: " 21.5 " converts where "20
// " does not as an integer. Tabs are refused at both ends, and only the point separates decimals,
// so "21,5" is no number.
TEST(NumberConversion, Table) {
    struct Case {
        const char* text;
        std::optional<long double> value;
    };
    const Case cases[] = {
        {"21.50", 21.5L},
        {"+21.5", 21.5L},
        {"2.15E1", 21.5L},
        {"21.", 21.0L},
        {" 21.5 ", 21.5L},
        {"-3.2", -3.2L},
        {".5", 0.5L},
        {"1e-1", 0.1L},
        {"21,5", {}},
        {"21.5°", {}},
        {"", {}},
        {"abc", {}},
        {"1e", {}},
        {"\t21.5", {}},
        {"21.5\t", {}},
        {"--1", {}},
        // Below the extended range: as good as zero; above it: no number.
        {"1e-5000", 0.0L},
        {"-1e-5000", 0.0L},
        {"0.0001e-4948", 0.0L},
        {"12345e-4960", 0.0L},
        {"1e5000", {}},
        {"-1e5000", {}},
        {"0.001e5000", {}},
        {"1e-300", 1e-300L},
        {"2e4932", {}},  // just above the extended range
        {"1e4933", {}},
    };
    for (const auto& c : cases) {
        const auto v = tryStrToFloat(c.text);
        // Stops the test at the first disagreement, so that below a value in v guarantees one in
        // c.value before both are dereferenced.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v) {
            // The tolerance is absolute: for rows such as "1e-5000" and "1e-300" it asks for a
            // result within 1e-12 of zero.
            EXPECT_NEAR(static_cast<double>(*v), static_cast<double>(*c.value), 1e-12) << c.text;
        }
    }
}

TEST(NumberConversion, AtTheTopOfTheExtendedRange) {
    // Just below the largest value, however it is written.
    const auto top = tryStrToFloat("1e4932");
    // Needed before the comparisons below, because two empty optionals compare equal and refused
    // texts would otherwise pass as the same value.
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(tryStrToFloat("0.1e4933"), top);
    EXPECT_EQ(tryStrToFloat("0000" + std::string("1") + std::string(4932, '0')), top);
    // A faulty sensor program's line of millions of digits lies far above it.
    EXPECT_EQ(tryStrToFloat(std::string(20 << 20, '7')), std::nullopt);
    // As many digits brought into the range by their exponent still convert.
    const std::string many(1 << 20, '7');
    // With 1048576 sevens the exponent is -1048575, which moves the point behind the first digit:
    // 7.777..., or 70/9.
    const auto sevens = tryStrToFloat(many + "e-" + std::to_string(many.size() - 1));
    ASSERT_TRUE(sevens.has_value());
    EXPECT_NEAR(static_cast<double>(*sevens), 70.0 / 9, 1e-12);
}

// Spaces and semicolons both separate, and spaces around a semicolon belong to that one separator.
// A semicolon at the very end leaves an empty last item, but "21.0; " does not. Quotes keep
// separators inside an item, a doubled quote stands for one, and a closing quote ends the item
// even with no separator behind it. An unclosed quote costs the last character: "abc becomes ab.
TEST(ItemSplitting, Table) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        // No items and one empty item are different results: for a blank line lastItem gives an
        // empty optional, for "21.0;" an empty string.
        V items;
    };
    const Case cases[] = {
        {"01-01-2000 00:00:00;21.0", V{"01-01-2000", "00:00:00", "21.0"}},
        {"a ; b", V{"a", "b"}},
        {"a;;b", V{"a", "", "b"}},
        {"21.0;", V{"21.0", ""}},
        {"21.0; ", V{"21.0"}},
        {"", V{}},
        {"  \t ", V{}},
        {"\"21.5\"", V{"21.5"}},
        {"x;\"a b;c\"", V{"x", "a b;c"}},
        {"\"say \"\"hi\"\"\"", V{"say \"hi\""}},
        {"\"a\"b", V{"a", "b"}},
        {"\"abc", V{"ab"}},
        {"Aufheizrate pro Minute;1.5", V{"Aufheizrate", "pro", "Minute", "1.5"}},
        {"USB-Port;", V{"USB-Port", ""}},
        {"Simulation;79.0", V{"Simulation", "79.0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitItems(c.line), c.items) << '"' << c.line << '"';
        // The last item alone follows the same rule.
        EXPECT_EQ(lastItem(c.line),
                  c.items.empty() ? std::nullopt : std::optional<std::string>(c.items.back()))
            << '"' << c.line << '"';
    }
}

TEST(ShownText, BoundedToItsFirstCharactersAndMarkedAsCut) {
    const std::string a256(kShownCharacters, 'a');
    // Built in a loop because the string constructor repeats a single char, while "ü" takes two
    // bytes in UTF-8.
    const std::string u256 = [] {
        std::string s;
        for (std::size_t i = 0; i < kShownCharacters; ++i) s += "ü";
        return s;
    }();
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"", ""},
        {"21,5", "21,5"},
        {a256, a256},                                     // at the bound: whole, no mark
        {a256 + "b", a256 + "…"},                         // one character beyond
        {u256, u256},                                     // counted in characters, not bytes
        {u256 + "ü", u256 + "…"},                         // never cut inside a character
        {a256 + std::string(20 << 20, '7'), a256 + "…"},  // a 20 MB line
    };
    for (const auto& c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.text.size() << " bytes";
}

TEST(ShownText, ConversionErrorsQuoteTheTextBounded) {
    // The sevens fill the bound exactly, so the expected messages hold all of them, then the
    // ellipsis, and none of the x's that follow.
    const std::string head(kShownCharacters, '7');
    const std::string huge = head + std::string(1 << 20, 'x');
    struct Case {
        // The conversion is wrapped in a function so that it runs inside the try block below and
        // not while the table is built.
        std::function<void()> convert;
        std::string message;
    };
    const Case cases[] = {
        {[&] { strToFloat(huge); }, "'" + head + "…' ist kein gültiger Gleitkommawert"},
        {[&] { strToInt(huge); }, "'" + head + "…' ist kein gültiger Integerwert"},
        {[] { strToFloat("21,5"); }, "'21,5' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        try {
            c.convert();
            ADD_FAILURE() << "converted: " << c.message;
        } catch (const qv::EConvertError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// The bound itself is still allowed; one character more makes the line too long.
TEST(LineTooLong, ByCharactersAtTheReadableBound) {
    const auto chars = [](std::size_t n, const char* c) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += c;
        return s;
    };
    struct Case {
        std::string line;
        bool tooLong;
    };
    const Case cases[] = {
        {"", false},
        {"LPT-Port;888", false},
        {chars(kReadableLineCharacters, "x"), false},
        {chars(kReadableLineCharacters + 1, "x"), true},
        {chars(kReadableLineCharacters, "ä"), false},  // twice as many bytes, as many characters
        {chars(kReadableLineCharacters + 1, "ä"), true},
        {std::string(20 << 20, ';'), true},
    };
    // Adds the size to a failure and not the line, which in the last row is 20 MB long.
    for (const auto& c : cases) EXPECT_EQ(lineTooLong(c.line), c.tooLong) << c.line.size();
}

// Exact halves go to the even neighbour: 20.5 gives 20, but 21.5 gives 22 and -1.5 gives -2.
// Halves are exact in binary, so these rows are true ties.
TEST(RoundHalfEven, Table) {
    const std::pair<long double, std::int64_t> cases[] = {
        {20.5L, 20}, {21.5L, 22}, {99.5L, 100}, {0.5L, 0},     {-0.4L, 0},
        {-3.2L, -3}, {2.49L, 2},  {-1.5L, -2},  {104.7L, 105},
    };
    for (const auto& [v, r] : cases) EXPECT_EQ(roundHalfEven(v), r) << static_cast<double>(v);
}

// Ties go to the even digit here too: 21.25 gives "21.2". A negative value that rounds to zero
// loses its sign, so -0.01 gives "0.0" and not "-0.0".
TEST(FormatFixed, OneDecimal) {
    EXPECT_EQ(formatFixed(78.0L, 1), "78.0");
    EXPECT_EQ(formatFixed(21.25L, 1), "21.2");
    EXPECT_EQ(formatFixed(-0.01L, 1), "0.0");
    EXPECT_EQ(formatFixed(-3.25L, 1), "-3.2");
}

// Covers the bytes 1 to 255, among them those to which CP1252 assigns no character, such as 0x81;
// they too must come back unchanged.
TEST(CodePage, RoundTripOfEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(qv::io::utf8ToCp1252(qv::io::cp1252ToUtf8(all)), all);
}

TEST(CodePage, KeyCharacters) {
    EXPECT_EQ(qv::io::cp1252ToUtf8("\xFC\xB0\xDC\xE4\x80"), "ü°Üä€");
    // The expected literal is split before the C because a hexadecimal escape takes in every hex
    // digit that follows, and C is one.
    EXPECT_EQ(qv::io::utf8ToCp1252("Rührwerk 78 °C"),
              "R\xFChrwerk 78 \xB0"
              "C");
    // The three bytes of one character give a single question mark, not one each.
    EXPECT_EQ(qv::io::utf8ToCp1252("\xE2\x98\x83"), "?");  // a snowman has no byte
    EXPECT_EQ(qv::io::utf8ToCp1252("a\xC3"), "a?");        // a cut-off sequence
}
