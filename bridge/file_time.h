#pragma once
// The display file's last-write time, which the watchdog compares from minute to minute.
#include <cstdint>
#include <string>

namespace qv::bridge {

// Nanoseconds since the epoch; 0 when the file is missing.
using FileTime = std::int64_t;

// Takes no lock and opens nothing, so it works while the controller writes the file.
FileTime FileModifiedTime(const std::string& path);

}  // namespace qv::bridge
