// Saving a therapist's lesson: the 20-item lesson a screen saves on every change must be well
// under the 200 ms a click may take, enciphered or not (each save flushes two files to disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/Cipher.h"
#include "maker/MadeLesson.h"

namespace {

namespace fs = std::filesystem;

tutor::MadeLesson twentyItems(bool enciphered)
{
    tutor::MadeLesson lesson;
    lesson.title = "Grandchildren and neighbours";
    lesson.kind = tutor::MadeLessonKind::PictureMatching;
    lesson.enciphered = enciphered;
    for (int i = 0; i < 20; ++i) {
        tutor::MadeItem item;
        item.word = "Name" + std::to_string(i);
        item.picture = "photo" + std::to_string(i) + ".jpg";
        item.recording = "voice" + std::to_string(i) + ".wav";
        item.distractors = {"Other" + std::to_string(i), "Third" + std::to_string(i), "Fourth, " + std::to_string(i)};
        lesson.items.push_back(item);
    }
    return lesson;
}

void BM_SaveTwentyItemLesson(benchmark::State& state)
{
    std::string pattern = (fs::temp_directory_path() / "bench-made-lesson-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    const tutor::MadeLesson lesson = twentyItems(state.range(0) != 0);
    for (const auto& item : lesson.items) {
        std::ofstream(folder + "/" + item.picture) << "photo";
        std::ofstream(folder + "/" + item.recording) << "voice";
    }
    for (auto _ : state) {
        tutor::MakerError error;
        if (!tutor::saveMadeLesson(folder, lesson, tutor::kDefaultCipherKey, &error))
            state.SkipWithError(error.text.c_str());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveTwentyItemLesson)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
