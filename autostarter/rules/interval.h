#pragma once
// The auto-starter's rules, free of any window: which text names which run interval, and how
// the folder field is closed off with a separator.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::autostarter {

struct IntervalChoice {
    std::string_view text;
    std::uint32_t ms;
};

// The interval list, in the order the combo box offers it.
inline constexpr std::array<IntervalChoice, 8> kIntervals{{
    {"5 Sekunde Takt", 5000},
    {"10 Sekunde Takt", 10000},
    {"30 Sekunde Takt", 30000},
    {"60 Sekunde Takt", 60000},
    {"5 Minuten Takt", 300000},
    {"10 Minuten Takt", 600000},
    {"30 Minuten Takt", 1800000},
    {"60 Minuten Takt", 3600000},
}};

// The interval of a text of the list, compared exactly (letter case, blanks, leading zeros);
// none for any other text.
std::optional<std::uint32_t> intervalFor(std::string_view text);

// The folder field's rule: a text that does not end in a folder separator gets one, so an
// empty text becomes the separator alone. On POSIX both "\" and "/" end a folder, and "/"
// is added; on Windows "\".
std::string withFolderEnd(std::string folder);

}  // namespace qv::autostarter
