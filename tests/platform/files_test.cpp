#include "platform/io/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/errors.h"
#include "tests/platform/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace qv::io;

namespace {

class TempDir : public qv::test::TempFolderTest {};

using Files = TempDir;

TEST_F(Files, WritesCodePageWithCrLfAndReadsItBack) {
    writeAllLines(path("a.txt"), {"Rührwerk", "78.0 °C"});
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
    EXPECT_THROW(writeAllLines(path("d.txt"), {"y"}), qv::EInOutError);
    EXPECT_EQ(bytes(path("d.txt")), "longer than nothing\r\n");
}

TEST_F(Files, LineEndsOfAllKinds) {
    put(path("b.txt"), "a\r\nb\rc\nd");
    EXPECT_EQ(readAllLines(path("b.txt")), (std::vector<std::string>{"a", "b", "c", "d"}));
    TextReader r(path("b.txt"));
    std::vector<std::string> lines;
    std::string l;
    while (r.readLine(l)) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    // Two line breaks at the end: the last line is empty.
    put(path("c.txt"), "x\r\n\r\n");
    EXPECT_EQ(readAllLines(path("c.txt")), (std::vector<std::string>{"x", ""}));
    put(path("d.txt"), "");
    EXPECT_TRUE(readAllLines(path("d.txt")).empty());
}

TEST_F(Files, BackslashesAndLetterCaseNameTheSameFile) {
    fs::create_directories(dir_ / "Setup");
    put(path("Setup/Setup.txt"), "x\r\n");
    EXPECT_TRUE(fileExists(dir_.string() + "\\setup\\setup.txt"));
    replaceFile(dir_.string() + "\\Setup\\setup.txt", {"y"});
    EXPECT_EQ(bytes(path("Setup/Setup.txt")), "y\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "Setup" / "setup.txt.new"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Setup"), fs::directory_iterator{}), 1);
}

TEST_F(Files, ReadersAndWritersExcludeEachOther) {
    put(path("t.txt"), "1\r\n");
    {
        TextReader reader(path("t.txt"));
        EXPECT_THROW(TextWriter(path("t.txt"), TextWriter::Mode::Append), qv::EInOutError);
        EXPECT_FALSE(deleteFile(path("t.txt")));
        TextReader second(path("t.txt"));  // reading is shared
    }
    {
        TextWriter writer(path("t.txt"), TextWriter::Mode::Append);
        EXPECT_THROW(TextReader(path("t.txt")), qv::EInOutError);
        EXPECT_THROW(readAllLines(path("t.txt")), qv::EInOutError);
        EXPECT_THROW(replaceFile(path("t.txt"), {"x"}), qv::EInOutError);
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
    if (::chown(dir.c_str(), kNobody, kNobody) != 0) return -1;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (::chown(entry.path().c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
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
    EXPECT_EQ(bytes(path("copy.log")).size(), 49u);
    EXPECT_TRUE(copyFile(path("log.log"), path("copy.log"), false));
    EXPECT_EQ(bytes(path("copy.log")), bytes(path("log.log")));
    EXPECT_FALSE(copyFile(path("none.log"), path("none-copy.log"), true));
    EXPECT_FALSE(fileExists(path("none-copy.log")));
    log.close();
    EXPECT_TRUE(deleteFile(path("log.log")));
}
