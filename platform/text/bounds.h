#pragma once
// Bounds on text that comes from files. A faulty sensor program or a broken file can leave
// megabytes in one line; a widget lays out its whole text on the GUI thread, which would stall
// the readings, the heating and the display file for as long as that takes.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::text {

// File text shown in a box (an error box quoting a value, a panel) keeps this many characters.
inline constexpr std::size_t kShownCharacters = 256;
// The mark that follows a text cut to kShownCharacters.
inline constexpr std::string_view kCutMark = "…";

// The UTF-8 text as a box may show it: whole when it has at most kShownCharacters characters,
// else its first kShownCharacters characters followed by kCutMark.
std::string shownText(std::string_view utf8);

// A line of the setup, recipe or start-settings file holds a number, a name, a caption or a
// path: one longer than this many characters is taken for a broken file and not read.
inline constexpr std::size_t kReadableLineCharacters = 4096;

// True when the UTF-8 line is too long to be read as a line of those files.
bool lineTooLong(std::string_view utf8Line);

}  // namespace qv::text
