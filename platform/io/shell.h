#pragma once

// Starting a file the way a double-click would: the controller uses it to run the brewer's
// own scripts on events (e.g. a "mash done" notification).

#include <memory>
#include <string>

namespace qv::io {

// Results, numbered as the Windows shell numbers them: above 32 means started.
inline constexpr int kShellStarted = 42;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellNoAssociation = 31;

// How the started program's window shows, numbered as the shell's show codes.
enum class ShowCommand { Hide = 0, Normal = 1, Minimized = 6 };

struct ShellStart {
    std::string directory;  // the program's working folder; empty: ours
    ShowCommand show = ShowCommand::Hide;
};

class Shell {
public:
    virtual ~Shell() = default;
    // > 32 success; <= 32 failure (2 = file not found, 3 = working folder not found,
    // 5 = access denied, 31 = no association).
    virtual int ShellExecuteOpen(const std::string& path, const ShellStart& how) = 0;
    int ShellExecuteOpen(const std::string& path) { return ShellExecuteOpen(path, ShellStart{}); }
};

// Starts the file without waiting for it, with no parameters, in the working folder asked
// for (ours when none), detached (own session, stdin/stdout/stderr on /dev/null, not our
// child: no zombies). A script has no window here, so the show command changes nothing.
// '\' in the paths is taken as '/', since callers build Windows-style paths; a relative
// file path is taken from our working folder, not the program's.
// How a file is run:
//   - .bat, .cmd, .sh (any case): through /bin/sh;
//   - any other file with execute permission: directly (text without "#!" through /bin/sh);
//   - a text file without execute permission: through /bin/sh;
//   - anything else: kShellNoAssociation.
// A folder or an unreadable file gives kShellAccessDenied.
std::unique_ptr<Shell> makePosixShell();

}  // namespace qv::io
