#pragma once
// How the log view splits a log file into the rows and columns of its grid. Both work on
// the file's bytes, one byte per character.
#include <string>
#include <string_view>
#include <vector>

namespace qv::controller::rules {

// Lines of a whole file: a line ends at CR LF, a lone CR or a lone LF; a line break at the
// end adds no empty line; a NUL ends the text.
std::vector<std::string> splitLogText(std::string_view bytes);

// The cells that one line writes, from column 0 on. Each field that a delimiter ends goes
// into the next column; the text after the last delimiter is dropped; a line without a
// delimiter writes one empty cell. Of the text after the first delimiter only 999
// characters are looked at: a field over 998 characters ends the splitting, and it and
// every later field are lost (log lines are some 40 characters long).
std::vector<std::string> splitLogLine(std::string_view line, char delimiter);

}  // namespace qv::controller::rules
