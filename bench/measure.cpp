// Runs a program for a given time in a given folder, then stops it and prints the CPU time
// and peak memory the kernel accounted to it: "<cpu ms> <peak rss KiB>".
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: qv_measure <seconds> <folder> <program>\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    if (::chdir(argv[2]) != 0) return 2;
    char* args[] = {argv[3], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[3], &actions, nullptr, args, environ) != 0) return 1;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
    std::printf("%ld %ld\n", cpuMs, usage.ru_maxrss);
    return 0;
}
