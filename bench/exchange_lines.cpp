// Reading a temperature file whose last line is very long, as a faulty sensor program can
// leave it: the cost must grow with the line's length, not with its square. Prints the time
// per read for lines of 1 KB to 8 MB through the exchange reader and the general line reader.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exchange/exchange_files.h"
#include "platform/io/files.h"

namespace {

std::string fileWithALineOf(std::int64_t bytes) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("qv_bench_line_" + std::to_string(::getpid()) + "_" + std::to_string(bytes));
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        out << "01-01-2000 00:00:00;21.0\r\n"
            << std::string(static_cast<std::size_t>(bytes), '7') << "\r\n";
    }
    return path.string();
}

void ExchangeReader(benchmark::State& state) {
    const std::string path = fileWithALineOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(qv::exchange::readTemperatureFile(path));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

void TextReaderLines(benchmark::State& state) {
    const std::string path = fileWithALineOf(state.range(0));
    for (auto _ : state) {
        qv::io::TextReader reader(path);
        std::string line;
        while (reader.readLine(line)) benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove(path);
}

BENCHMARK(ExchangeReader)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 8 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TextReaderLines)
    ->RangeMultiplier(8)
    ->Range(1 << 10, 8 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
