// Reading a full-size enciphered lesson: read the file, decipher it, split it into lines and
// every line into fields, as the loader and the exercise screen do.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "content/Cdv.h"
#include "content/Cipher.h"
#include "content/LessonFiles.h"

using namespace tutor;

namespace {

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
        std::ofstream(file, std::ios::binary) << "?" << hex << "\n";
        return file;
    }();
    return path;
}

void BM_ReadDecipherAndSplitLesson(benchmark::State& state)
{
    const std::string path = lessonPath();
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
        std::int16_t count = 0;
        long total = 0;
        for (int i = 1; i <= lines.Count; ++i) {
            iParseCDV(lines.line(i), count, fields);
            total += count;
        }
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

// A straightforward pipeline over the same file, as a yardstick on a busy machine: the ratio
// to it says more than the absolute figure when other work shares the cores.
void BM_StraightforwardReference(benchmark::State& state)
{
    const std::string path = lessonPath();
    const std::string key(kDefaultCipherKey);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string plain;
        plain.reserve(content.size() / 2);
        unsigned prev = 85;
        for (std::size_t i = 1, k = 1; k + 1 < content.size(); k += 2, ++i) {
            unsigned c = 0;
            std::from_chars(content.data() + k, content.data() + k + 2, c, 16);
            const unsigned o = c ^ static_cast<unsigned char>(key[(i - 1) % key.size()]) ^ prev ^ (((i + 4) / 9) % 255);
            plain += static_cast<char>(o & 0xFF);
            prev = o & 0xFF;
        }
        long total = 0;
        std::size_t pos = 0;
        std::vector<std::string> fieldsOfLine;
        while (pos < plain.size()) {
            std::size_t end = plain.find("\r\n", pos);
            if (end == std::string::npos)
                end = plain.size();
            const std::string line = plain.substr(pos, end - pos);
            pos = end + 2;
            fieldsOfLine.assign(1, std::string());
            bool quoted = false;
            for (const char ch : line) {
                if (ch == '"')
                    quoted = !quoted;
                else if (ch == ',' && !quoted)
                    fieldsOfLine.emplace_back();
                else
                    fieldsOfLine.back() += ch;
            }
            total += static_cast<long>(fieldsOfLine.size());
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StraightforwardReference)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
