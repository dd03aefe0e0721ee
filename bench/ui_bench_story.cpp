// The story box with the longest story a lesson may show: filling it, and one reading-cursor
// step drawn in the box (what each arrow key costs).
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/SystemMessages.h"
#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "engine/StoryReading.h"
#include "engine/StoryText.h"
#include "ui/screens/StoryTextBox.h"

namespace {

// Times the story box with a story longer than StoryText::kLimit. One benchmark fills the shown
// 800 by 400 box afresh on each iteration; the other moves the reading cursor one step per
// iteration. Each benchmark builds its own box, messages and StoryReading, with dialogs that
// answer at once, and processes events after each step so that the painting is timed too.
class NoBoxes : public tutor::MessageBoxes {
public:
    int show(const std::string&, int, const std::string&) override { return 1; }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

std::string longStory()
{
    std::string story;
    // Stops at the first size of at least kLimit + 500 bytes, so the text always runs past the
    // limit.
    while (story.size() < tutor::StoryText::kLimit + 500)
        story += "Rose walks to the shop on the corner, and buys milk.<P>";
    return story;
}

void BM_ShowLongStory(benchmark::State& state)
{
    NoBoxes boxes;
    tutor::SystemClock clock;
    tutor::SystemMessages messages(boxes, clock);
    tutor::ui::StoryTextBox box;
    box.resize(800, 400);
    box.show();
    tutor::StoryReading reading(box, messages);
    const std::string story = longStory();
    for (auto _ : state) {
        reading.StoryDisplay(story);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ShowLongStory)->Unit(benchmark::kMillisecond);

void BM_CursorStepInTheBox(benchmark::State& state)
{
    NoBoxes boxes;
    tutor::SystemClock clock;
    tutor::SystemMessages messages(boxes, clock);
    tutor::ui::StoryTextBox box;
    box.resize(800, 400);
    box.show();
    tutor::StoryReading reading(box, messages);
    reading.StoryDisplay(longStory());
    for (auto _ : state) {
        // At the story's end CursorNext returns false; the selection goes back to 0, 0 and
        // stepping continues.
        if (!reading.CursorNext())
            box.selectStoryText(0, 0);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CursorStepInTheBox)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
