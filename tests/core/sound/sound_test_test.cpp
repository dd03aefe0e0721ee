/*
 * Checks the first-run sound test, the retest window's questions and the messages of SoundTools,
 * all driven by scripted message-box answers. TestRig builds SoundTest on the SoundRig app,
 * playback and boxes, a fake setting, and SoundTools over a fake launcher. The retest callback it
 * passes only counts how often a retest window would open. Tests call run or retest, then read
 * back the boxes shown, the journal of sounds, what was stored and that count. In every case here
 * SOUNDCARD2 is stored only after the user says the test sound was heard, and NONE only after
 * choosing to go on without sound.
 */
#include "sound/SoundTest.h"

#include <gtest/gtest.h>

#include <functional>

#include "SoundFakes.h"
#include "sound/SoundTools.h"
#include "sound/WavPlayer.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct TestRig : SoundRig {
    FakeSoundTypeSetting setting;
    FakeToolLauncher launcher;
    SoundTools tools{launcher, boxes, messages};
    int retestWindows = 0;
    // The callback stands in for opening the retest window; counting calls shows whether it would
    // have opened.
    SoundTest test{app, playback, setting, boxes, tools, [this] { ++retestWindows; }};
};

TEST(SoundTest, yes_stores_soundcard2_and_opens_nothing_more)
{
    TestRig rig;
    touch(rig.data("soundok.wav"));
    rig.boxes.answers = {vbYes};
    // Yes to the one question stores SOUNDCARD2, and the retest callback is never called.
    rig.test.run();
    EXPECT_EQ(rig.journal, std::vector<std::string>{"async " + rig.data("soundok.wav")});
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].text, "Did you hear the voice telling you to click the YES button?");
    EXPECT_EQ(rig.boxes.shown[0].title, "Testing Sound");
    EXPECT_EQ(rig.boxes.shown[0].style, vbYesNo | vbQuestion);
    EXPECT_EQ(rig.app.soundType, "SOUNDCARD2");
    EXPECT_EQ(rig.setting.stored, "SOUNDCARD2");
    EXPECT_EQ(rig.retestWindows, 0);
}

TEST(SoundTest, no_or_a_missing_test_file_opens_the_retest_window_and_stores_nothing)
{
    // A No answer and a missing soundok.wav both lead to the retest window. Without the file no
    // question is asked at all, so no box is shown.
    for (const bool filePresent : {true, false}) {
        TestRig rig;
        if (filePresent)
            touch(rig.data("soundok.wav"));
        rig.boxes.answers = {vbNo};
        rig.test.run();
        EXPECT_EQ(rig.retestWindows, 1);
        EXPECT_EQ(rig.setting.stores, 0);
        // Sound is still tried for the rest of the run, so the test does not come back at the
        // next lesson start (it only runs while no sound type is set).
        EXPECT_EQ(rig.app.soundType, "SOUNDCARD2");
        EXPECT_EQ(rig.boxes.shown.size(), filePresent ? 1u : 0u);
    }
}

TEST(SoundTest, continuing_without_sound_is_remembered_until_a_test_is_heard)
{
    TestRig rig;
    touch(rig.data("soundok.wav"));
    rig.boxes.answers = {vbNo};
    // withChoice's retest callback calls continueWithoutSound on the rig's own test, as a user
    // would from the retest window. Both SoundTest objects share the rig's app and setting, so the
    // NONE stored here is what the later run replaces.
    SoundTest* test = &rig.test;
    SoundTest withChoice{rig.app, rig.playback, rig.setting, rig.boxes, rig.tools,
                         [test] { test->continueWithoutSound(); }};
    withChoice.run();
    EXPECT_EQ(rig.app.soundType, "NONE");
    EXPECT_EQ(rig.setting.stored, "NONE");

    // A later test from the menu that is heard brings sound back, and stores it.
    rig.boxes.answers = {vbYes};
    rig.test.run();
    EXPECT_EQ(rig.app.soundType, "SOUNDCARD2");
    EXPECT_EQ(rig.setting.stored, "SOUNDCARD2");
}

TEST(SoundTest, with_no_sound_device_it_says_so_and_offers_to_go_on_without_sound)
{
    struct Case {
        const char* failure; // "": the test sound played
        int answer;
        const char* asked;   // the title of the one box shown
        const char* stored;  // "": nothing stored
        int retestWindows;
    };
    const Case cases[] = {
        {kNoOutputDevice, vbYes, "No sound device", "NONE", 0},
        {kNoOutputDevice, vbNo, "No sound device", "", 1},
        // Another failure may still be heard on a retry: the usual question.
        {"not a readable PCM wave file", vbNo, "Testing Sound", "", 1},
        {"", vbYes, "Testing Sound", "SOUNDCARD2", 0},
    };
    for (const Case& c : cases) {
        TestRig rig;
        touch(rig.data("soundok.wav"));
        // An empty failure text means the fake plays normally; any other text makes the play fail
        // with that message.
        rig.player.failPlays = *c.failure != '\0';
        rig.player.failure = c.failure;
        rig.boxes.answers = {c.answer};
        rig.test.run();
        ASSERT_EQ(rig.boxes.shown.size(), 1u) << c.failure;
        EXPECT_EQ(rig.boxes.shown[0].title, c.asked) << c.failure;
        // Only kNoOutputDevice brings the No sound device box with Yes and No. Yes stores NONE and
        // opens nothing, No opens the retest window, and other failures fall back to the usual
        // question.
        if (std::string(c.asked) == "No sound device") {
            EXPECT_EQ(rig.boxes.shown[0].text.rfind("No sound device was found on this computer", 0), 0u);
            EXPECT_NE(rig.boxes.shown[0].text.find("Continue without sound?"), std::string::npos);
            EXPECT_EQ(rig.boxes.shown[0].style, vbYesNo | vbExclamation);
        }
        EXPECT_EQ(rig.setting.stored, c.stored) << c.failure;
        EXPECT_EQ(rig.retestWindows, c.retestWindows) << c.failure;
    }
}

TEST(SoundTest, retest_paths)
{
    struct Case {
        // Answers are used in order, one per box shown; closes is what retest returns.
        std::deque<int> answers;
        bool closes;
        bool stored;
        std::string lastTitle;
    };
    const std::vector<Case> cases = {
        {{vbYes}, true, true, "Did you hear the voice?"},
        {{vbNo, vbYes}, true, false, "Fixing Sounds Problem"},
        {{vbNo, vbNo}, false, false, "Computer has sound problems"},
    };
    // Yes to the first question closes and stores. No then Yes shows the fixing box and closes
    // without storing. Two Noes end on the sound-problems box and leave the window open.
    for (const Case& c : cases) {
        TestRig rig;
        rig.boxes.answers = c.answers;
        EXPECT_EQ(rig.test.retest(), c.closes) << c.lastTitle;
        EXPECT_EQ(rig.setting.stored, c.stored ? "SOUNDCARD2" : "") << c.lastTitle;
        EXPECT_EQ(rig.boxes.shown.back().title, c.lastTitle);
        // The test sound is played asynchronously before the first question in every path.
        EXPECT_EQ(rig.journal.front(), "async " + rig.data("soundok.wav"));
    }
}

TEST(SoundTest, fixing_box_points_to_the_support_page_and_the_second_question_is_asked_exactly)
{
    TestRig rig;
    rig.app.contactPhone = "1-800-555-0100"; // a contact line left in the settings is not offered
    rig.boxes.answers = {vbNo, vbYes};
    rig.test.retest();
    // Three boxes: the first question, the question about other programs, then the fixing box.
    ASSERT_EQ(rig.boxes.shown.size(), 3u);
    EXPECT_EQ(rig.boxes.shown[1].text,
              "Can you hear music or speech from any other programs on your computer? (please try one right now)");
    EXPECT_EQ(rig.boxes.shown[1].title, "Is sound working on your computer?");
    const std::string& fix = rig.boxes.shown[2].text;
    EXPECT_EQ(fix.rfind("Try closing this program and starting it again", 0), 0u);
    // The fixing text must end with exactly kSeeSupport.
    EXPECT_EQ(fix.substr(fix.size() - std::string(kSeeSupport).size()), kSeeSupport);
    // The contact number set above must not appear anywhere in the text.
    EXPECT_EQ(fix.find("1-800"), std::string::npos);
    EXPECT_EQ(rig.boxes.shown[2].style, vbOKOnly | vbQuestion);
}

// Every message about sound that the program cannot fix itself sends the reader to the
// help's Support page, never to a contact that does not exist or to another platform's tools.
TEST(SoundTools, every_sound_problem_message_names_the_support_page)
{
    struct Case {
        const char* title;
        std::function<void(TestRig&)> provoke;
    };
    // Each row provokes one message the program cannot resolve itself, and the last box shown must
    // be that message.
    const std::vector<Case> cases = {
        {"Fixing Sounds Problem",
         [](TestRig& r) {
             r.boxes.answers = {vbNo, vbYes};
             r.test.retest();
         }},
        {"Tips for solving sound problems", [](TestRig& r) { r.test.help(); }},
        {"Could not display Volume Control",
         [](TestRig& r) {
             r.launcher.mixerInstalled = false;
             r.test.volume();
         }},
        {"Sound Recorder Not Found",
         [](TestRig& r) {
             r.launcher.recorderOpens = false;
             r.tools.LaunchSoundRecorder_ex(r.data("wrong2.wav"));
         }},
    };
    for (const Case& c : cases) {
        TestRig rig;
        c.provoke(rig);
        ASSERT_FALSE(rig.boxes.shown.empty()) << c.title;
        const auto& box = rig.boxes.shown.back();
        EXPECT_EQ(box.title, c.title);
        EXPECT_NE(box.text.find("see the Support page of this program's help: choose Help > Help with this program "
                                "(or press F1), then click Support."),
                  std::string::npos)
            << c.title << ": " << box.text;
        // Each of these words would point the reader elsewhere than the Support page, so none may
        // appear.
        for (const char* stale : {"Tech Support", "Windows", "Control Panel", "contact"})
            EXPECT_EQ(box.text.find(stale), std::string::npos) << c.title << " still says " << stale;
    }
}

TEST(SoundTest, retest_instructions_name_the_volume_button_in_capitals)
{
    // The button label given is shown in capitals inside square brackets.
    EXPECT_EQ(SoundTest::retestMessage("Adjust Volume"),
              "Click on [ADJUST VOLUME] to set volume. Drag the slider of your speakers or headphones to increase "
              "volume.\n\nMake sure neither they nor this program are muted.");
}

TEST(SoundTools, volume_control_page_follows_the_mode_and_a_missing_mixer_is_explained)
{
    TestRig rig;
    // 'rec' opens the recording page, while an empty mode and 'play' both open playback; no box is
    // shown when the mixer is present.
    EXPECT_TRUE(rig.tools.launchVolumeControl("rec"));
    EXPECT_TRUE(rig.tools.launchVolumeControl(""));
    EXPECT_TRUE(rig.tools.launchVolumeControl("play"));
    EXPECT_EQ(rig.launcher.started,
              (std::vector<std::string>{"mixer recording", "mixer playback", "mixer playback"}));
    EXPECT_TRUE(rig.boxes.shown.empty());

    rig.launcher.mixerInstalled = false;
    // With no mixer installed the call returns false and explains the failure in one information
    // box.
    EXPECT_FALSE(rig.tools.launchVolumeControl("REC"));
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].title, "Could not display Volume Control");
    EXPECT_EQ(rig.boxes.shown[0].style, vbInformation);
}

TEST(SoundTools, recorder_that_cannot_open_is_explained)
{
    TestRig rig;
    rig.launcher.recorderOpens = false;
    EXPECT_FALSE(rig.tools.LaunchSoundRecorder_ex(rig.data("wrong2.wav")));
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].title, "Sound Recorder Not Found");
}

TEST(SoundTools, tips_list_every_question_in_its_own_paragraph)
{
    TestRig rig;
    rig.tools.soundProblemTips();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    const auto& box = rig.boxes.shown[0];
    EXPECT_EQ(box.title, "Tips for solving sound problems");
    EXPECT_EQ(box.style, vbOKOnly | vbQuestion);
    EXPECT_NE(box.text.find("problem.\n\nDoes this computer have a sound device (built-in speakers, a headset or a "
                            "sound card)?\n\nDo other programs"),
              std::string::npos);
    EXPECT_NE(box.text.find("\n\nIs the computer's volume turned up and not muted?"), std::string::npos);
    // rfind of the last blank line picks out the final paragraph, which must be exactly the
    // pointer to further help.
    EXPECT_EQ(box.text.substr(box.text.rfind("\n\n")), std::string("\n\nFor more help ") + kSeeSupport);
}

} // namespace
