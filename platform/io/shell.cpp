#include "platform/io/shell.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>
#include <vector>

namespace qv::io {
namespace {

// An owned file descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Moves a descriptor above 2 so dup2 onto stdin/stdout/stderr in the child never meets itself.
Fd aboveStdio(int fd) {
    if (fd < 0 || fd > 2) return Fd(fd);
    Fd original(fd);
    return Fd(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
}

bool hasScriptExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "bat" || extension == "cmd" || extension == "sh";
}

// Text here means: no NUL byte in the first block.
enum class Content { kText, kBinary, kUnreadable };
Content sniff(const std::string& path) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) return Content::kUnreadable;
    std::array<char, 512> block{};
    ssize_t n = 0;
    do {
        n = ::read(fd.get(), block.data(), block.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Content::kUnreadable;
    const auto end = block.begin() + n;
    return std::find(block.begin(), end, '\0') == end ? Content::kText : Content::kBinary;
}

int resultForErrno(int error) {
    switch (error) {
        case ENOENT:
            return kShellFileNotFound;
        case ENOTDIR:
            return kShellPathNotFound;
        case ENOEXEC:
            return kShellNoAssociation;
        case ENOMEM:
        case EAGAIN:
        case E2BIG:
            return kShellOutOfMemory;
        default:
            return kShellAccessDenied;
    }
}

// Runs `argv` detached. The intermediate child forks the real one and exits at once, so we
// reap it here and the grandchild is adopted by init: nothing is left for us to wait for and
// no SIGCHLD handling is needed. A close-on-exec pipe brings back the errno of a failed exec.
// `shellArgs`, if given, are tried when the file turns out not to be a binary (ENOEXEC).
int spawnDetached(const std::vector<std::string>& args, const std::vector<std::string>& shellArgs,
                  const std::string& directory) {
    const auto pointers = [](const std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (const std::string& s : strings) result.push_back(const_cast<char*>(s.c_str()));
        result.push_back(nullptr);
        return result;
    };
    // Everything the children use is made before fork: after it only async-signal-safe calls.
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> shellArgv = pointers(shellArgs);
    const bool shellFallback = !shellArgs.empty();

    const Fd devNull = aboveStdio(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!devNull.valid()) return kShellOutOfMemory;
    std::array<int, 2> pipeFds{-1, -1};
    if (::pipe2(pipeFds.data(), O_CLOEXEC) != 0) return kShellOutOfMemory;
    Fd pipeRead = aboveStdio(pipeFds[0]);
    Fd pipeWrite = aboveStdio(pipeFds[1]);
    if (!pipeRead.valid() || !pipeWrite.valid()) return kShellOutOfMemory;

    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigset_t noSignals;
    sigemptyset(&noSignals);

    const pid_t child = ::fork();
    if (child < 0) return kShellOutOfMemory;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);

        ::setsid();
        ::dup2(devNull.get(), STDIN_FILENO);
        ::dup2(devNull.get(), STDOUT_FILENO);
        ::dup2(devNull.get(), STDERR_FILENO);
        // Ignored signals and the blocked mask would survive exec; the started program
        // should begin as from a clean login.
        for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &defaultAction, nullptr);
        ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        // Our serial ports and others must not leak into it (an inherited serial descriptor
        // would keep its lock). The pipe stays usable until exec.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);

        if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
            // Told apart from a missing file: the folder, not the program, is missing.
            const int error = errno == ENOENT ? ENOTDIR : errno;
            [[maybe_unused]] const ssize_t ignored = ::write(pipeWrite.get(), &error, sizeof error);
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        int error = errno;
        if (error == ENOEXEC && shellFallback) {
            ::execv(shellArgv[0], shellArgv.data());
            error = errno;
        }
        [[maybe_unused]] const ssize_t ignored = ::write(pipeWrite.get(), &error, sizeof error);
        ::_exit(127);
    }

    pipeWrite.reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n = 0;
    do {
        n = ::read(pipeRead.get(), &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof error)) return resultForErrno(error);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return kShellOutOfMemory;
    return kShellStarted;
}

class PosixShell final : public Shell {
public:
    int ShellExecuteOpen(const std::string& windowsPath, const ShellStart& how) override {
        std::string path = windowsPath;
        std::replace(path.begin(), path.end(), '\\', '/');
        if (path.empty()) return kShellFileNotFound;
        std::string directory = how.directory;
        std::replace(directory.begin(), directory.end(), '\\', '/');
        // The program changes its folder before it starts: the file must not move with it.
        if (!directory.empty() && path.front() != '/') {
            std::array<char, 4096> cwd{};
            if (::getcwd(cwd.data(), cwd.size()) == nullptr) return kShellPathNotFound;
            path = std::string(cwd.data()) + "/" + path;
        }

        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return resultForErrno(errno);
        if (!S_ISREG(info.st_mode)) return kShellAccessDenied;
        const Content content = sniff(path);
        if (content == Content::kUnreadable) return kShellAccessDenied;

        // sh would take a leading '-' for an option.
        const std::string shellPath = path.front() == '/' ? path : "./" + path;
        const std::vector<std::string> viaShell{"/bin/sh", shellPath};
        if (hasScriptExtension(path)) return spawnDetached(viaShell, {}, directory);
        const bool executable = (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 &&
                                ::access(path.c_str(), X_OK) == 0;
        if (executable) return spawnDetached({path}, viaShell, directory);
        if (content == Content::kText) return spawnDetached(viaShell, {}, directory);
        return kShellNoAssociation;
    }
};

}  // namespace

std::unique_ptr<Shell> makePosixShell() {
    return std::make_unique<PosixShell>();
}

}  // namespace qv::io
