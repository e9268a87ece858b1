#pragma once
// A virtual X display of its own for a test (Xvfb picks a free number), and xdotool on it:
// real clicks and keys into a real window.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace qv::testing {

class XDisplay {
public:
    XDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The read end first: it may be the very descriptor 3 that Xvfb is to write to.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb", "-displayfd",  "3",         "-screen",
                                         "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            pid_ = -1;
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~XDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool up() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    std::string env() const { return "DISPLAY=" + name_; }

    // Runs xdotool with `args` (a shell word list) on this display; its output, trimmed.
    std::string xdotool(const std::string& args) const {
        const std::string command = "DISPLAY=" + name_ + " xdotool " + args + " 2>/dev/null";
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            std::array<char, 256> buf;
            while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
            ::pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    // The first window whose title is exactly `title`; empty when there is none.
    std::string window(const std::string& title) const {
        const std::string ids = xdotool("search --name '^" + title + "$'");
        return ids.substr(0, ids.find('\n'));
    }
    // A left click at a point of the window, in its own coordinates.
    void click(const std::string& window, int x, int y) const {
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " click 1");
    }
    void key(const std::string& window, const std::string& keys) const {
        xdotool("windowfocus --sync " + window + " key " + keys);
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace qv::testing
