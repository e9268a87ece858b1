#pragma once
// The bridge's side of the two files it shares with the controller: starting the
// temperature file anew, appending a reading, reading the display file and its write time.
#include <cstdint>
#include <string>

#include "bridge/rules/display_frame.h"

namespace qv::bridge {

inline constexpr const char* kSeedLine = "01-01-2000 00:00:00;21.0";

// Deletes the file and, when that worked, writes it anew holding the seed line. A file
// that another program holds open is left as it is. Throws EInOutError when the new file
// cannot be written.
void restartTemperatureFile(const std::string& path);

enum class AppendResult {
    Written,
    OpenFailed,   // missing folder, or another program has the file open
    WriteFailed,  // opened, but the line did not reach the disk
};
// Appends one line, creating the file when there is none.
AppendResult appendTemperatureLine(const std::string& path, const std::string& line);

// Lines 1 to 7; a line the file lacks is empty. Throws EInOutError when the file cannot be
// read (the controller is writing it).
DisplayLines readDisplayLines(const std::string& path);

// The file's last-write time, nanoseconds since the epoch; 0 when it is missing. Takes no
// lock, so it works while the controller writes the file.
using FileTime = std::int64_t;
FileTime FileModifiedTime(const std::string& path);

}  // namespace qv::bridge
