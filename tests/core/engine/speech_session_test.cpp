// What a lesson says aloud when its recordings are missing: the synthetic voice stands in
// for the cue, the answer, the spoken hints, the choices, the instruction and the feedback,
// each under the client's settings; a recording that exists always plays instead.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SessionHarness.h"
#include "engine/StorySentence.h"
#include "sound/SpokenHelp.h"

namespace tutor::testing {
namespace {

// Stands in for the speech engine and records each request in `said`. `sayAndWait` appends "
// (whole)", so expectations can tell waited-for speech (cue, answer) from plain `say`
// (instruction, choices, feedback). `stop` is logged as "(stop)", and `ready()` reports `isReady`,
// which tests clear to simulate an engine that is not available.
class JournalSpeaker : public Speaker {
public:
    std::vector<std::string> said;
    bool isReady = true;
    bool ready() const override { return isReady; }
    void say(const std::string& text, const SpeechVoice&) override { said.push_back(text); }
    void sayAndWait(const std::string& text, const SpeechVoice&) override { said.push_back(text + " (whole)"); }
    void waitUntilQuiet() override {}
    void stop() override { said.push_back("(stop)"); }
};

// A lesson harness that has a voice. It turns on `gPlus`, picks a sound type that counts as on
// ("SOUNDCARD2"), and installs `help` as the session's speech, so missing recordings can fall back
// to the journal speaker.
struct SpeakingLesson : SessionHarness {
    JournalSpeaker speaker;
    // `help` is declared after `speaker`, and the harness members it takes (`sound`, `options`,
    // `app`) belong to the base, so all of them exist before `help` is built.
    SpokenHelp help{sound, &speaker, options, app};
    SpeakingLesson(int module, const std::string& text, bool choices)
        : SessionHarness(module, text, choices)
    {
        app.gPlus = true;
        app.soundType = "SOUNDCARD2";
        SessionHarness::speech = &help;
    }
};

TEST(SpeechInLessons, say_buttons_speak_the_words_when_the_recordings_are_missing)
{
    // Neither `gone_c.wav` nor `gone_a.wav` is ever written, so both say buttons must fall back to
    // the voice.
    SpeakingLesson h(2, "The ___ sat,cat,dog,,,,,,,,gone_c.wav,gone_a.wav\n", false);
    LessonSession& s = h.start();
    EXPECT_TRUE(h.view.speakCueVisible);
    EXPECT_TRUE(h.view.speakAnswerVisible);
    s.onSpeakCueClicked();
    h.key(EngineKey::F3);
    // The blank "___" is read as "blank" for the cue; the answer fills it with "cat".
    const std::vector<std::string> expected = {"The blank sat (whole)", "The cat sat (whole)"};
    EXPECT_EQ(h.speaker.said, expected);
    // When the voice covers a missing recording, the file is not handed to the player at all;
    // compare the unready engine at the end of this file, where it still is.
    EXPECT_TRUE(h.sound.played.empty());
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenCue, 1);
    EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenAnswer, 1);
}

TEST(SpeechInLessons, a_recording_that_exists_wins_over_the_voice)
{
    SpeakingLesson h(2, "The ___ sat,cat,dog,,,,,,,,cue.wav,gone_a.wav\n", false);
    // Only the cue file exists, so the cue plays from `gDataDir` and only the answer is spoken.
    h.write("cue.wav", "RIFF");
    LessonSession& s = h.start();
    s.onSpeakCueClicked();
    s.onSpeakAnswerClicked();
    EXPECT_EQ(h.sound.played, std::vector<std::string>{h.app.gDataDir + "cue.wav"});
    EXPECT_EQ(h.speaker.said, std::vector<std::string>{"The cat sat (whole)"});
}

TEST(SpeechInLessons, say_buttons_with_sound_turned_off_say_so_on_the_message_line)
{
    for (const char* off : {"NONE", "BEEP", "SPEAKER"}) {
        SpeakingLesson h(2, "The ___ sat,cat,dog,,,,,,,,cue.wav,answer.wav\n", false);
        h.write("cue.wav", "RIFF");
        h.write("answer.wav", "RIFF");
        LessonSession& s = h.start();
        // Sound is switched off after `start`, so the buttons were already shown; the check
        // happens when a button is clicked.
        h.app.soundType = off;
        const std::string instruction = h.view.message;
        s.onSpeakCueClicked();
        // `rfind(..., 0) == 0` asserts the message starts with this text.
        EXPECT_EQ(h.view.message.rfind("Sound is turned off, so nothing can be heard.", 0), 0u) << off << ": " << h.view.message;
        EXPECT_NE(h.view.message.find("Options > Test Sound"), std::string::npos);
        // The instruction is put back so the F3 check cannot pass on the message left by the cue
        // click.
        h.view.message = instruction;
        h.key(EngineKey::F3);
        EXPECT_EQ(h.view.message.rfind("Sound is turned off", 0), 0u) << off;
        // Nothing was heard, so nothing counts as heard.
        EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenCue, 0);
        EXPECT_EQ(s.snapshot().tallies.ExercisesWithSpokenAnswer, 0);
        EXPECT_TRUE(h.speaker.said.empty());
    }
    // With sound on the buttons play, and the message line is left alone.
    SpeakingLesson on(2, "The ___ sat,cat,dog,,,,,,,,cue.wav,answer.wav\n", false);
    on.write("cue.wav", "RIFF");
    LessonSession& s = on.start();
    const std::string instruction = on.view.message;
    s.onSpeakCueClicked();
    EXPECT_EQ(on.view.message, instruction);
    EXPECT_EQ(on.sound.played, std::vector<std::string>{on.app.gDataDir + "cue.wav"});
}

TEST(SpeechInLessons, a_lesson_without_sound_names_gets_say_buttons_only_with_a_voice)
{
    const char* line = "cat,cat,dog,,,,,,,,,\n";
    {
        // Without a voice, a line that names no sound files shows neither say button.
        SessionHarness plain(2, line, false);
        plain.app.gPlus = true;
        plain.start();
        EXPECT_FALSE(plain.view.speakCueVisible);
        EXPECT_FALSE(plain.view.speakAnswerVisible);
    }
    SpeakingLesson h(2, line, false);
    h.start();
    EXPECT_TRUE(h.view.speakCueVisible);
    EXPECT_TRUE(h.view.speakAnswerVisible);
    // F2 asks for the cue, which here is "cat".
    h.key(EngineKey::F2);
    EXPECT_EQ(h.speaker.said, std::vector<std::string>{"cat (whole)"});
    // The client turned speech on request off: no button, and F2 stays silent.
    SpeakingLesson off(2, line, false);
    // `speakWhenAsked` off hides the cue button and silences F2, even with a ready voice.
    off.options.speakWhenAsked = false;
    off.start();
    EXPECT_FALSE(off.view.speakCueVisible);
    off.key(EngineKey::F2);
    EXPECT_TRUE(off.speaker.said.empty());
}

TEST(SpeechInLessons, the_pre_hint_and_instruction_play_by_themselves_only_with_read_aloud)
{
    const char* line = "cat,cat,dog,,,,,,,,,\n";
    SpeakingLesson quiet(2, line, false);
    // A pre-hint alone, without `speakByItself`, speaks nothing during `start`.
    quiet.app.spokenHintOrder[0] = 1;
    quiet.start();
    EXPECT_TRUE(quiet.speaker.said.empty()) << "nothing plays by itself unless asked for";

    SpeakingLesson h(2, line, false);
    h.options.speakByItself = true;
    h.app.spokenHintOrder[0] = 1; // the pre-hint says the cue
    h.start();
    ASSERT_EQ(h.speaker.said.size(), 2u);
    // The instruction comes first, through plain `say` (no " (whole)"); the pre-hint cue follows,
    // waited for.
    EXPECT_EQ(h.speaker.said[0], h.view.userMessage());
    EXPECT_EQ(h.speaker.said[1], "cat (whole)");
}

TEST(SpeechInLessons, choices_are_said_on_right_click_and_f5_and_feedback_with_read_aloud)
{
    SpeakingLesson h(2, "cat,cat,dog,cow,pig,,,,,,,\n", true);
    h.options.speakByItself = true;
    LessonSession& s = h.start();
    // Clears what `start` spoke by itself, so only the choice requests below are counted.
    h.speaker.said.clear();
    s.onSpeakChoice(2);
    EXPECT_EQ(h.speaker.said.back(), s.snapshot().choices.at(2));
    // Hovering choice 1 makes it the one F5 reads.
    s.onChoiceMouseMove(1);
    h.key(EngineKey::F5);
    EXPECT_EQ(h.speaker.said.back(), s.snapshot().choices.at(1));
    // An index past the four choices is ignored; the log stays at the two entries from the
    // right-click and F5.
    s.onSpeakChoice(7); // no such choice
    EXPECT_EQ(h.speaker.said.size(), 2u);
    // A right answer: no praise recording in the folder, so the message is said.
    h.choose("cat");
    ASSERT_FALSE(h.feedback.shown.empty());
    const auto& said = h.speaker.said;
    // The right-answer message is spoken somewhere in the log, not necessarily last.
    EXPECT_NE(std::find(said.begin(), said.end(), h.feedback.shown.front().text), said.end());
}

TEST(SpeechInLessons, feedback_recording_in_the_folder_keeps_the_message_unsaid)
{
    SpeakingLesson h(2, "cat,cat,dog,cow,pig,,,,,,,\n", true);
    h.options.speakByItself = true;
    // With a praise recording present, the right-answer message is not spoken.
    h.write("correct1.wav", "RIFF");
    h.start();
    h.speaker.said.clear();
    h.choose("cat");
    ASSERT_FALSE(h.feedback.shown.empty());
    const auto& said = h.speaker.said;
    EXPECT_EQ(std::find(said.begin(), said.end(), h.feedback.shown.front().text), said.end());
    // The end-of-lesson message has only a chime: it is said.
    EXPECT_EQ(said.back(), h.feedback.shown.back().text);
}

TEST(SpeechInLessons, without_a_ready_engine_the_lesson_sounds_as_before)
{
    SpeakingLesson h(2, "The ___ sat,cat,dog,,,,,,,,gone_c.wav,\n", false);
    h.options.speakByItself = true;
    // With an unready engine, nothing falls back to the voice, and buttons appear only where the
    // lesson names a file.
    h.speaker.isReady = false;
    LessonSession& s = h.start();
    EXPECT_TRUE(h.view.speakCueVisible) << "the lesson names a cue sound";
    // The answer field is empty, so with no voice there is no answer button.
    EXPECT_FALSE(h.view.speakAnswerVisible);
    s.onSpeakCueClicked();
    EXPECT_TRUE(h.speaker.said.empty());
    // The named recording is still handed to the player, as always.
    EXPECT_EQ(h.sound.played.back(), h.app.gDataDir + "gone_c.wav");
}

TEST(SpeechInLessons, a_story_question_and_its_passage_are_what_say_hint_and_say_answer_read)
{
    // In module 3, "f:s.txt" names a story file; the fields include the question "What has Tom?"
    // and the passage sentence "Tom has a dog.".
    SpeakingLesson h(3, "f:s.txt,a dog,a cat,a fish,a bird,,,,What has Tom?,Tom has a dog.,,\n", true);
    h.write("s.txt", "Tom has a dog. The dog is old.");
    LessonSession& s = h.start();
    s.onSpeakCueClicked();
    s.onSpeakAnswerClicked();
    const std::vector<std::string> expected = {"What has Tom? (whole)", "Tom has a dog. (whole)"};
    // The cue button reads the question and the answer button reads the passage sentence, each
    // waited for.
    EXPECT_EQ(h.speaker.said, expected);
}

TEST(StorySentence, the_sentence_that_holds_a_position)
{
    // Sentence breaks are followed by two spaces, one space, and "\r\n"; the returned sentence
    // excludes that whitespace.
    const std::string story = "Tom has a dog.  Is it old? Yes!\r\nThe end";
    const std::vector<std::pair<int, std::string>> rows = {
        {0, "Tom has a dog."},  {4, "Tom has a dog."},  {13, "Tom has a dog."}, {16, "Is it old?"},
        {25, "Is it old?"},     {27, "Yes!"},           {34, "The end"},        {-1, ""},
        {static_cast<int>(story.size()), ""},
    };
    for (const auto& [position, sentence] : rows)
        EXPECT_EQ(sentenceAt(story, position), sentence) << position;
    // Punctuation with no words around it yields no sentence.
    EXPECT_EQ(sentenceAt("... !", 1), "");
}

} // namespace
} // namespace tutor::testing
