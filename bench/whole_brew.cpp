// A three-rest brew of about four hours on virtual time against the kettle model, from
// Start to the automatic stop; prints the wall time it took (target: under one second).
//   qv_bench_whole_brew [RUNS]
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/support/brew_bench.h"

namespace fs = std::filesystem;
using qv::testing::BrewBench;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // Qt's image plugins
    // At least one run is made: 0, a negative number or a text that is no number gives 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const fs::path dir = BrewBench::ramFolder() / ("qv_bench_brew_" + std::to_string(::getpid()));
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        BrewBench::prepareInstallFolder(dir);
        double virtualMinutes = 0;
        bool stopped = false;
        const auto begin = std::chrono::steady_clock::now();
        {
            // The block ends the bench before the wall time is taken, so building it and tearing
            // it down both count, while preparing the folder does not.
            BrewBench bench(dir);
            bench.recording = false;
            bench.setRests({
                {52, 30, true, 30, 60, false, "", ""},
                {63, 120, true, 30, 60, true, "Jodprobe machen", ""},
                {72, 60, true, 30, 60, false, "", ""},
            });
            // Set up before Start is pressed; the callback lets 60000 ms, one virtual minute,
            // pass.
            bench.dialogs().answer(0, [&] { bench.run(60000, {}, 60000); });
            bench.pressStart();
            // Gives up after six virtual hours; the result tells whether ProcessIdle became 1
            // before that.
            stopped = bench.run(
                6 * 3600 * 1000ull, [&] { return bench.form().ProcessIdle == 1; }, 1000);
            // Read inside the block, as the clock belongs to the bench.
            virtualMinutes = bench.clock().elapsed() / 60000.0;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        best = std::min(best, wall);
        std::printf("run %d: %s after %.1f virtual minutes, wall %.3f s\n", run + 1,
                    stopped ? "stopped by itself" : "NOT STOPPED", virtualMinutes, wall);
        // The exit status depends on the brew stopping by itself, not on meeting the time target.
        if (!stopped) return 1;
    }
    std::printf("whole brew: best wall time %.3f s (target < 1 s)\n", best);
    fs::remove_all(dir);
    return 0;
}
