// Cost of the settings store's file operations: LoadOptions reads some thirty keys at start,
// SaveOptions writes as many at exit, each write an atomic, locked rewrite.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/IniFile.h"

namespace {

// Same temporary-folder pattern as the other benchmarks: mkdtemp rewrites XXXXXX and creates the
// folder.
std::string makeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tutor-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

std::string makeFile(const std::string& folder)
{
    const std::string path = folder + "/bench.ini";
    std::ofstream out(path, std::ios::binary);
    // Eight sections of 25 keys with CRLF line ends, 200 keys in all.
    for (int s = 0; s < 8; ++s) {
        out << "[Section" << s << "]\r\n";
        for (int k = 0; k < 25; ++k)
            out << "Key" << k << "=value " << k << "\r\n";
    }
    return path;
}

void BM_ReadKey(benchmark::State& state)
{
    const std::string folder = makeFolder();
    const std::string path = makeFile(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(tutor::IniFile::read(path, "section7", "key24", ""));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadKey);

void BM_WriteKey(benchmark::State& state)
{
    const std::string folder = makeFolder();
    const std::string path = makeFile(folder);
    int i = 0;
    // A new value every iteration, so each write really changes the file.
    for (auto _ : state)
        benchmark::DoNotOptimize(tutor::IniFile::write(path, "Section3", "Key10", std::to_string(i++)));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
