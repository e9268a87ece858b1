#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/errors.h"
#include "platform/testing/file_size_limit.h"
#include "tests/platform/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace qv::io;

namespace {

class TempDir : public qv::test::TempFolderTest {};

using Files = TempDir;

TEST_F(Files, WritesCodePageWithCrLfAndReadsItBack) {
    writeAllLines(path("a.txt"), {"Rührwerk", "78.0 °C"});
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows:
    // \xB0C would be read as one escape.
    EXPECT_EQ(bytes(path("a.txt")),
              "R\xFChrwerk\r\n78.0 \xB0"
              "C\r\n");
    EXPECT_EQ(readAllLines(path("a.txt")), (std::vector<std::string>{"Rührwerk", "78.0 °C"}));
}

TEST_F(Files, RewritingWholeLeavesNothingOfTheOldContent) {
    struct Case {
        std::vector<std::string> lines;
        const char* bytes;
    };
    // The order matters: the cases share one file, so each write has to get rid of the content
    // before it. The first leaves 31 bytes, the second must leave exactly 3.
    const Case cases[] = {
        {{"21.5", "78.0", "1", "0", "0", "0", "aktiv"},
         "21.5\r\n78.0\r\n1\r\n0\r\n0\r\n0\r\naktiv\r\n"},
        {{"x"}, "x\r\n"},  // shorter than before: the tail is cut
        {{}, ""},
        {{"longer than nothing"}, "longer than nothing\r\n"},
    };
    for (const Case& c : cases) {
        writeAllLines(path("d.txt"), c.lines);
        EXPECT_EQ(bytes(path("d.txt")), c.bytes);
    }
    // A file that another program holds for reading is not touched.
    TextReader reader(path("d.txt"));
    // The refusal has to come before the file is emptied. A writer that truncated first and asked
    // for the lock afterwards would throw as well, but leave no content behind.
    EXPECT_THROW(writeAllLines(path("d.txt"), {"y"}), qv::EInOutError);
    EXPECT_EQ(bytes(path("d.txt")), "longer than nothing\r\n");
}

TEST_F(Files, LineEndsOfAllKinds) {
    put(path("b.txt"), "a\r\nb\rc\nd");
    // CR LF is one break, the lone CR and the lone LF are one each, and "d" counts as a line
    // without any break after it.
    EXPECT_EQ(readAllLines(path("b.txt")), (std::vector<std::string>{"a", "b", "c", "d"}));
    TextReader r(path("b.txt"));
    std::vector<std::string> lines;
    std::string l;
    while (r.readLine(l)) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Two line breaks at the end: the last line is empty.
    put(path("c.txt"), "x\r\n\r\n");
    // The second break closes an empty line; the end of the file after it does not add a third.
    EXPECT_EQ(readAllLines(path("c.txt")), (std::vector<std::string>{"x", ""}));
    put(path("d.txt"), "");
    EXPECT_TRUE(readAllLines(path("d.txt")).empty());
}

TEST_F(Files, BackslashesAndLetterCaseNameTheSameFile) {
    fs::create_directories(dir_ / "Setup");
    put(path("Setup/Setup.txt"), "x\r\n");
    // On a file system that tells letter case apart, this name matches nothing directly, so the
    // lookup has to turn the backslashes and find Setup/Setup.txt by itself.
    EXPECT_TRUE(fileExists(dir_.string() + "\\setup\\setup.txt"));
    replaceFile(dir_.string() + "\\Setup\\setup.txt", {"y"});
    EXPECT_EQ(bytes(path("Setup/Setup.txt")), "y\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "Setup" / "setup.txt.new"));
    // A replace that took the name literally would create setup.txt beside Setup.txt. Counting the
    // entries catches that, and also a leftover under any other spelling.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Setup"), fs::directory_iterator{}), 1);
}

TEST_F(Files, ReadersAndWritersExcludeEachOther) {
    put(path("t.txt"), "1\r\n");
    {
        TextReader reader(path("t.txt"));
        EXPECT_THROW(TextWriter(path("t.txt"), TextWriter::Mode::Append), qv::EInOutError);
        // A refused delete reports false, whereas a refused open throws.
        EXPECT_FALSE(deleteFile(path("t.txt")));
        TextReader second(path("t.txt"));  // reading is shared
    }
    {
        TextWriter writer(path("t.txt"), TextWriter::Mode::Append);
        EXPECT_THROW(TextReader(path("t.txt")), qv::EInOutError);
        EXPECT_THROW(readAllLines(path("t.txt")), qv::EInOutError);
        EXPECT_THROW(replaceFile(path("t.txt"), {"x"}), qv::EInOutError);
        // The line is written after the three refused attempts, so the content check below also
        // shows that they left the writer's file in place.
        writer.writeLine("2");
    }
    EXPECT_EQ(bytes(path("t.txt")), "1\r\n2\r\n");
    EXPECT_TRUE(deleteFile(path("t.txt")));
    EXPECT_FALSE(deleteFile(path("t.txt")));
}

// The caller tells the brewer of an overwrite only when the old file really gave way.
TEST_F(Files, AReplaceTellsWhetherItTookTheOldFilesPlace) {
    EXPECT_EQ(replaceFile(path("r.txt"), {"1"}), Replaced::NewFile);
    EXPECT_EQ(replaceFile(path("r.txt"), {"2"}), Replaced::OldFile);
    EXPECT_EQ(replaceFile(dir_.string() + "\\R.TXT", {"3"}), Replaced::OldFile);
    {
        TextReader otherProgram(path("r.txt"));
        EXPECT_THROW(replaceFile(path("r.txt"), {"4"}), qv::EInOutError);
    }
    EXPECT_EQ(bytes(path("r.txt")), "3\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(Files, FailedReplaceKeepsTheOldContent) {
    put(path("s.txt"), "old\r\n");
    // A folder already has the name that the replacement file would get, so creating that file
    // fails even for root.
    fs::create_directories(dir_ / "s.txt.new");  // the new content cannot be written beside it
    EXPECT_THROW(replaceFile(path("s.txt"), {"new"}), qv::EInOutError);
    EXPECT_EQ(bytes(path("s.txt")), "old\r\n");
}

TEST_F(Files, MissingFolderFailsToWrite) {
    EXPECT_THROW(writeAllLines(path("nope/x.txt"), {"a"}), qv::EInOutError);
    EXPECT_THROW(replaceFile(path("nope/x.txt"), {"a"}), qv::EInOutError);
    EXPECT_THROW(TextReader(path("missing.txt")), qv::EInOutError);
}

// Runs `check` as an ordinary user: directly when the program is one, in a child that gave up
// root otherwise (root may write anything). Returns the check's failures, or -1 when the
// machine does not allow it.
int asOrdinaryUser(const fs::path& dir, const std::function<int()>& check) {
    if (::geteuid() != 0) return check();
    constexpr uid_t kNobody = 65534;
    // The tree is handed over while the process is still root. The child cannot do it later, and
    // only the owner may change the permissions that the check sets.
    if (::chown(dir.c_str(), kNobody, kNobody) != 0) return -1;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. The child leaves through _exit so that it does not run the parent's exit handlers
        // or flush its copied buffers a second time.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status carries only 8 bits and 255 is taken here for "could not give up root", so a
    // check has to return 0 to 254.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

TEST_F(Files, AReplaceKeepsTheFilesProtection) {
    struct Case {
        const char* name;
        fs::perms file;
        fs::perms folder;
        bool replaced;
    };
    using P = fs::perms;
    const P rw = P::owner_read | P::owner_write;
    const P r = P::owner_read;
    const P rwx = P::owner_all;
    const P rx = P::owner_read | P::owner_exec;
    const Case cases[] = {
        {"writable file in a writable folder", rw | P::group_read, rwx, true},
        {"read-only file in a writable folder", r, rwx, false},
        {"writable file in a read-only folder", rw, rx, true},
        {"read-only file in a read-only folder", r, rx, false},
        {"write-only file", P::owner_write, rwx, true},
        {"file without any access", P::none, rwx, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "Setup";
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string file = (folder / "setup.txt").string();
        put(file, "old\r\n");
        const int failures = asOrdinaryUser(dir_, [&] {
            int failed = 0;
            fs::permissions(file, c.file);
            fs::permissions(folder, c.folder);
            bool threw = false;
            try {
                if (replaceFile(file, {"new"}) != Replaced::OldFile) failed |= 1;
            } catch (const qv::EInOutError&) {
                threw = true;
            }
            if (threw == c.replaced) failed |= 1;
            const fs::perms kept = fs::status(file).permissions();
            fs::permissions(file, kept | P::owner_read);  // to look inside
            if (bytes(file) != (c.replaced ? "new\r\n" : "old\r\n")) failed |= 2;
            if (kept != c.file) failed |= 4;
            if (fs::exists(file + ".new")) failed |= 8;
            fs::permissions(folder, rwx);
            return failed;
        });
        if (failures < 0) GTEST_SKIP() << "no ordinary user to test as";
        EXPECT_EQ(failures, 0) << "1 outcome, 2 content, 4 permissions, 8 leftover";
    }
}

}  // namespace

TEST_F(Files, AWriterSharedForReadingLetsReadersInAndNoOtherWriter) {
    TextWriter log(path("log.log"), TextWriter::Mode::Rewrite, TextWriter::Share::Read);
    log.writeLine("15.12.2026;10:15:20;1;1;0;0;63.5;65;");
    EXPECT_EQ(bytes(path("log.log")), "");  // buffered until flushed
    log.flush();
    EXPECT_EQ(readAllLines(path("log.log")),
              (std::vector<std::string>{"15.12.2026;10:15:20;1;1;0;0;63.5;65;"}));
    // Sharing covers readers only: a second writer and a delete are still refused.
    EXPECT_THROW(TextWriter(path("log.log"), TextWriter::Mode::Append), qv::EInOutError);
    EXPECT_FALSE(deleteFile(path("log.log")));
    // a copy while it is open holds every line flushed so far
    log.writeLine("Rührwerk;");
    log.flush();
    EXPECT_TRUE(copyFile(path("log.log"), path("copy.log"), true));
    EXPECT_EQ(bytes(path("copy.log")), "15.12.2026;10:15:20;1;1;0;0;63.5;65;\r\nR\xfchrwerk;\r\n");
    EXPECT_EQ(readAllBytes(path("copy.log")), bytes(path("log.log")));
    // an existing target is not overwritten; a missing source copies nothing
    log.writeLine("more");
    log.flush();
    EXPECT_FALSE(copyFile(path("log.log"), path("copy.log"), true));
    // The old copy is 38 + 11 = 49 bytes, both line breaks included. With "more" it would have
    // been 55.
    EXPECT_EQ(bytes(path("copy.log")).size(), 49u);
    // With false as the last argument an existing target is overwritten.
    EXPECT_TRUE(copyFile(path("log.log"), path("copy.log"), false));
    EXPECT_EQ(bytes(path("copy.log")), bytes(path("log.log")));
    EXPECT_FALSE(copyFile(path("none.log"), path("none-copy.log"), true));
    EXPECT_FALSE(fileExists(path("none-copy.log")));
    // close() ends the hold although the object is still in scope; without it the delete would be
    // refused as before.
    log.close();
    EXPECT_TRUE(deleteFile(path("log.log")));
}

namespace {

// A process-log line whose time tells it from the others.
std::string logLine(int n) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", 10 + n / 3600, n / 60 % 60, n % 60);
    return std::string("21.12.2026;") + time + ";1;0;0;0;21;80;";
}

std::string onDisk(std::initializer_list<int> lines) {
    std::string out;
    for (const int n : lines) out += logLine(n) + "\r\n";
    return out;
}

}  // namespace

// A full disk in the middle of a line: the line is cut back off, the lines before it stay, and
// once there is room again the next line starts on a line boundary.
TEST_F(Files, AWriterLeavesOnlyWholeLinesWhenAWriteFailsPartWay) {
    const std::size_t line = logLine(0).size() + 2;
    struct Case {
        const char* name;
        std::size_t room;  // bytes the disk takes beyond the two lines on it
        int buffered;      // lines written before the flush that meets the full disk
        std::string file;  // after one more line once there is room again
    };
    const Case cases[] = {
        {"full at a line boundary", 0, 1, onDisk({1, 2, 9})},
        {"full inside the line", 10, 1, onDisk({1, 2, 9})},
        {"full between CR and LF", line - 1, 1, onDisk({1, 2, 9})},
        {"room for the line", line, 1, onDisk({1, 2, 3, 9})},
        {"full inside the second of three buffered lines", line + 7, 3, onDisk({1, 2, 3, 9})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("log.log");
        qv::testing::FileSizeLimit disk;
        TextWriter log(file, TextWriter::Mode::Rewrite, TextWriter::Share::Read);
        log.writeLine(logLine(1));
        log.writeLine(logLine(2));
        log.flush();
        disk.set(2 * line + c.room);
        for (int n = 3; n < 3 + c.buffered; ++n) log.writeLine(logLine(n));
        const bool fits = c.room >= static_cast<std::size_t>(c.buffered) * line;
        if (fits)
            log.flush();
        else
            EXPECT_THROW(log.flush(), qv::EInOutError);
        // Only whole lines on the disk; those that did not reach it whole are gone, not waiting
        // to be written again.
        EXPECT_EQ(bytes(file), c.file.substr(0, c.file.size() - line));
        disk.lift();
        log.writeLine(logLine(9));
        log.close();
        EXPECT_EQ(bytes(file), c.file);
    }
}

// An append to the temperature file lands whole or not at all: a reading torn after its first
// digit would be read as a reading of its own.
TEST_F(Files, AnAppendThatFailsPartWayLeavesNothingOfItself) {
    const std::string file = path("log.txt");
    put(file, "01-01-2000 00:00:00;21.0\r\n");
    qv::testing::FileSizeLimit disk;
    disk.set(26 + 22);
    {
        SharedFile append(file, SharedFile::Mode::Append);
        EXPECT_THROW(append.write("21.12.2026 10:09:30;78.5\r\n"), qv::EInOutError);
    }
    EXPECT_EQ(bytes(file), "01-01-2000 00:00:00;21.0\r\n");
    disk.lift();
    SharedFile append(file, SharedFile::Mode::Append);
    append.write("21.12.2026 10:09:31;78.6\r\n");
    append.close();
    EXPECT_EQ(bytes(file), "01-01-2000 00:00:00;21.0\r\n21.12.2026 10:09:31;78.6\r\n");
}

namespace {

// Runs `check` in a child process on a tmpfs of `size` bytes mounted at `folder` in a mount
// namespace of its own, so the host sees nothing of it. The child's exit code, or -1 when this
// machine cannot give it one (no namespaces for this user).
int onATinyFilesystem(const fs::path& folder, const char* size, const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const bool own =
            ::unshare(CLONE_NEWNS) == 0 || (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && [] {
                // Root within the new user namespace may mount.
                const auto put = [](const char* file, const std::string& text) {
                    std::ofstream(file) << text;
                };
                const std::string uid = std::to_string(::geteuid());
                const std::string gid = std::to_string(::getegid());
                put("/proc/self/setgroups", "deny");
                put("/proc/self/uid_map", "0 " + uid + " 1");
                put("/proc/self/gid_map", "0 " + gid + " 1");
                return true;
            }());
        if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) !=
                0)
            ::_exit(255);
        try {
            ::_exit(check());
        } catch (...) {
            ::_exit(254);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

// A log on a filesystem that runs full, written line by line as a brew writes it, then given
// room again: it holds only whole lines, each of them once.
TEST_F(Files, ALogOnAFullFilesystemHoldsOnlyWholeLines) {
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    const std::string copy = path("log.log");
    const std::string log = (disk / "log.log").string();
    const std::string filler = (disk / "filler").string();
    const int failed = onATinyFilesystem(disk, "16k", [&] {
        TextWriter writer(log, TextWriter::Mode::Rewrite, TextWriter::Share::Read);
        writer.writeLine(logLine(0));
        writer.flush();
        {
            // Everything else the disk holds: the log can only grow into its own last block.
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(512, 'x');
            while (fill.write(block.data(), block.size()) && fill.flush()) {
            }
        }
        int failures = 0;
        for (int n = 1; n <= 400; ++n) {
            if (failures == 3) fs::remove(filler);  // room again
            try {
                writer.writeLine(logLine(n));
                writer.flush();
            } catch (const qv::EInOutError&) {
                ++failures;
            }
        }
        writer.close();
        put(copy, bytes(log));
        return failures == 3 ? 0 : 1;
    });
    if (failed < 0) GTEST_SKIP() << "no tmpfs of our own on this machine";
    EXPECT_EQ(failed, 0) << "the disk did not run full exactly three times";
    const std::string content = bytes(copy);
    ASSERT_FALSE(content.empty());
    EXPECT_TRUE(content.ends_with("\r\n"));
    // Every line whole, in order, each once; three lines are missing where the disk was full.
    const std::vector<std::string> lines = splitLines(content);
    EXPECT_EQ(lines.size(), 401u - 3u);
    int previous = -1;
    int gaps = 0;
    for (const std::string& l : lines) {
        int n = previous + 1;
        while (n <= 400 && logLine(n) != l) ++n;
        ASSERT_LE(n, 400) << "not a whole line of its own: " << l;
        gaps += n - previous - 1;
        previous = n;
    }
    EXPECT_EQ(gaps, 3);
}
