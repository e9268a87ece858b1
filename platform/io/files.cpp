#include "platform/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/io/codepage.h"
#include "platform/text/bounds.h"

namespace qv::io {
namespace {

// Sole owner of a descriptor, with -1 meaning none. It can be moved but not copied, since two
// owners would close the same number twice, and by then it might belong to another file.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    int get() const { return fd_; }
    // Hands the descriptor to the caller, who must close it from then on.
    int release() {
        const int f = fd_;
        fd_ = -1;
        return f;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A path as an error box quotes it; a setup file may name one of any length.
std::string quoted(std::string_view path) {
    return "\"" + text::shownText(path) + "\"";
}

[[noreturn]] void fail(const std::string& what, std::string_view path, int err) {
    throw EInOutError(what + " " + quoted(path) + ": " + std::strerror(err), err);
}

// Finds `name` in `dir` ignoring letter case; empty when absent.
std::string findCaseless(const std::string& dir, const std::string& name) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (const dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Follows symbolic links, so a link whose target is gone counts as absent.
bool exists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// Opens without waiting: O_NONBLOCK keeps a FIFO without a partner from blocking the open,
// and anything but a regular file is refused before it is used.
Fd openLocked(std::string_view path, int flags, int lock, const char* what) {
    // Most opens name a file that exists as spelled: try that first (without creating it),
    // and mend the letter case only when it is not there. Saves a lookup on every tick.
    Fd fd;
    if ((flags & O_EXCL) == 0) {
        std::string p(path);
        for (auto& c : p)
            if (c == '\\') c = '/';
        fd = Fd(::open(p.c_str(), (flags & ~O_CREAT) | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0 && errno != ENOENT) fail(what, path, errno);
    }
    if (fd.get() < 0) {
        const std::string p = nativePath(path);
        fd = Fd(::open(p.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644));
        if (fd.get() < 0) fail(what, path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(what, path, errno);
    if (!S_ISREG(st.st_mode))
        throw ENotAFile(std::string(what) + " " + quoted(path) + ": keine reguläre Datei");
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0) ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK);
    if (::flock(fd.get(), lock | LOCK_NB) != 0)
        fail(what, path, errno == EWOULDBLOCK ? EBUSY : errno);
    return fd;
}

// Writes the bytes on from the file's position; 0, or the error of the write that failed with
// `written` telling how many bytes had reached the file before it.
int writeSome(int fd, std::string_view data, std::size_t& written) {
    written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // no progress: never loop on it
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

void writeAll(int fd, std::string_view data, std::string_view path) {
    std::size_t written = 0;
    if (const int err = writeSome(fd, data, written)) fail("Schreibfehler", path, err);
}

// Cuts the file back to `length` and writes on from there; false when the system refuses.
bool cutBack(int fd, std::uint64_t length) {
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0 &&
           ::lseek(fd, static_cast<off_t>(length), SEEK_SET) >= 0;
}

// Each line gets CR LF, the last one included: "a" and "b" become the six bytes a CR LF b CR LF.
// An empty list gives an empty file.
std::string encodeLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += utf8ToCp1252(l);
        out += "\r\n";
    }
    return out;
}

}  // namespace

// Returns the path with "/" separators and the letter case found on disk. With only /data/log
// present, "\data\LOG\New.txt" becomes "/data/log/New.txt": the existing folder is mended and the
// missing name stays as spelled, ready to be created.
std::string nativePath(std::string_view path) {
    std::string p(path);
    for (auto& c : p)
        if (c == '\\') c = '/';
    // The spelling as given wins, so two names that differ only in case both stay reachable, and
    // no folder is searched in the usual case.
    if (p.empty() || exists(p)) return p;
    // Walk the components and mend the letter case of those that exist otherwise.
    std::string out;
    std::size_t pos = 0;
    if (p.front() == '/') {
        out = "/";
        pos = 1;
    }
    bool resolving = true;
    // pos may equal the size: after a trailing "/" one more round runs with an empty component and
    // then leaves the loop.
    while (pos <= p.size()) {
        const std::size_t slash = p.find('/', pos);
        const std::size_t end = slash == std::string::npos ? p.size() : slash;
        std::string comp = p.substr(pos, end - pos);
        if (resolving && !comp.empty() && comp != "." && comp != "..") {
            const std::string candidate = out + comp;
            if (!exists(candidate)) {
                const std::string dir = out.empty() ? std::string(".") : out;
                const std::string real = findCaseless(dir, comp);
                // Below a component that does not exist nothing can be looked up, so the remaining
                // ones are copied unchanged.
                if (real.empty())
                    resolving = false;
                else
                    comp = real;
            }
        }
        out += comp;
        if (slash == std::string::npos) break;
        out += '/';
        pos = slash + 1;
    }
    return out;
}

bool fileExists(std::string_view path) {
    struct stat st {};
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(std::string_view path) {
    struct stat st {};
    return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool deleteFile(std::string_view path) {
    const std::string p = nativePath(path);
    try {
        // The exclusive lock is held across the unlink, so a file that another program has locked
        // is not removed. Opening for reading is enough, as flock does not ask for write access.
        const Fd fd = openLocked(path, O_RDONLY, LOCK_EX, "Datei kann nicht gelöscht werden");
        return ::unlink(p.c_str()) == 0;
    } catch (const EInOutError&) {
        return false;  // missing, held by another program, or no regular file
    }
}

// Uses lstat, so a symbolic link with a missing target also counts as taken. The literal spelling
// is tested first because nativePath treats such a link as absent and might settle on another
// name.
bool pathTaken(std::string_view path) {
    std::string p(path);
    for (auto& c : p)
        if (c == '\\') c = '/';
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 || ::lstat(nativePath(path).c_str(), &st) == 0;
}

SharedFile::SharedFile(std::string_view path, Mode mode) : path_(path) {
    int flags = 0;
    int lock = LOCK_EX;
    const char* what = "Datei kann nicht geschrieben werden";
    switch (mode) {
        case Mode::Read:
            flags = O_RDONLY;
            lock = LOCK_SH;
            what = "Datei kann nicht geöffnet werden";
            break;
        case Mode::Update:
            flags = O_RDWR;
            break;
        case Mode::Rewrite:
            flags = O_WRONLY | O_CREAT;
            break;
        case Mode::Append:
            flags = O_WRONLY | O_CREAT | O_APPEND;
            break;
        case Mode::CreateNew:
            flags = O_WRONLY | O_CREAT | O_EXCL;
            break;
    }
    fd_ = openLocked(path, flags, lock, what).release();
    append_ = mode == Mode::Append;
}

SharedFile::~SharedFile() {
    if (fd_ >= 0) ::close(fd_);
}

SharedFile::SharedFile(SharedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), append_(other.append_), path_(std::move(other.path_)) {}

// Returns 0 at the end of the file and may return fewer bytes than asked for, so callers loop
// until 0.
std::size_t SharedFile::read(char* buffer, std::size_t size) {
    while (true) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) fail("Lesefehler", path_, errno);
    }
}

void SharedFile::write(std::string_view bytes) {
    if (!append_) {
        writeAll(fd_, bytes, path_);
        return;
    }
    // An append lands whole or not at all: a reading cut short on a full disk would be read as
    // a reading of its own ("78.5" torn after its first digit reads as 7 °C).
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    std::size_t written = 0;
    if (const int err = writeSome(fd_, bytes, written)) {
        if (written > 0 && end >= 0) cutBack(fd_, static_cast<std::uint64_t>(end));
        fail("Schreibfehler", path_, err);
    }
}

void SharedFile::sync() {
    if (::fsync(fd_) != 0) fail("Datei kann nicht geschrieben werden", path_, errno);
}

// Leaves the file position where it was. Growing the file fills the new part with zero bytes.
void SharedFile::resize(std::uint64_t size) {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        fail("Datei kann nicht geschrieben werden", path_, errno);
}

void SharedFile::truncate() {
    if (::ftruncate(fd_, 0) != 0) fail("Datei kann nicht geschrieben werden", path_, errno);
    // ftruncate does not move the position. Without the seek, a write after 100 bytes had been
    // written would start at offset 100 and leave zeros before it.
    if (::lseek(fd_, 0, SEEK_SET) < 0) fail("Datei kann nicht geschrieben werden", path_, errno);
}

// Describes the file held open, not whatever the path names now. After the path has been replaced
// by a rename, device and inode still belong to the old file.
SharedFile::Identity SharedFile::identity() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail("Datei kann nicht geöffnet werden", path_, errno);
    return {static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino)};
}

void SharedFile::close() {
    if (fd_ < 0) return;
    // The member is cleared before closing, so when close reports an error the destructor does not
    // close the same number again.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR)
        fail("Datei kann nicht geschrieben werden", path_, errno);
}

// Accepts CR LF, a lone CR or a lone LF as a line end. "a", CR LF, "b", LF, LF, "c" gives "a",
// "b", "" and "c". A line end at the very end adds no further empty line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// The buffer holds raw code page bytes, and those before pos have already been handed out.
// Conversion waits until a whole line is known.
struct TextReader::Impl {
    Fd fd;
    std::string buffer;
    std::size_t pos = 0;
    bool atEnd = false;
    std::string path;

    // Appends one chunk and returns true, or returns false at the end of the file. It drops the
    // consumed front and sets pos to 0, so offsets into the buffer taken before the call are no
    // longer valid.
    bool fill() {
        if (atEnd) return false;
        char chunk[8192];
        while (true) {
            const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("Lesefehler", path, errno);
            if (n == 0) {
                atEnd = true;
                return false;
            }
            buffer.erase(0, pos);
            pos = 0;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    }
};

TextReader::TextReader(std::string_view path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::string(path);
    impl_->fd = openLocked(path, O_RDONLY, LOCK_SH, "Datei kann nicht geöffnet werden");
}

TextReader::~TextReader() = default;

// May read from the file, since the end is known only once a read returns nothing.
bool TextReader::eof() {
    if (impl_->pos < impl_->buffer.size()) return false;
    return !impl_->fill();
}

// Returns false, leaving line untouched, when nothing is left. A last line without a line end is
// still delivered.
bool TextReader::readLine(std::string& line) {
    auto& m = *impl_;
    if (eof()) return false;
    // Bytes after m.pos known to hold no line end: a long line is looked at once, not again
    // after every chunk.
    std::size_t scanned = 0;
    while (true) {
        const std::size_t hit = m.buffer.find_first_of("\r\n", m.pos + scanned);
        if (hit != std::string::npos) {
            // A CR at the end of the buffer may be followed by its LF in the next chunk.
            if (m.buffer[hit] == '\r' && hit + 1 == m.buffer.size() && m.fill()) continue;
            const std::size_t start = m.pos;
            line = cp1252ToUtf8(std::string_view(m.buffer).substr(start, hit - start));
            // Steps over the line end, counting CR LF as one. With the pair split between two
            // chunks, the refill above has already brought the LF in, so it does not show up as an
            // empty line.
            m.pos = hit + 1;
            if (m.buffer[hit] == '\r' && m.pos < m.buffer.size() && m.buffer[m.pos] == '\n')
                ++m.pos;
            return true;
        }
        // Kept relative to pos, because fill() shifts the buffer and an absolute offset would then
        // point too far.
        scanned = m.buffer.size() - m.pos;
        if (!m.fill()) {
            line = cp1252ToUtf8(std::string_view(m.buffer).substr(m.pos));
            m.pos = m.buffer.size();
            return true;
        }
    }
}

struct TextWriter::Impl {
    Fd fd;
    std::string path;
    std::string pending;    // whole lines, each ended by CR LF, not yet written
    std::uint64_t end = 0;  // where the last line that reached the file whole ends
    bool torn = false;      // a part line beyond `end` could not be cut off yet

    // Whole lines or nothing: when a write fails part way, the lines that reached the file
    // whole stay, the part line is cut back off so that the next line starts on a line
    // boundary, and the lines not written are lost.
    void writePending() {
        const std::string data = std::exchange(pending, {});
        if (torn) {
            // Nothing is written behind a part line.
            if (!cutBack(fd.get(), end)) fail("Schreibfehler", path, errno);
            torn = false;
        }
        std::size_t written = 0;
        const int err = writeSome(fd.get(), data, written);
        if (err == 0) {
            end += data.size();
            return;
        }
        const std::size_t lineEnd = std::string_view(data).substr(0, written).rfind("\r\n");
        if (lineEnd != std::string_view::npos) end += lineEnd + 2;
        torn = !cutBack(fd.get(), end);
        fail("Schreibfehler", path, err);
    }
};

TextWriter::TextWriter(std::string_view path, Mode mode, Share share)
    : impl_(std::make_unique<Impl>()) {
    impl_->path = std::string(path);
    impl_->fd = openLocked(path, O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : 0),
                           LOCK_EX, "Datei kann nicht geschrieben werden");
    // Truncate only once the lock is ours, so a reader never loses a file it still reads.
    if (mode == Mode::Rewrite && ::ftruncate(impl_->fd.get(), 0) != 0)
        fail("Datei kann nicht geschrieben werden", path, errno);
    // Readers share a shared lock; writers and deletions still need the exclusive one.
    if (share == Share::Read && ::flock(impl_->fd.get(), LOCK_SH | LOCK_NB) != 0)
        fail("Datei kann nicht geschrieben werden", path, errno);
    const off_t end = ::lseek(impl_->fd.get(), 0, SEEK_END);
    if (end < 0) fail("Datei kann nicht geschrieben werden", path, errno);
    impl_->end = static_cast<std::uint64_t>(end);
}

TextWriter::~TextWriter() {
    try {
        // Writes out what is still pending, unless close() has already run.
        if (impl_->fd.get() >= 0) close();
    } catch (const std::exception&) {
        // A destructor cannot report; callers that care call close() themselves.
    }
}

void TextWriter::writeLine(std::string_view utf8) {
    impl_->pending += utf8ToCp1252(utf8);
    impl_->pending += "\r\n";
    if (impl_->pending.size() > 64 * 1024) impl_->writePending();
}

void TextWriter::flush() {
    if (impl_->fd.get() < 0) return;
    impl_->writePending();
    if (::fdatasync(impl_->fd.get()) != 0)
        fail("Datei kann nicht geschrieben werden", impl_->path, errno);
}

void TextWriter::close() {
    if (impl_->fd.get() < 0) return;
    // Closed whether or not the last lines reach the file.
    struct Closed {
        Fd& fd;
        ~Closed() { fd.reset(); }
    } closed{impl_->fd};
    impl_->writePending();
}

// Holds a shared lock for the whole read, so programs that take the exclusive lock cannot change
// the file halfway.
std::string readAllBytes(std::string_view path) {
    const Fd fd = openLocked(path, O_RDONLY, LOCK_SH, "Datei kann nicht geöffnet werden");
    std::string bytes;
    char chunk[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("Lesefehler", path, errno);
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool copyFile(std::string_view from, std::string_view to, bool failIfExists) {
    std::string bytes;
    try {
        // The source is read completely and its lock released before the target is opened, so the
        // whole content sits in memory for a while.
        bytes = readAllBytes(from);
    } catch (const EInOutError&) {
        return false;
    }
    const std::string target = nativePath(to);
    Fd fd(
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0), 0644));
    if (fd.get() < 0) return false;
    // The lock comes before the truncation, so a target in use elsewhere keeps its content.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd.get(), 0) != 0) return false;
    try {
        writeAll(fd.get(), bytes, to);
    } catch (const EInOutError&) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> readAllLines(std::string_view path) {
    // Splitting before converting is sound because CR and LF are the same single bytes in both
    // encodings.
    auto lines = splitLines(readAllBytes(path));
    for (auto& l : lines) l = cp1252ToUtf8(l);
    return lines;
}

Replaced replaceFile(std::string_view path, const std::vector<std::string>& lines) {
    const char* const what = "Datei kann nicht geschrieben werden";
    const std::string target = nativePath(path);
    const std::string data = encodeLines(lines);
    // Hold the target's exclusive lock while replacing it, as any writer would.
    Fd guard(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    // A file that may not be read is still there, with its protection to keep.
    const bool existing =
        guard.get() >= 0 ? ::fstat(guard.get(), &st) == 0 : ::stat(target.c_str(), &st) == 0;
    if (existing && !S_ISREG(st.st_mode))
        throw ENotAFile(std::string(what) + " " + quoted(path) + ": keine reguläre Datei");
    if (guard.get() >= 0 && ::flock(guard.get(), LOCK_EX | LOCK_NB) != 0) fail(what, path, EBUSY);
    // A file the user may not write stays as it is, as it would on the programs' home
    // platform; replacing it through the folder would also lose its protection.
    if (existing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        fail(what, path, errno);
    const std::string temp = target + ".new";
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) {
        const int err = errno;
        if (!existing || (err != EACCES && err != EPERM)) fail(what, path, err);
        // The folder refuses a new file, the file itself may be written: write it in place.
        guard.reset();
        SharedFile file(path, SharedFile::Mode::Rewrite);
        file.truncate();
        file.write(data);
        file.sync();
        file.close();
        return Replaced::OldFile;
    }
    try {
        if (existing) {
            // The new file keeps the old one's permissions and, where allowed, its owner.
            if (::fchmod(fd.get(), st.st_mode & 07777) != 0) fail(what, path, errno);
            [[maybe_unused]] const int owner = ::fchown(fd.get(), st.st_uid, st.st_gid);
        }
        writeAll(fd.get(), data, path);
        if (::fsync(fd.get()) != 0) fail(what, path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail(what, path, err);
    }
    // The rename itself reaches the disk only with its folder.
    const std::string folder = folderOf(target);
    const Fd dirFd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return existing ? Replaced::OldFile : Replaced::NewFile;
}

void writeAllLines(std::string_view path, const std::vector<std::string>& lines) {
    // Overwritten in place under the lock, then cut to its new length. Truncating to zero
    // first would make ext4 flush the file to the disk at every close (its guard for
    // programs that rewrite files that way), which costs milliseconds for a file rewritten
    // every second.
    const Fd fd =
        openLocked(path, O_WRONLY | O_CREAT, LOCK_EX, "Datei kann nicht geschrieben werden");
    const std::string data = encodeLines(lines);
    writeAll(fd.get(), data, path);
    // Cuts off what remains of a longer old version: 60 new bytes over 100 old ones would
    // otherwise keep the last 40.
    if (::ftruncate(fd.get(), static_cast<off_t>(data.size())) != 0)
        fail("Datei kann nicht geschrieben werden", path, errno);
}

// Keeps the trailing separator, so a file name can be appended directly: "/a/b.txt" gives "/a/". A
// bare "b.txt" gives an empty string, which callers must read as the current folder.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace qv::io
