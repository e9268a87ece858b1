// Brews the install folder's sample log: the real controller logic on virtual time against
// the kettle model, with logging on, from Start to the automatic stop. The brewer answers
// the brewer call after two minutes and runs the pump by hand for the last rest.
//   qv_sample_log <Graphics folder> <setup file> <output log file>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <iostream>

#include "tests/support/brew_bench.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: qv_sample_log <Graphics folder> <setup file> <output log file>\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);  // picture decoding
    const fs::path work =
        fs::temp_directory_path() / ("qv_sample_log_" + std::to_string(::getpid()));
    qv::testing::BrewBench::prepareInstallFolder(work, argv[1], argv[2]);
    int status = 1;
    {
        qv::testing::BrewBench bench(work, {}, {2026, 12, 12, 9, 30, 0, 0});
        bench.recording = false;
        qv::controller::TForm1& form = bench.form();
        bench.setRests({
            {52, 10, true, 20, 40, false, "", "Einmaischen"},
            {63, 35, true, 20, 40, false, "", "Maltoserast"},
            {72, 25, true, 20, 40, true, "Jodprobe machen!", "Verzuckerung"},
            {78, 5, false, 0, 0, false, "", "Abmaischen"},
        });
        // The brewer call waits two minutes for the brewer; the stop message is read at once.
        bench.dialogs().answer(0, [&] { bench.run(120000, {}, 1000); });
        form.CheckBox32.setChecked(true);
        bench.clock().advance(5000);
        bench.pressStart();
        bool pumpOn = false;
        const bool stopped = bench.run(
            4 * 3600 * 1000,
            [&] {
                if (!pumpOn && form.CurrentRest == 4) {
                    form.Button10Click();
                    pumpOn = true;
                }
                return form.ProcessIdle == 1;
            },
            1000);
        if (pumpOn) form.Button10Click();
        const std::string log = form.LogFileName;
        const fs::path produced = work / "log" / log.substr(log.find_last_of('\\') + 1);
        if (stopped && fs::exists(produced)) {
            fs::copy_file(produced, argv[3], fs::copy_options::overwrite_existing);
            std::cout << "wrote " << argv[3] << " (" << fs::file_size(argv[3]) << " bytes)\n";
            status = 0;
        } else {
            std::cerr << "the brew did not come to its stop\n";
        }
    }
    fs::remove_all(work);
    return status;
}
