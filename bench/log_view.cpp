// A 24-hour log (17,280 lines, one every five seconds) loaded into the log view's grid and
// drawn into its five charts, and the five charts shown by Qt Charts. Target: under 200 ms.
//   ./build/bench/qv_bench_log_view
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "controller/rules/log_line.h"
#include "platform/qt/widgets/chart_widget.h"
#include "platform/text/datetime.h"
#include "tests/support/brew_bench.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    // A static local, so the folder and its log are made once, on the first call, and later calls
    // only return the path.
    static const fs::path dir = [] {
        const fs::path d =
            fs::temp_directory_path() / ("qv_bench_log_" + std::to_string(::getpid()));
        qv::testing::BrewBench::prepareInstallFolder(d, fs::path(QV_INSTALL_DIR) / "Graphics",
                                                     QV_DEFAULT_SETUP);
        std::ofstream out(d / "log" / "day.log", std::ios::binary);
        const double start = *qv::text::encodeDate(2026, 12, 12);
        // 17280 lines of 5 seconds are 86400 seconds, exactly one day.
        for (int i = 0; i < 17280; ++i) {
            qv::controller::rules::LogSample s;
            s.time = qv::text::fromDateTime(start + 5.0 * i / 86400);
            s.heater = i % 7 < 3;
            s.stirrer = i % 12 < 4;
            s.pump = i > 15000;
            s.brewerCall = i % 3000 < 20;
            // Climbs from 20.0 to 79.9 over 600 lines, 50 minutes, then drops back to 20.0.
            s.actual = 20 + (i % 600) / 10.0;
            // The integer division makes steps: one degree more every 600 lines, up to 20 + 28 =
            // 48 at the end of the day.
            s.target = 20 + (i / 600) % 60;
            out << qv::controller::rules::formatLogLine(s) << "\r\n";
        }
        return d;
    }();
    return dir;
}

qv::testing::BrewBench& bench() {
    // Both benchmarks share this one form, so each loads the log itself and does not rely on the
    // other having run.
    static qv::testing::BrewBench b(folder());
    return b;
}

void LoadAndDrawADay(benchmark::State& state) {
    qv::controller::TForm1& form = bench().form();
    const std::string log = (folder() / "log" / "day.log").string();
    for (auto _ : state) {
        form.LoadLogIntoGrid(log, ';', form.StringGrid1);
        form.ViewFirstRow = 1;
        form.ViewEndRow = form.StringGrid1.rowCount() - 1;
        form.DrawLogCharts();
    }
    // Checked after the timed loop, so a load or drawing that yields another number of points is
    // reported as an error, not as a good time.
    if (form.Chart1.model().series[0].points.size() != 17278) state.SkipWithError("not drawn");
}
BENCHMARK(LoadAndDrawADay)->Unit(benchmark::kMillisecond);

void ShowADayWithQtCharts(benchmark::State& state) {
    qv::controller::TForm1& form = bench().form();
    // Loading and drawing happen before the loop, so only the widgets' work is timed.
    form.LoadLogIntoGrid((folder() / "log" / "day.log").string(), ';', form.StringGrid1);
    form.ViewFirstRow = 1;
    form.ViewEndRow = form.StringGrid1.rowCount() - 1;
    form.DrawLogCharts();
    const qv::ui::Chart* charts[] = {&form.Chart1, &form.Chart2, &form.Chart3, &form.Chart4,
                                     &form.Chart5};
    std::uint64_t revision = 0;
    for (auto _ : state) {
        for (const qv::ui::Chart* c : charts) {
            qv::qt::ChartWidget widget(nullptr);
            widget.resize(c->bounds().width, c->bounds().height);
            // The number rises with every call, 1 to 5 in the first pass, so no two models are
            // handed over under the same revision.
            widget.setModel(c->model(), ++revision);
            // grab() paints the widget into a pixmap, which forces the drawing without a visible
            // window.
            benchmark::DoNotOptimize(widget.grab());
        }
    }
}
BENCHMARK(ShowADayWithQtCharts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform while being constructed; a value already
    // set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(folder());
    return 0;
}
