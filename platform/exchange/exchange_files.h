#pragma once
// The two files the programs share: the temperature text file (the bridge and the sensor
// programs append readings, the controller reads the last one, seeds and cuts it) and the
// display file (the controller writes it every second, the bridge reads it). Both sides live
// here, so the writers and the readers cannot drift apart.
//
// Every open follows the share rule of platform/io/files.h and never waits: a FIFO or a
// device in place of either file is refused, not waited on, and a lock held by another
// program fails the open at once. Lines are read in time linear in their length.
//
// Files are changed in place, never deleted and created anew: a sensor program that keeps
// the temperature file open and appends (a shell loop with ">>") keeps writing into the file
// the controller reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/scheduler.h"

namespace qv::exchange {

// The line both programs start the temperature file with; shows 21.0 °C.
inline constexpr const char* kSeedLine = "01-01-2000 00:00:00;21.0";
// The controller cuts the temperature file to its last line when a read finds more.
inline constexpr int kMaxTemperatureLines = 100;

// ---- temperature text file ------------------------------------------------------------

struct TemperatureRead {
    std::optional<std::string> lastLine;  // UTF-8, without its line end; none in an empty file
    int lines = 0;
    // What the read saw, so that a cut can tell whether the file changed since.
    std::uint64_t size = 0;
    std::uint64_t device = 0, inode = 0;
};

// Reads every line under the shared lock. Throws EInOutError when the file is missing, held
// by another program for writing or unreadable, ENotAFile when it is no regular file.
TemperatureRead readTemperatureFile(std::string_view path);

// Creates the file holding the seed line when nothing stands at `path`; true when it did.
// A file that another program creates meanwhile is left alone. Throws EInOutError when the
// file cannot be created (the folder is missing, the disk refuses).
bool seedTemperatureFileIfMissing(std::string_view path);

// A program's start: an existing file that no program holds is started anew, in place,
// holding the seed line; true when it did. A missing file, one another program holds and
// anything but a regular file are left alone. Throws EInOutError when the file was emptied but
// the seed line could not be written.
bool restartTemperatureFile(std::string_view path);

// The controller's cut: the file that `read` saw is rewritten in place, under the exclusive
// lock, holding `line` alone; true when it did. A file held by another program, or one that
// grew or was replaced since `read`, is left for the next tick. Throws EInOutError when the
// file was emptied but the line could not be written.
bool cutTemperatureFile(std::string_view path, const TemperatureRead& read, std::string_view line);

// Appends one line under the exclusive lock, creating the file when there is none. Throws
// EInOutError when the file cannot be opened or written.
void appendTemperatureLine(std::string_view path, std::string_view line);

// ---- the bridge's side of the temperature file ------------------------------------------

// The bridge's line for a reading: the date and time as the system shows them (short date, a
// blank, long time), ";" and the received text exactly as it came.
std::string readingLine(const LocalDateTime& now, std::string_view received);

enum class AppendResult {
    Written,
    OpenFailed,   // another program holds the file, the folder is missing, no regular file
    WriteFailed,  // opened, but the line did not reach the disk
};
// Appends one line as appendTemperatureLine does, telling which step failed.
AppendResult appendReading(std::string_view path, std::string_view line);

// The bridge's bound on the file: it is started anew empty, in place, so that the next reading
// begins a file without a seed line; true when it did. A missing file, one that another
// program holds and anything but a regular file are left alone.
bool emptyTemperatureFile(std::string_view path);

// ---- display file -----------------------------------------------------------------------

inline constexpr std::size_t kDisplayLines = 7;

// The display file as a record, written by the controller and read by the bridge: the last
// temperature item as read, the target with one decimal, the four outputs and the process
// state (exclusive flags; none set writes no state line).
struct DisplayState {
    std::string actual;
    std::string target;
    bool heater = false, stirrer = false, pump = false, alarm = false;
    bool running = false, idle = false, paused = false;
    bool operator==(const DisplayState&) const = default;
};

// The writer's lines: actual, target, "1"/"0" for heater, stirrer, pump, alarm, then "aktiv",
// "inaktiv", "pausiert" for each flag set, in that order.
std::vector<std::string> displayFileLines(const DisplayState& state);

// The reader's rule on lines 1 to 7 (a line the file lacks is empty): an output is on for
// exactly "1"; line 7 sets the flag whose word it holds exactly, none for any other text.
using DisplayLines = std::array<std::string, kDisplayLines>;
DisplayState displayStateOf(const DisplayLines& lines);

// Creates the file or writes it over whole, cut to its new length. Throws EInOutError.
void writeDisplayFile(std::string_view path, const DisplayState& state);

// The reader's side: lines 1 to 7 taken by displayStateOf, further lines are ignored. Throws
// EInOutError when the file cannot be read (the controller is writing it).
DisplayState readDisplayFile(std::string_view path);

}  // namespace qv::exchange
