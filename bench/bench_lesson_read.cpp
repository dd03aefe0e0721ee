// Reading a full-size enciphered lesson: read the file, decipher it, split it into lines and
// every line into fields, as the loader and the exercise screen do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "content/Cdv.h"
#include "content/Cipher.h"
#include "content/LessonFiles.h"

using namespace tutor;

namespace {

// Answers every box with vbOK, so errors shown while reading do not block the benchmark.
class SilentBoxes : public MessageBoxes {
public:
    int show(const std::string&, int, const std::string&) override { return vbOK; }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

// 1,000 lines, 32,499 plain bytes: "?" + 64,998 hex digits + a final line feed = 65,000 bytes.
std::string lessonPath()
{
    static const std::string path = [] {
        std::string plain;
        for (int i = 0; i < 1000; ++i) {
            std::string line = "w" + std::to_string(i) + ",\"a,b\",c,d,e,";
            line.resize(i < 499 ? 31 : 30, 'z');
            plain += line + "\r\n";
        }
        std::string hex;
        cipher(plain, hex);
        const std::string file = (std::filesystem::temp_directory_path() / "bench_lesson_read.txt").string();
        // The file is written once per process, on first call, and later calls reuse its path.
        std::ofstream(file, std::ios::binary) << "?" << hex << "\n";
        return file;
    }();
    return path;
}

void BM_ReadDecipherAndSplitLesson(benchmark::State& state)
{
    const std::string path = lessonPath();
    // Checks that the generated file still has the size worked out above before any timing.
    if (std::filesystem::file_size(path) != 65000) {
        state.SkipWithError("lesson is not 65,000 bytes");
        return;
    }
    SilentBoxes boxes;
    SystemClock clock;
    SystemMessages messages(boxes, clock);
    LessonLines lines;
    CDVFields fields;
    for (auto _ : state) {
        CipheredFileGet(messages, path, lines);
        // Count and total start from zero each iteration, so the check below sees one full read.
        std::int16_t count = 0;
        long total = 0;
        // Lines are numbered from 1 to Count.
        for (int i = 1; i <= lines.Count; ++i) {
            iParseCDV(lines.line(i), count, fields);
            total += count;
        }
        // Every line splits into six fields: the word, the quoted "a,b" kept whole, c, d, e and
        // the z padding. So 1,000 lines give 6,000.
        if (lines.Count != 1000 || total != 6000) {
            state.SkipWithError("lesson read wrongly");
            return;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadDecipherAndSplitLesson)->Unit(benchmark::kMicrosecond);

void BM_ReadAndDecipherOnly(benchmark::State& state)
{
    const std::string path = lessonPath();
    SilentBoxes boxes;
    SystemClock clock;
    SystemMessages messages(boxes, clock);
    LessonLines lines;
    for (auto _ : state) {
        CipheredFileGet(messages, path, lines);
        benchmark::DoNotOptimize(lines.Count);
    }
}
BENCHMARK(BM_ReadAndDecipherOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
