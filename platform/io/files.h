#pragma once
// Text files as the programs share them: code page 1252 with CR LF on disk, UTF-8 in
// memory. A read takes a shared lock, a write or a deletion an exclusive one, never
// waiting: a refused lock is a failed open, so one program cannot read a half-written
// file of another. Paths may use "\" as separator; on POSIX a name that does not exist
// exactly is looked up without regard to letter case, as the programs' home platform does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::io {

// "\" becomes "/", and each path component that does not exist exactly but exists in
// another letter case is replaced by the existing name.
std::string nativePath(std::string_view path);

bool fileExists(std::string_view path);
bool directoryExists(std::string_view path);
// Deletes a file that no program holds open; false when it is missing or in use.
bool deleteFile(std::string_view path);

// True when anything stands at the path: a file, a folder, a FIFO, a device.
bool pathTaken(std::string_view path);

// A regular file opened under the share rule without ever waiting: a FIFO, a device or a
// folder in its place is refused (ENotAFile) instead of blocking the open, and a lock that
// another program holds fails the open at once (EInOutError with EBUSY).
class SharedFile {
public:
    enum class Mode {
        Read,       // an existing file, shared lock
        Update,     // an existing file, read and write, exclusive lock
        Rewrite,    // created when missing, exclusive lock; truncate() once the lock is ours
        Append,     // created when missing, every write goes to the end, exclusive lock
        CreateNew,  // only when nothing stands at the path (else EEXIST), exclusive lock
    };
    SharedFile(std::string_view path, Mode mode);
    ~SharedFile();
    SharedFile(SharedFile&& other) noexcept;
    SharedFile& operator=(SharedFile&&) = delete;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // Up to `size` bytes; 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size);
    // Throws EInOutError. In Append mode the bytes land whole or not at all: a write that
    // fails part way (a full disk) is cut back off.
    void write(std::string_view bytes);
    void truncate();
    // Cuts the file to `size` bytes (a longer file's tail goes; the position stays).
    void resize(std::uint64_t size);
    // Waits until what was written is on the disk.
    void sync();
    struct Identity {
        std::uint64_t size = 0, device = 0, inode = 0;
    };
    Identity identity() const;
    // Closes the file; throws EInOutError when that reports a lost write.
    void close();

private:
    int fd_ = -1;
    bool append_ = false;
    std::string path_;
};

// Splits text at CR LF, lone CR and lone LF; a final line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Line-by-line reader holding a shared lock while open. Throws EInOutError when the file
// is missing, locked for writing or unreadable.
class TextReader {
public:
    explicit TextReader(std::string_view path);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    // Next line, UTF-8, without its line end; false at the end of the file.
    bool readLine(std::string& line);
    bool eof();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Writer holding an exclusive lock while open; lines are written with CR LF.
// `append` keeps the content, otherwise the file is created or truncated.
// Whole lines or nothing: when a write fails part way (a full disk), the lines that reached the
// file whole stay, the part line is cut back off and the lines not yet written are lost, so the
// next line starts on a line boundary.
// Shared for reading: once the file is created (and truncated under the exclusive lock),
// readers may open it while it stays open; other writers and deletions are still refused.
class TextWriter {
public:
    enum class Mode { Rewrite, Append };
    enum class Share { None, Read };
    TextWriter(std::string_view path, Mode mode, Share share = Share::None);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    void writeLine(std::string_view utf8);
    // Hands everything written so far to the disk; throws EInOutError.
    void flush();
    // Flushes and closes; throws EInOutError when the data did not reach the disk.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads the whole file under a shared lock and splits it into lines.
std::vector<std::string> readAllLines(std::string_view path);
// The file's bytes as they are on disk (code page 1252), read under a shared lock.
std::string readAllBytes(std::string_view path);

// Copies a file byte for byte, the source read under a shared lock (so also while its
// writer shares it for reading). With `failIfExists` an existing target is left alone.
// False when the copy did not come about; a half copy is removed.
bool copyFile(std::string_view from, std::string_view to, bool failIfExists);

// Whether a whole-file write found a file it took the place of.
enum class Replaced { NewFile, OldFile };

// Replaces the file whole: written beside it, flushed, then renamed over it and the folder
// flushed, so a failure leaves the previous content in place. The new file keeps the old one's
// permissions. A file the user may not write is not replaced (EInOutError); where the folder
// refuses a new file but the file may be written, the file is written in place. Throws
// EInOutError, and then nothing was replaced.
Replaced replaceFile(std::string_view path, const std::vector<std::string>& lines);

// Writes the lines to a new or truncated file (for files that are rewritten every second,
// where a reader must see either nothing or the whole content under its lock).
void writeAllLines(std::string_view path, const std::vector<std::string>& lines);

// The folder of a path, with its trailing separator ("/a/b/c" -> "/a/b/").
std::string folderOf(std::string_view path);

}  // namespace qv::io
