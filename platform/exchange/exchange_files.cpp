#include "platform/exchange/exchange_files.h"

#include <cerrno>
#include <functional>

#include "platform/errors.h"
#include "platform/io/codepage.h"
#include "platform/io/files.h"
#include "platform/text/datetime.h"

namespace qv::exchange {
namespace {

using io::SharedFile;

// The position of the first CR or LF from `pos` on, npos when there is none. A plain loop: the
// general find_first_of looks each byte up in its set, several times slower on a long line.
std::size_t lineEnd(std::string_view bytes, std::size_t pos) {
    for (std::size_t i = pos; i < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    return std::string_view::npos;
}
// Line 7 of the display file: the process state.
constexpr const char* kRunningWord = "aktiv";
constexpr const char* kIdleWord = "inaktiv";
constexpr const char* kPausedWord = "pausiert";
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";

// Hands each line of the file (code page bytes, without its line end) to `take` until it
// returns false. CR LF, a lone CR and a lone LF end a line; a final line break adds no empty
// line. Each byte is looked at once, so a line costs time linear in its length. Returns the
// number of bytes read.
std::uint64_t scanLines(SharedFile& file, const std::function<bool(std::string&&)>& take) {
    std::string line;
    std::uint64_t total = 0;
    bool afterCr = false;  // the last chunk ended in CR: a LF opening this one belongs to it
    char chunk[64 * 1024];
    while (true) {
        const std::size_t n = file.read(chunk, sizeof chunk);
        if (n == 0) break;
        total += n;
        const std::string_view bytes(chunk, n);
        std::size_t pos = afterCr && bytes.front() == '\n' ? 1 : 0;
        afterCr = false;
        while (pos < n) {
            const std::size_t end = lineEnd(bytes, pos);
            if (end == std::string_view::npos) {
                line.append(bytes.substr(pos));
                break;
            }
            line.append(bytes.substr(pos, end - pos));
            if (!take(std::move(line))) return total;
            line.clear();
            pos = end + 1;
            if (bytes[end] == '\r') {
                if (pos == n)
                    afterCr = true;
                else if (bytes[pos] == '\n')
                    ++pos;
            }
        }
    }
    if (!line.empty()) take(std::move(line));
    return total;
}

// Returns the number of bytes written.
std::size_t writeLines(SharedFile& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) {
        bytes += io::utf8ToCp1252(l);
        bytes += "\r\n";
    }
    file.write(bytes);
    return bytes.size();
}

}  // namespace

TemperatureRead readTemperatureFile(std::string_view path) {
    SharedFile file(path, SharedFile::Mode::Read);
    TemperatureRead read;
    const auto seen = file.identity();
    read.device = seen.device;
    read.inode = seen.inode;
    std::string last;
    read.size = scanLines(file, [&](std::string&& line) {
        last = std::move(line);
        ++read.lines;
        return true;
    });
    if (read.lines > 0) read.lastLine = io::cp1252ToUtf8(last);
    return read;
}

bool seedTemperatureFileIfMissing(std::string_view path) {
    if (io::pathTaken(path)) return false;
    std::optional<SharedFile> file;
    try {
        file.emplace(path, SharedFile::Mode::CreateNew);
    } catch (const EInOutError& e) {
        if (e.code() == EEXIST) return false;  // another program was quicker
        throw;
    }
    writeLines(*file, {kSeedLine});
    file->close();
    return true;
}

bool restartTemperatureFile(std::string_view path) {
    std::optional<SharedFile> file;
    try {
        file.emplace(path, SharedFile::Mode::Update);
    } catch (const EInOutError&) {
        return false;  // missing, held by another program, or no regular file
    }
    file->truncate();
    writeLines(*file, {kSeedLine});
    file->close();
    return true;
}

bool cutTemperatureFile(std::string_view path, const TemperatureRead& read, std::string_view line) {
    std::optional<SharedFile> file;
    try {
        file.emplace(path, SharedFile::Mode::Update);
    } catch (const EInOutError&) {
        return false;
    }
    const auto now = file->identity();
    // A line appended between the read and this lock would be lost by the cut.
    if (now.size != read.size || now.device != read.device || now.inode != read.inode) return false;
    file->truncate();
    writeLines(*file, {std::string(line)});
    file->close();
    return true;
}

void appendTemperatureLine(std::string_view path, std::string_view line) {
    SharedFile file(path, SharedFile::Mode::Append);
    writeLines(file, {std::string(line)});
    file.close();
}

std::string readingLine(const LocalDateTime& now, std::string_view received) {
    return text::formatDateTime("dd/mm/yyyy hh:nn:ss", now) + ";" + std::string(received);
}

AppendResult appendReading(std::string_view path, std::string_view line) {
    std::optional<SharedFile> file;
    try {
        file.emplace(path, SharedFile::Mode::Append);
    } catch (const Exception&) {
        return AppendResult::OpenFailed;
    }
    try {
        writeLines(*file, {std::string(line)});
        file->close();
    } catch (const Exception&) {
        return AppendResult::WriteFailed;
    }
    return AppendResult::Written;
}

bool emptyTemperatureFile(std::string_view path) {
    std::optional<SharedFile> file;
    try {
        file.emplace(path, SharedFile::Mode::Update);
    } catch (const Exception&) {
        return false;
    }
    file->truncate();
    file->close();
    return true;
}

std::vector<std::string> displayFileLines(const DisplayState& s) {
    std::vector<std::string> lines = {
        s.actual,
        s.target,
        s.heater ? kOn : kOff,
        s.stirrer ? kOn : kOff,
        s.pump ? kOn : kOff,
        s.alarm ? kOn : kOff,
    };
    if (s.running) lines.emplace_back(kRunningWord);
    if (s.idle) lines.emplace_back(kIdleWord);
    if (s.paused) lines.emplace_back(kPausedWord);
    return lines;
}

DisplayState displayStateOf(const DisplayLines& lines) {
    DisplayState s;
    s.actual = lines[0];
    s.target = lines[1];
    s.heater = lines[2] == kOn;
    s.stirrer = lines[3] == kOn;
    s.pump = lines[4] == kOn;
    s.alarm = lines[5] == kOn;
    s.running = lines[6] == kRunningWord;
    s.idle = lines[6] == kIdleWord;
    s.paused = lines[6] == kPausedWord;
    return s;
}

void writeDisplayFile(std::string_view path, const DisplayState& state) {
    SharedFile file(path, SharedFile::Mode::Rewrite);
    // Written over from the start, then cut to its length: the file is rewritten whole under
    // the lock all the same, but a file of the same length (every second, as a rule) gives
    // back no blocks and forces no write-back on close, as emptying it first would.
    file.resize(writeLines(file, displayFileLines(state)));
    file.close();
}

DisplayState readDisplayFile(std::string_view path) {
    SharedFile file(path, SharedFile::Mode::Read);
    DisplayLines lines;
    std::size_t n = 0;
    scanLines(file, [&](std::string&& line) {
        lines[n++] = io::cp1252ToUtf8(line);
        return n < lines.size();
    });
    return displayStateOf(lines);
}

}  // namespace qv::exchange
