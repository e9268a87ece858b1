#pragma once
// The setup file's line format: 41 positional lines of a key text, ";" and a value.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv::controller::setup {

inline constexpr int kLineCount = 41;
inline constexpr std::string_view kInstallLine = "Installationsverzeichnis;Standard";

// Key text of line n (1-based), including its ";"; line 1 is kInstallLine whole.
std::string_view key(int line);

// A blank would split a path into items, so path lines carry each blank as three euro signs.
std::string encodeBlanks(std::string_view path);
std::string decodeBlanks(std::string_view value);

// The value of a line: its last item; none when the line has no item or is too long to be
// read.
std::optional<std::string> lineValue(std::string_view line);

// A relay number: the code of the value's first character (in the file's code page) less
// the code of "0", as one byte ("3" -> 3, "A" -> 17); an empty value gives none.
std::optional<std::uint8_t> relayNumber(std::string_view value);

}  // namespace qv::controller::setup
