/*
 * Tests how SoundPlayback turns a sound type and an event into what the fake player heard.
 * SOUNDCARD plays blocking and SOUNDCARD2 without blocking, and BEEP makes patterns of beeps and
 * waits. SPEAKER, NONE, an empty type and an unknown type are silent. Mute silences only right,
 * wrong and try-again, and failed plays are logged rather than shown in a box.
 */
#include "sound/SoundPlayback.h"

#include <gtest/gtest.h>

#include "SoundFakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// heard is the whole journal expected for the row, in order. The two card types differ on ANSWER
// DISPLAYED: SOUNDCARD plays atten.wav, while SOUNDCARD2 plays ADISP.WAV.
struct Row {
    const char* type;
    const char* event;
    bool mute;
    std::vector<std::string> heard; // "@" stands for the lesson folder
};

// The run's numbers are drawn as correct 2, wrong 4; every 1..100 draw is 50 (no switch to #1).
const std::vector<Row> kRows = {
    {"SOUNDCARD", "ATTENTION", false, {"sync @atten.wav"}},
    {"SOUNDCARD", "ANSWER DISPLAYED", false, {"sync @atten.wav"}},
    {"SOUNDCARD", "WRONG", false, {"sync @wrong4.wav"}},
    {"SOUNDCARD", "TRYAGAIN", false, {"sync @tagain4.wav"}},
    {"SOUNDCARD", "RIGHT", false, {"sync @correct2.wav"}},
    {"SOUNDCARD", "TEST", false, {"sync @correct2.wav"}},
    {"SOUNDCARD", "APPLAUSE", false, {}},
    {"SOUNDCARD2", "ATTENTION", false, {"async @atten.wav"}},
    {"SOUNDCARD2", "ANSWER DISPLAYED", false, {"async @ADISP.WAV"}},
    {"SOUNDCARD2", "WRONG", false, {"async @wrong4.wav"}},
    {"SOUNDCARD2", "TRYAGAIN", false, {"async @tagain4.wav"}},
    {"SOUNDCARD2", "RIGHT", false, {"async @correct2.wav"}},
    {"SOUNDCARD2", "TEST", false, {"async @correct2.wav"}},
    {"SPEAKER", "ATTENTION", false, {}},
    {"SPEAKER", "RIGHT", false, {}},
    {"SPEAKER", "WRONG", false, {}},
    {"BEEP", "ATTENTION", false, {"beep"}},
    {"BEEP", "ANSWER DISPLAYED", false, {}},
    {"BEEP", "WRONG", false, {"beep", "wait 250", "beep"}},
    {"BEEP", "TRYAGAIN", false, {}},
    {"BEEP", "RIGHT", false, {"beep", "wait 100", "beep", "wait 200", "beep", "wait 100", "beep"}},
    {"BEEP", "TEST", false, {}},
    {"NONE", "RIGHT", false, {}},
    {"NONE", "ATTENTION", false, {}},
    {"", "RIGHT", false, {}},
    {"", "ATTENTION", false, {}},
    {"WHISTLE", "ATTENTION", false, {}},
    // Letter case of the event does not matter.
    {"SOUNDCARD2", "right", false, {"async @correct2.wav"}},
    {"SOUNDCARD", "Answer Displayed", false, {"sync @atten.wav"}},
    {"BEEP", "wRoNg", false, {"beep", "wait 250", "beep"}},
    // Mute silences the three feedback events under every type, and nothing else.
    {"SOUNDCARD", "RIGHT", true, {}},
    {"SOUNDCARD2", "wrong", true, {}},
    {"SOUNDCARD2", "TRYAGAIN", true, {}},
    {"BEEP", "RIGHT", true, {}},
    {"BEEP", "WRONG", true, {}},
    {"SOUNDCARD2", "ATTENTION", true, {"async @atten.wav"}},
    {"SOUNDCARD", "TEST", true, {"sync @correct2.wav"}},
    {"BEEP", "ATTENTION", true, {"beep"}},
};

TEST(MakeSound, each_type_and_event_makes_its_sound)
{
    for (const Row& row : kRows) {
        // A fresh rig per row, so the journal and draws start empty.
        SoundRig rig;
        // correct2.wav exists, so the right sound does not fall back to correct1.wav. The draws
        // give correct 2 and wrong 4, then 50, which is above 39 and keeps correct2.
        touch(rig.data("correct2.wav"));
        rig.draws = {2, 4, 50};
        rig.app.soundType = row.type;
        rig.options.gMuteFeedbackSounds = row.mute;
        // A name no event has makes no sound: it never reaches the player.
        if (const auto event = soundEventNamed(row.event))
            rig.playback.MakeSound(*event);
        std::vector<std::string> expected;
        for (std::string s : row.heard) {
            // Only the first @ in an entry is replaced with the lesson folder.
            if (const auto at = s.find('@'); at != std::string::npos)
                s.replace(at, 1, rig.app.gDataDir);
            expected.push_back(s);
        }
        EXPECT_EQ(rig.journal, expected) << row.type << " / " << row.event << (row.mute ? " muted" : "");
    }
}

TEST(MakeSound, test_event_plays_stest_wav_when_it_is_there)
{
    SoundRig rig;
    // When stest.wav is present, TEST plays it in place of the correct sound the table expects.
    touch(rig.data("stest.wav"));
    rig.app.soundType = "SOUNDCARD2";
    rig.playback.MakeSound(SoundEvent::Test);
    EXPECT_EQ(rig.journal, std::vector<std::string>{"async " + rig.data("stest.wav")});
}

TEST(MakeSound, a_failed_non_blocking_play_is_logged_and_traced_but_not_raised)
{
    SoundRig rig;
    // Both log lines are checked: the player's error text from lastError() and the MakeSound
    // failure. Nothing reaches the caller.
    rig.messages.setDebugMode(true);
    rig.player.failPlays = true;
    rig.app.soundType = "SOUNDCARD2";
    rig.playback.MakeSound(SoundEvent::Attention);
    const std::string log = rig.log();
    EXPECT_NE(log.find("-Error in PlayWavSound trying to play the sound: " + rig.data("atten.wav") +
                       "' Error is: no audio output device:0"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Error in MakeSound - PlayWav() failed"), std::string::npos) << log;
}

TEST(PlayWav, returns_empty_when_started_and_a_failure_text_when_not)
{
    SoundRig rig;
    // Success is an empty string, so callers test for empty rather than for true.
    EXPECT_EQ(rig.playback.PlayWav(rig.data("a.wav")), "");
    rig.player.failPlays = true;
    EXPECT_FALSE(rig.playback.PlayWav(rig.data("a.wav")).empty());
}

TEST(GenericPlayWavFile, plays_blocking_only_with_the_sound_card_types)
{
    // SOUNDCARD2, which plays without blocking in MakeSound, still plays this file blocking.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"SOUNDCARD", true}, {"SOUNDCARD2", true}, {"SPEAKER", false},
        {"BEEP", false},     {"NONE", false},      {"", false},
    };
    for (const auto& [type, heard] : rows) {
        SoundRig rig;
        rig.app.soundType = type;
        rig.playback.GenericPlayWavFile(rig.data("cue7.wav"));
        EXPECT_EQ(rig.journal, heard ? std::vector<std::string>{"sync " + rig.data("cue7.wav")}
                                     : std::vector<std::string>{})
            << type;
    }
}

TEST(GenericPlayWavFile, a_missing_file_is_logged_and_the_caller_goes_on)
{
    SoundRig rig;
    rig.player.failPlays = true;
    rig.app.soundType = "SOUNDCARD";
    rig.playback.GenericPlayWavFile(rig.data("gone.wav"));
    EXPECT_NE(rig.log().find("Error in PlayWavSound trying to play the sound: " + rig.data("gone.wav")),
              std::string::npos);
    // No message box is shown for the missing file; only the log records it.
    EXPECT_TRUE(rig.boxes.shown.empty());
}

TEST(SoundType, is_kept_upper_case)
{
    SoundRig rig;
    // Stored upper case whatever letter case is passed in.
    rig.playback.setSoundType("soundCard2");
    EXPECT_EQ(rig.app.soundType, "SOUNDCARD2");
}

} // namespace
