/*
 * Tests how FeedbackSounds picks the wav for right, wrong and try-again feedback. A run draws its
 * correct and wrong numbers once, at the first feedback asked for. Each right answer then draws
 * 1..100: 39 or less switches to correct1.wav, while 40 or more keeps the run's file. The run's
 * file falls back to correct1.wav when it is absent.
 */
#include "sound/FeedbackSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "SoundFakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// A seeded generator that draws the run's correct number as 3 and then behaves as the real one.
struct SeededRig {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    AppState app;
    std::mt19937 engine{12345};
    int firstDraws = 0;
    // The first draw, the run's correct number, is forced to 3. Later draws come from a fixed
    // seed, so the run is the same every time.
    FeedbackSounds feedback{app, messages, [this](int low, int high) {
                                if (firstDraws++ == 0)
                                    return 3; // the run's correct number
                                return std::uniform_int_distribution<int>(low, high)(engine);
                            }};
    SeededRig() { app.gDataDir = dir.path() + "/"; }
};

TEST(CorrectFeedbackWAV, plays_correct1_about_39_percent_of_the_time)
{
    SeededRig rig;
    touch(rig.dir.file("correct1.wav"));
    touch(rig.dir.file("correct3.wav"));
    constexpr int kDraws = 20000;
    int ones = 0;
    int threes = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::string path = rig.feedback.CorrectFeedbackWAV();
        ones += path == rig.app.gDataDir + "correct1.wav";
        threes += path == rig.app.gDataDir + "correct3.wav";
    }
    EXPECT_EQ(ones + threes, kDraws);
    // 39 % expected; 20000 draws give a standard deviation near 0.35 %.
    EXPECT_NEAR(ones * 100.0 / kDraws, 39.0, 1.5);
    EXPECT_EQ(rig.feedback.correctNumber(), 3);
}

TEST(CorrectFeedbackWAV, falls_back_to_correct1_when_the_run_file_is_missing)
{
    SeededRig rig;
    touch(rig.dir.file("correct1.wav"));
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(rig.feedback.CorrectFeedbackWAV(), rig.app.gDataDir + "correct1.wav");
}

TEST(FeedbackSounds, wrong_and_try_again_share_the_run_number_drawn_once)
{
    SoundRig rig;
    rig.draws = {2, 4};
    // The first call draws both run numbers, correct 2 then wrong 4, and try-again uses the wrong
    // number.
    EXPECT_EQ(rig.feedback.TryAgainFeedbackWav(), rig.data("tagain4.wav"));
    EXPECT_EQ(rig.feedback.IncorrectFeedbackWav(), rig.data("wrong4.wav"));
    // Further draws would be 1 and 1: the run's numbers must not be drawn again.
    rig.draws = {1, 1};
    EXPECT_EQ(rig.feedback.IncorrectFeedbackWav(), rig.data("wrong4.wav"));
    EXPECT_EQ(rig.feedback.correctNumber(), 2);
    EXPECT_EQ(rig.feedback.wrongNumber(), 4);
}

TEST(FeedbackSounds, the_forty_draw_keeps_the_run_number_and_thirty_nine_switches_to_one)
{
    SoundRig rig;
    touch(rig.data("correct4.wav"));
    // 4 and 1 are the run's correct and wrong numbers. 40 keeps correct4.wav, and 39 gives
    // correct1.wav even though that file was never created.
    rig.draws = {4, 1, 40, 39};
    EXPECT_EQ(rig.feedback.CorrectFeedbackWAV(), rig.data("correct4.wav"));
    EXPECT_EQ(rig.feedback.CorrectFeedbackWAV(), rig.data("correct1.wav"));
}

TEST(FeedbackSounds, draws_from_the_program_source_stay_within_their_bounds)
{
    RandomNumbers source;
    const FeedbackSounds::Random random = drawsFrom(source);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = random(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // A thousand draws reach both ends of 1..5, so the bounds are inclusive.
    EXPECT_EQ(seen.size(), 5u);
}

} // namespace
