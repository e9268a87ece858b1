// Runs a program for a given time in a given folder, then stops it and prints what the kernel
// accounted to it, start-up apart from the steady state:
//   "<start-up CPU ms> <steady CPU ms per s> <steady RSS KiB> <peak RSS KiB>"
// The start-up is the first `warm-up` seconds; the steady figures cover the rest.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

// CPU time of a running process, all its threads, in milliseconds: the scheduler's own
// nanosecond count where there is one, the tick-grained user and system time otherwise.
double cpuMs(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    double ns = 0;
    bool counted = false;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double run = 0;
        if (in >> run) {
            ns += run;
            counted = true;
        }
    }
    if (counted) return ns / 1e6;
    std::ifstream in(proc + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) * 1000.0 /
           static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long statusKiB(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: qv_measure <seconds> <warm-up seconds> <folder> <program>\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    const int warmUp = std::atoi(argv[2]);
    if (seconds <= warmUp || ::chdir(argv[3]) != 0) return 2;
    char* args[] = {argv[4], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[4], &actions, nullptr, args, environ) != 0) return 1;
    std::this_thread::sleep_for(std::chrono::seconds(warmUp));
    const double atWarm = cpuMs(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds - warmUp));
    const double atEnd = cpuMs(pid);
    const long rss = statusKiB(pid, "VmRSS");
    const long peak = statusKiB(pid, "VmHWM");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::printf("%.0f %.3f %ld %ld\n", atWarm,
                static_cast<double>(atEnd - atWarm) / (seconds - warmUp), rss, peak);
    return 0;
}
