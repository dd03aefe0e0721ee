/*
 * Plays every story and WH lesson in a lesson folder from its first exercise to its end. Each
 * lesson is played with both hands and three memory settings through MemoryStoryWhHarness.
 * bundledLessons turns the folder's .txt files into lessons: "level" stems become module 3 and
 * "wh" or "vesk" become module 15. playToTheEnd answers each exercise wrongly once and then
 * rightly. After each step it checks the cover caption, the story box or WH hint, and the final
 * exercise count and tallies.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/MemoryStoryWhHarness.h"

namespace tutor {
namespace {

using testing::MemoryStoryWhHarness;
namespace fs = std::filesystem;

// The story and WH lessons to play: those of TUTOR_LESSON_DIR (a built lesson folder), or the
// copies among the fixtures.
struct BundledLesson {
    std::string folder;
    std::string stem;
    int module;
};

std::vector<BundledLesson> bundledLessons()
{
    const char* env = std::getenv("TUTOR_LESSON_DIR");
    // An empty TUTOR_LESSON_DIR counts as unset, so the fixture copies are used.
    const std::string folder = env && *env ? std::string(env) : std::string(TUTOR_TEST_FIXTURES) + "/memory";
    std::vector<BundledLesson> lessons;
    // The order of the directory entries is unspecified, so lessons may be played in any order.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".txt")
            continue;
        // rfind from position 0 only tests the prefix: "level2" is a story lesson, "mylevel" is
        // not.
        if (stem.rfind("level", 0) == 0)
            lessons.push_back({folder + "/", stem, 3});
        else if (stem == "wh" || stem == "vesk")
            lessons.push_back({folder + "/", stem, 15});
    }
    return lessons;
}

enum class Hand { Mouse, Keyboard };

// Answers every exercise wrongly once, then rightly, by mouse or by keyboard, and checks the
// help each wrong answer brings.
void playToTheEnd(const BundledLesson& l, Hand hand, int memorySeconds)
{
    // This label goes into every assertion, so a failure names its run, e.g. "wh keyboard 5".
    const std::string what = l.stem + (hand == Hand::Mouse ? " mouse " : " keyboard ") + std::to_string(memorySeconds);
    MemoryStoryWhHarness h(l.module, "", true);
    h.app.gDataDir = l.folder;
    h.lesson.DataDir = l.folder;
    h.lesson.FileStem = l.stem;
    // A positive time clears the prompt by its timer and zero clears it by Enter. A negative time
    // has no memory step, so the cover caption is checked only for times of zero or more.
    h.options.timeToDisplayPrompt = static_cast<std::int16_t>(memorySeconds);
    h.options.gWhTypes = {0, 1, 1, 1, 1, 1, 1};
    LessonSession& s = h.start();
    // An empty lesson would end at once and the loop would prove nothing.
    ASSERT_GT(s.snapshot().lines.Count, 0) << what;
    int exercises = 0;
    while (!s.snapshot().ended) {
        // The cap turns an exercise that never advances into a failure instead of a hang.
        ASSERT_LT(++exercises, 500) << what;
        if (memorySeconds > 0)
            ASSERT_TRUE(h.fire(EngineTimer::ClearThePrompt)) << what;
        else if (memorySeconds == 0)
            h.key(EngineKey::Enter);
        if (memorySeconds >= 0) {
            ASSERT_EQ(h.view.cover.caption, "Finish the exercise from memory") << what;
        }
        if (l.module == 3) {
            ASSERT_FALSE(h.view.storyBox.text.empty()) << what;
            // Two Right presses must leave a word highlighted in the story box.
            if (hand == Hand::Keyboard) {
                h.key(EngineKey::Right);
                h.key(EngineKey::Right);
                ASSERT_GT(h.view.storyBox.length, 0) << what;
            }
        }
        const int current = s.snapshot().exercise;
        // An ASSERT inside the lambda returns only from the lambda, so the run goes on after a
        // failure but the test is marked failed.
        auto pick = [&](const std::string& text) {
            if (hand == Hand::Mouse) {
                h.choose(text);
                return;
            }
            const int target = h.view.labelOf(text);
            ASSERT_GE(target, 0) << what << ": " << text;
            // The first Space shows the highlight on the first choice; each further one moves it.
            for (int i = 0; i < 5 && (i == 0 || s.snapshot().selected != target); ++i)
                h.key(EngineKey::Space);
            ASSERT_EQ(s.snapshot().selected, target) << what;
            h.key(EngineKey::Enter);
        };
        // A wrong answer must keep the session on the same exercise.
        pick(h.wrongChoice());
        ASSERT_EQ(s.snapshot().exercise, current) << what;
        // In a story, a wrong answer highlights the exercise's passage in the story box, when the
        // line names one.
        if (l.module == 3 && !s.snapshot().texts.field10Text.empty()) {
            EXPECT_EQ(h.view.storyBox.selected(), s.snapshot().texts.field10Text) << what << " exercise " << current;
        }
        if (l.module == 15) {
            // In a WH lesson the first wrong answer brings exactly one hint line.
            ASSERT_EQ(h.view.whHint.lines.size(), 1u) << what;
            EXPECT_FALSE(s.snapshot().texts.cue.empty() || s.snapshot().texts.cue == "?") << what;
            EXPECT_NE(s.snapshot().texts.answer, "") << what;
        }
        pick(s.snapshot().texts.answer);
        ASSERT_TRUE(s.snapshot().ended || s.snapshot().exercise == current + 1) << what << " exercise " << current;
    }
    // Each exercise is right at its second try, so all of them land in slot 2 and their count
    // equals the lesson's lines.
    EXPECT_EQ(exercises, s.snapshot().lines.Count) << what;
    EXPECT_EQ(s.snapshot().tallies.CorrectAfterTries[2], exercises) << what;
}

// Each lesson is played six times: 2 hands × 3 memory times.
TEST(BundledLessons, story_and_wh_lessons_play_to_the_end_by_mouse_and_keyboard)
{
    const auto lessons = bundledLessons();
    ASSERT_FALSE(lessons.empty());
    for (const auto& l : lessons)
        for (const Hand hand : {Hand::Mouse, Hand::Keyboard})
            for (const int seconds : {-1, 0, 5})
                playToTheEnd(l, hand, seconds);
}

} // namespace
} // namespace tutor
