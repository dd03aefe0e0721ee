// The story pieces on the longest story a lesson may show: preparing it, and the reading
// cursor's steps (each key press is one step).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/StoryCursor.h"
#include "engine/StoryText.h"

namespace {

std::string longStory()
{
    std::string story;
    const char* const sentence = "Rose walks to the shop on the corner, and buys milk.<P>";
    while (story.size() < tutor::StoryText::kLimit + 500)
        story += sentence;
    return story;
}

void BM_PrepareLongStory(benchmark::State& state)
{
    const std::string story = longStory();
    for (auto _ : state)
        benchmark::DoNotOptimize(tutor::StoryText::prepare(story, false));
}
BENCHMARK(BM_PrepareLongStory);

// One cursor step, averaged over walking the whole story.
void BM_CursorStepAcrossLongStory(benchmark::State& state)
{
    const tutor::StoryCursor cursor(tutor::StoryText::prepare(longStory(), false).walked);
    tutor::StorySelection at{0, 0};
    std::int64_t steps = 0;
    for (auto _ : state) {
        auto next = cursor.CursorNext(at);
        at = next ? *next : tutor::StorySelection{0, 0};
        benchmark::DoNotOptimize(at);
        ++steps;
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_CursorStepAcrossLongStory);

void BM_CursorBackNearTheEnd(benchmark::State& state)
{
    const tutor::StoryCursor cursor(tutor::StoryText::prepare(longStory(), false).walked);
    const tutor::StorySelection at{cursor.length() - 30, 5};
    for (auto _ : state)
        benchmark::DoNotOptimize(cursor.CursorBack(at));
}
BENCHMARK(BM_CursorBackNearTheEnd);

} // namespace

BENCHMARK_MAIN();
