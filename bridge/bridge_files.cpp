/*
 * Opens each file by its path for a single call and keeps nothing open in between. Appending
 * reports failure as a result value, while restarting and reading let exceptions through.
 */
#include "bridge/bridge_files.h"

#include <sys/stat.h>

#include <exception>
#include <optional>

#include "platform/io/files.h"

namespace qv::bridge {

void restartTemperatureFile(const std::string& path) {
    if (io::deleteFile(path)) io::writeAllLines(path, {kSeedLine});
}

AppendResult appendTemperatureLine(const std::string& path, const std::string& line) {
    // Declared outside both try blocks, so a failed opening and a failed write can be told apart.
    std::optional<io::TextWriter> file;
    try {
        file.emplace(path, io::TextWriter::Mode::Append);
    } catch (const std::exception&) {
        return AppendResult::OpenFailed;
    }
    try {
        file->writeLine(line);
        // Closed explicitly, so an error in closing also gives WriteFailed.
        file->close();
    } catch (const std::exception&) {
        return AppendResult::WriteFailed;
    }
    return AppendResult::Written;
}

DisplayLines readDisplayLines(const std::string& path) {
    DisplayLines lines;
    io::TextReader file(path);
    for (std::string& line : lines)
        if (!file.readLine(line)) break;
    return lines;
}

FileTime FileModifiedTime(const std::string& path) {
    struct stat st {};
    if (::stat(io::nativePath(path).c_str(), &st) != 0) return 0;
    // Widened before multiplying; 2 s and 5 ns give 2000000005.
    return static_cast<FileTime>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace qv::bridge
