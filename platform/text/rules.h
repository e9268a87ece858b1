#pragma once
// Small text rules shared by the programs: integer and number conversion,
// splitting a line into items, rounding half to even, fixed-point formatting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::text {

// Optional leading spaces, optional sign, decimal digits or hexadecimal digits
// after "$", "x", "X", "0x", "0X"; nothing may follow; must fit 32 bits signed.
std::optional<std::int32_t> tryStrToInt(std::string_view s);
// Throws EConvertError on failure; its message quotes the text as a box may show it.
std::int32_t strToInt(std::string_view s);

// Spaces around the number are skipped; "." is the decimal separator whatever the locale.
std::optional<long double> tryStrToFloat(std::string_view s);
// Throws EConvertError as strToInt does.
long double strToFloat(std::string_view s);

// Items separated by ";" and by runs of characters 1..32, double-quoted items
// may hold both; a ";" that is the very last character adds an empty item.
std::vector<std::string> splitItems(std::string_view line);
// The last of those items, none for a line without items. Keeps no other item, so that a
// line of millions of items costs no more memory than one.
std::optional<std::string> lastItem(std::string_view line);

// Rounds to the nearest integer, halves to the even neighbour (20.5 -> 20, 21.5 -> 22).
std::int64_t roundHalfEven(long double value);

// Fixed notation with the given number of decimals and "." as separator (rounding half to even
// on the binary value, as the platform's formatting does).
std::string formatFixed(long double value, int decimals);

// Replaces every occurrence of `from` with `to` across the whole text.
std::string replaceAll(std::string_view textIn, std::string_view from, std::string_view to);

}  // namespace qv::text
