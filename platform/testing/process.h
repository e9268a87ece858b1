#pragma once
// A program of ours started as a child process, killed when the object goes, and the polling
// helpers that process tests wait with.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace qv::testing {

class Process {
public:
    // `env` entries ("NAME=value") replace inherited ones of the same name; `workingDir` empty
    // keeps ours. Output goes to /dev/null.
    explicit Process(const std::filesystem::path& program, const std::vector<std::string>& env = {},
                     std::vector<std::string> args = {},
                     const std::filesystem::path& workingDir = {}) {
        const auto overridden = [&](std::string_view entry) {
            const auto name = entry.substr(0, entry.find('=') + 1);
            for (const auto& e : env)
                if (std::string_view(e).starts_with(name)) return true;
            return false;
        };
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e)
            if (!overridden(*e)) envStore.emplace_back(*e);
        for (const auto& e : env) envStore.push_back(e);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = std::filesystem::absolute(program).string();
        std::vector<char*> argv{path.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string cwd = workingDir.string();
        if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0 || ended_; }
    pid_t pid() const { return pid_; }  // -1 once it has ended
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void signal(int number) const {
        if (pid_ > 0) ::kill(pid_, number);
    }
    // Waits up to `limit` for the program to end: its exit code, 128 + the signal's number
    // when a signal ended it, none when it still runs.
    std::optional<int> exitCode(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                ended_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return code_;
            }
            if (std::chrono::steady_clock::now() >= end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended_ ? std::optional<int>(code_) : std::nullopt;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int code_ = 0;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Polls until the condition holds or the time is up; true when it held.
inline bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

}  // namespace qv::testing
