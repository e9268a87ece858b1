/*
 * Starts real scripts through the POSIX shell opener and checks both the result code and what the
 * script did. The scripts live in a temp folder and mostly append to out.txt there; as the opener
 * does not wait for them, the tests poll that file. Results above 32 mean started, lower ones tell
 * failures apart by cause. Further tests look at the started process itself: its folder, its
 * descriptors, its session and whether it stays behind as a zombie.
 */
#include "platform/io/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace qv::io {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so an output not yet written or a process
// already gone reads as no content.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits for the started program to leave `lines` lines in `file`; the program runs detached,
// so there is nothing else to wait on.
std::string waitForLines(const fs::path& file, std::size_t lines) {
    // A steady clock keeps the five seconds right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string content;
    while (std::chrono::steady_clock::now() < deadline) {
        content = readFile(file);
        // Counting newlines means that a last line still being written is not taken as finished.
        if (static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) >= lines) {
            break;
        }
        ::usleep(10'000);
    }
    // After a timeout this is whatever had arrived, so the caller's comparison fails and shows it.
    return content;
}

std::string toBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Our children in state Z, from /proc/<pid>/stat: "pid (comm) state ppid ...".
std::vector<std::string> zombieChildren() {
    std::vector<std::string> zombies;
    std::error_code ec;
    // With the error code, a /proc that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Process folders are the ones named by digits alone; the other entries have no process
        // state to read.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = readFile(entry.path() / "stat");
        // The name in parentheses may itself hold spaces or ")", so parsing starts after the last
        // one: "42 (a) b) Z 7" leaves " Z 7", state Z and parent 7.
        const auto close = stat.rfind(')');
        // The text is empty when a process ended between the listing and the read.
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == ::getpid() && state == 'Z') zombies.push_back(stat);
    }
    return zombies;
}

class ShellTest : public ::testing::Test {
protected:
    fs::path out() const { return dir.path() / "out.txt"; }
    // The path is quoted against spaces, but the text reaches the shell unquoted, so it has to be
    // plain words.
    std::string appendLine(const std::string& text) const {
        return "echo " + text + " >> '" + out().string() + "'\n";
    }

    test::TempDir dir;
    std::unique_ptr<Shell> shell = makePosixShell();
};

TEST_F(ShellTest, RunsAScriptThatAppendsALine) {
    const fs::path script = dir.write("append.sh", appendLine("brewed"));
    EXPECT_GT(shell->ShellExecuteOpen(script.string()), 32);
    EXPECT_EQ(waitForLines(out(), 1), "brewed\n");
}

struct StartCase {
    std::string label;
    std::string name;
    std::string header;  // put before the line the file appends
    mode_t mode;
    bool backslashes;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.label;
}

class ShellStartTest : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ShellStartTest, StartsTheFile) {
    const StartCase& c = GetParam();
    const fs::path file = dir.write(c.name, c.header + appendLine("started"), c.mode);
    const std::string path = c.backslashes ? toBackslashes(file.string()) : file.string();
    EXPECT_EQ(shell->ShellExecuteOpen(path), kShellStarted);
    EXPECT_EQ(waitForLines(out(), 1), "started\n");
}

// The modes matter: a 0644 file cannot be executed directly and has to be handed to an
// interpreter, and the kernel does not run a plain script without a shebang even when its exec bit
// is set.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShellStartTest,
    ::testing::Values(StartCase{"ShScript", "plain.sh", "", 0644, false},
                      StartCase{"BatchFile", "windows.BAT", "", 0644, false},
                      StartCase{"ExecutableCmdFile", "windows.cmd", "", 0755, false},
                      StartCase{"Backslashes", "sub folder/with backslashes.sh", "", 0644, true},
                      StartCase{"ExecutableWithShebang", "with-shebang", "#!/bin/sh\n", 0755,
                                false},
                      StartCase{"ExecutableWithoutShebang", "without-shebang", "", 0700, false},
                      StartCase{"TextWithoutExecBit", "notes", "", 0644, false},
                      StartCase{"LeadingDash", "-leading-dash.sh", "", 0644, false}),
    [](const auto& info) { return info.param.label; });

TEST_F(ShellTest, StartsDetachedInTheWorkingFolderWithoutParameters) {
    // Captured in subshells: $$ stays the script's shell, whose own descriptors we want.
    const std::string tmp = out().string() + ".tmp";
    // The report is written to a temp name and then moved. A rename within one folder is atomic,
    // so the polling test sees either no out.txt or one with its seven lines.
    const fs::path script = dir.write(
        "report.sh",
        "args=$#; folder=$(pwd); in=$(readlink /proc/$$/fd/0); o=$(readlink /proc/$$/fd/1);\n"
        "e=$(readlink /proc/$$/fd/2); session=$(cut -d' ' -f6 /proc/$$/stat)\n"
        "printf '%s\\n' \"$args\" \"$folder\" \"$in\" \"$o\" \"$e\" \"$$\" \"$session\" > '" +
            tmp + "'\nmv '" + tmp + "' '" + out().string() + "'\n");
    ASSERT_EQ(shell->ShellExecuteOpen(script.string()), kShellStarted);

    std::istringstream report(waitForLines(out(), 7));
    std::vector<std::string> lines;
    for (std::string line; std::getline(report, line);) lines.push_back(line);
    // Guards the indexing below, since a timeout leaves fewer lines.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "0") << "parameters given";
    EXPECT_EQ(lines[1], fs::current_path().string());
    EXPECT_EQ(lines[2], "/dev/null");
    EXPECT_EQ(lines[3], "/dev/null");
    EXPECT_EQ(lines[4], "/dev/null");
    EXPECT_EQ(lines[6], lines[5]) << "not in a session of its own";
}

TEST_F(ShellTest, StartsInTheFolderAskedFor) {
    const fs::path folder = dir.path() / "Digitemp";
    fs::create_directories(folder);
    const fs::path script = dir.write("Digitemp/where.bat", "pwd >> '" + out().string() + "'\n");
    // Windows-style paths with a trailing "\", as the controller builds them.
    const ShellStart how{toBackslashes(folder.string()) + "\\", ShowCommand::Minimized};
    ASSERT_EQ(shell->ShellExecuteOpen(toBackslashes(script.string()), how), kShellStarted);
    EXPECT_EQ(waitForLines(out(), 1), folder.string() + "\n");

    // A relative file is still found from our folder; a missing working folder fails.
    const fs::path relative = fs::relative(script, fs::current_path());
    // The working folder differs from ours here, yet the relative path counts from ours.
    ASSERT_EQ(shell->ShellExecuteOpen(relative.string(), how), kShellStarted);
    // The script appends, so the second run shows as a second, equal line.
    EXPECT_EQ(waitForLines(out(), 2), folder.string() + "\n" + folder.string() + "\n");
    const ShellStart missing{(dir.path() / "absent").string(), ShowCommand::Normal};
    // The script itself exists, so this code comes from the working folder alone.
    EXPECT_EQ(shell->ShellExecuteOpen(script.string(), missing), kShellPathNotFound);
}

struct FailureCase {
    std::string name;
    std::string path;  // relative to the temp folder
    int result;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellFailureTest : public ShellTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        dir.write("folder/inside.txt", "x");
        dir.write("file.txt", "x");
        // The explicit length keeps the zero bytes, at which a plain C string would end: 1 + 3 + 3
        // = 7. The literal is split because "E" is a hex digit and would otherwise be read as part
        // of \x7F.
        dir.write("binary.dat", std::string("\x7F"
                                            "ELF\0\0\1",
                                            7));
        // The file exists and is executable, but exec reports "no such file" when the interpreter
        // in its first line is missing.
        dir.write("missing-interpreter", "#!/quelvarn/no/such/interpreter\n", 0755);
    }
};

TEST_P(ShellFailureTest, ReportsFailure) {
    const FailureCase& c = GetParam();
    // An empty path is passed on as it is; joined to the temp folder it would name that folder and
    // test a different case.
    const std::string path = c.path.empty() ? "" : (dir.path() / c.path).string();
    const int result = shell->ShellExecuteOpen(path);
    EXPECT_LE(result, 32);
    EXPECT_EQ(result, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ShellFailureTest,
    ::testing::Values(FailureCase{"MissingFile", "absent.sh", kShellFileNotFound},
                      FailureCase{"MissingFolder", "absent/run.sh", kShellFileNotFound},
                      FailureCase{"FileAsFolder", "file.txt/run.sh", kShellPathNotFound},
                      FailureCase{"EmptyPath", "", kShellFileNotFound},
                      FailureCase{"Folder", "folder", kShellAccessDenied},
                      FailureCase{"BinaryWithoutExecBit", "binary.dat", kShellNoAssociation},
                      FailureCase{"MissingInterpreter", "missing-interpreter", kShellFileNotFound}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShellTest, UnreadableFileIsAccessDenied) {
    // Root passes the permission check, so mode 0000 would not make the file unreadable.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path script = dir.write("locked.sh", appendLine("never"), 0000);
    EXPECT_EQ(shell->ShellExecuteOpen(script.string()), kShellAccessDenied);
}

TEST_F(ShellTest, LeavesNoZombieChildren) {
    const fs::path script = dir.write("append.sh", appendLine("run"));
    constexpr int kRuns = 5;
    for (int i = 0; i < kRuns; ++i)
        ASSERT_EQ(shell->ShellExecuteOpen(script.string()), kShellStarted);
    // A failed start is included, as the attempt must not leave a child behind either.
    ASSERT_EQ(shell->ShellExecuteOpen((dir.path() / "absent").string()), kShellFileNotFound);
    // Waits until the five runs have written, 5 * 4 = 20 bytes, so the zombie check comes after
    // the scripts did their work. Their order does not matter because the lines are equal.
    ASSERT_EQ(waitForLines(out(), kRuns).size(), kRuns * std::string("run\n").size());
    EXPECT_TRUE(zombieChildren().empty());
}

}  // namespace
}  // namespace qv::io
