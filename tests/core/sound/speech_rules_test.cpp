/*
 * Pins the rules that choose between playing a recording, speaking with a synthetic voice and
 * staying silent, and the text cleaning done before speech. decideSpeech is checked as a pure
 * function of SpeechSettings and a SpeechCase over the kRules table, and speechSettingsOf maps
 * user options to those settings with clamping. speakableText turns shown text into what is said.
 * HelpRig then wires SpokenHelp to a real SoundPlayback over a fake player and a fake speaker that
 * share one journal, so the order of voice and recording output can be checked.
 */
#include "sound/SpeechRules.h"
#include "sound/SpokenHelp.h"

#include <gtest/gtest.h>

#include "SoundFakes.h"
#include "sound/NullSoundSink.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

using O = SpeechOutcome;
using R = SpeechRequest;
using I = SpokenItem;

// One case per row: recording, text, soundCard and engine fill the SpeechCase, whenAsked, byItself
// and volume fill the SpeechSettings, and expected is decideSpeech's answer.
struct RuleRow {
    const char* what;
    I item;
    R request;
    bool recording;
    bool text;
    bool soundCard;
    bool engine;
    bool whenAsked;
    bool byItself;
    int volume;
    O expected;
};

// The rows show a recording winning over the speech switches, the engine and the text. Without
// one, Asked needs whenAsked and ByItself needs byItself, and missing text, no engine, a type
// without wave sound or volume 0 each make it silent.
const std::vector<RuleRow> kRules = {
    // A recording always wins, whatever speech is allowed or possible.
    {"cue recording", I::Cue, R::Asked, true, true, true, true, true, false, 100, O::PlayRecording},
    {"recording, speech off", I::SayAnswer, R::Asked, true, true, true, true, false, false, 100, O::PlayRecording},
    {"recording, no engine", I::SpokenHint, R::ByItself, true, true, true, false, true, true, 100, O::PlayRecording},
    {"recording, no text", I::Cue, R::ByItself, true, false, true, true, true, true, 100, O::PlayRecording},
    // No recording: the default settings speak what is asked for and nothing by itself.
    {"asked cue", I::Cue, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"asked answer", I::SayAnswer, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"asked hint", I::SpokenHint, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"asked choice", I::Choice, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"asked sentence", I::StorySentence, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"asked instruction", I::Instruction, R::Asked, false, true, true, true, true, false, 100, O::Speak},
    {"automatic cue", I::Cue, R::ByItself, false, true, true, true, true, false, 100, O::Silent},
    {"pre-hint", I::SpokenHint, R::ByItself, false, true, true, true, true, false, 100, O::Silent},
    {"feedback", I::FeedbackMessage, R::ByItself, false, true, true, true, true, false, 100, O::Silent},
    {"instruction", I::Instruction, R::ByItself, false, true, true, true, true, false, 100, O::Silent},
    // Read aloud on: what plays by itself is spoken too.
    {"read aloud cue", I::Cue, R::ByItself, false, true, true, true, true, true, 100, O::Speak},
    {"read aloud feedback", I::FeedbackMessage, R::ByItself, false, true, true, true, true, true, 100, O::Speak},
    {"read aloud sentence", I::StorySentence, R::ByItself, false, true, true, true, true, true, 100, O::Speak},
    // Read aloud alone leaves what is asked for to its own switch.
    {"asked, asked off", I::Choice, R::Asked, false, true, true, true, false, true, 100, O::Silent},
    {"by itself, asked off", I::Cue, R::ByItself, false, true, true, true, false, true, 100, O::Speak},
    // Nothing to say, no engine, a sound type without wave sound, or no volume: silent.
    {"no text", I::Cue, R::Asked, false, false, true, true, true, true, 100, O::Silent},
    {"no engine", I::Cue, R::Asked, false, true, true, false, true, true, 100, O::Silent},
    {"beep type", I::Choice, R::Asked, false, true, false, true, true, true, 100, O::Silent},
    {"volume 0", I::Choice, R::Asked, false, true, true, true, true, true, 0, O::Silent},
};

TEST(SpeechRules, DecidesBetweenRecordingVoiceAndSilence)
{
    for (const auto& r : kRules) {
        SpeechSettings s;
        s.whenAsked = r.whenAsked;
        s.byItself = r.byItself;
        s.voice.volume = r.volume;
        SpeechCase c;
        c.item = r.item;
        c.request = r.request;
        c.recordingExists = r.recording;
        c.hasText = r.text;
        c.soundCardType = r.soundCard;
        c.engineReady = r.engine;
        EXPECT_EQ(decideSpeech(s, c), r.expected) << r.what;
    }
}

TEST(SpeechRules, DefaultsSpeakOnRequestOnly)
{
    // Default options give the settings all rows above start from: speak when asked, nothing by
    // itself, full volume, normal rate.
    const SpeechSettings s = speechSettingsOf(UserOptions{});
    EXPECT_TRUE(s.whenAsked);
    EXPECT_FALSE(s.byItself);
    EXPECT_EQ(s.voice.volume, 100);
    EXPECT_EQ(s.voice.rate, 0);
}

TEST(SpeechRules, RateAndVolumeFromSettingsAreKeptInRange)
{
    UserOptions o;
    // Rate is held to -10..10 and volume to 0..100: 25 becomes 10 and -3 becomes 0, then -40
    // becomes -10 and 400 becomes 100.
    o.speechRate = 25;
    o.speechVolume = -3;
    EXPECT_EQ(speechSettingsOf(o).voice.rate, 10);
    EXPECT_EQ(speechSettingsOf(o).voice.volume, 0);
    o.speechRate = -40;
    o.speechVolume = 400;
    EXPECT_EQ(speechSettingsOf(o).voice.rate, -10);
    EXPECT_EQ(speechSettingsOf(o).voice.volume, 100);
}

TEST(SpeechRules, SpeakableText)
{
    // Runs of two or more underscores become 'blank' with no spaces added, while a single one
    // stays. Text starting with p: or f:, in either case and after leading spaces, says nothing,
    // while a colon elsewhere stays. <P> and ~ become spaces, and blank text becomes empty.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"The dog ___ barking.", "The dog blank barking."},
        {"a__b", "ablankb"},
        {"one _ gap", "one _ gap"},
        {"p:dog.bmp", ""},
        {"P:dog.bmp", ""},
        {"  f:story1.txt", ""},
        {"top: of the hill", "top: of the hill"},
        {"First.<P>Second~part", "First. Second part"},
        {"   ", ""},
        {"Who went out?", "Who went out?"},
    };
    for (const auto& [shown, said] : rows)
        EXPECT_EQ(speakableText(shown), said) << shown;
}

// The rule object wired to a sound sink and a voice, as the lesson uses it.
struct HelpRig {
    TempDir dir;
    std::vector<std::string> journal;
    FakeWavPlayer player{journal};
    FakeSpeaker speaker{journal};
    AppState app;
    UserOptions options;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    FakeWaiter waiter{clock};
    // The number picker always returns its low bound, so feedback choices are repeatable.
    FeedbackSounds feedback{app, messages, [](int lo, int) { return lo; }};
    SoundPlayback playback{app, options, player, waiter, messages, feedback};
    // The speaker is passed by pointer; nullptr means no voice at all.
    SpokenHelp help{playback, &speaker, options, app};
    HelpRig()
    {
        // Every path below is built from this folder, where cue.wav exists and gone.wav does not.
        app.gDataDir = dir.path() + "/";
        app.soundType = "SOUNDCARD2";
        touch(app.gDataDir + "cue.wav");
    }
};

TEST(SpokenHelp, PlaysTheRecordingAfterTheVoiceIsQuietAndSpeaksWhereNoneExists)
{
    HelpRig r;
    // cue.wav exists, so the voice is first told to be quiet and then the recording plays
    // synchronously.
    r.help.offer(I::Cue, R::Asked, r.app.gDataDir + "cue.wav", "The cat", true);
    // gone.wav is missing, so the text is spoken instead, cleaned to 'The blank sat'; with the
    // last argument true the journal shows say+wait, and with false in the next call a plain say.
    r.help.offer(I::SayAnswer, R::Asked, r.app.gDataDir + "gone.wav", "The ___ sat", true);
    r.help.offer(I::Choice, R::Asked, "", "mat", false);
    // ByItself under default options is silent, so this call adds nothing to the journal.
    r.help.offer(I::Cue, R::ByItself, "", "The cat", true);
    const std::vector<std::string> expected = {"quiet", "sync " + r.app.gDataDir + "cue.wav", "say+wait The blank sat",
                                               "say mat"};
    EXPECT_EQ(r.journal, expected);
}

TEST(SpokenHelp, VoiceSettingsOfTheClientReachTheSpeaker)
{
    HelpRig r;
    r.options.speechVoice = "slt";
    r.options.speechRate = -4;
    r.options.speechVolume = 60;
    // Name, rate and volume set in the options reach the speaker at the next offer, with no
    // rebuild of the help object.
    r.help.offer(I::Choice, R::Asked, "", "mat", false);
    EXPECT_EQ(r.speaker.lastVoice.name, "slt");
    EXPECT_EQ(r.speaker.lastVoice.rate, -4);
    EXPECT_EQ(r.speaker.lastVoice.volume, 60);
}

TEST(SpokenHelp, FeedbackMessageIsSpokenOnlyWithoutItsRecording)
{
    HelpRig r;
    // Feedback messages come by themselves, so speakByItself must be on for them to be spoken at
    // all.
    r.options.speakByItself = true;
    touch(r.app.gDataDir + "correct1.wav");
    // With correct1.wav present the 'right' message plays its recording and nothing is spoken;
    // TRYAGAIN has no recording here, so its words are spoken.
    EXPECT_EQ(r.help.feedbackMessage("Well done", "right"), O::PlayRecording);
    EXPECT_EQ(r.help.feedbackMessage("Try again", "TRYAGAIN"), O::Speak);
    // The chime of an attention message is no recording of its words.
    touch(r.app.gDataDir + "atten.wav");
    EXPECT_EQ(r.help.feedbackMessage("Congratulations!", "ATTENTION"), O::Speak);
    const std::vector<std::string> expected = {"say Try again", "say Congratulations!"};
    EXPECT_EQ(r.journal, expected);
}

TEST(SpokenHelp, WithoutASpeakerOnlyRecordingsAreHeard)
{
    HelpRig r;
    SpokenHelp mute(r.playback, nullptr, r.options, r.app);
    // Without a speaker nothing is spoken, so only an existing recording is heard.
    EXPECT_FALSE(mute.speaksWhenAsked());
    EXPECT_EQ(mute.offer(I::Cue, R::Asked, "", "The cat", true), O::Silent);
    EXPECT_EQ(mute.offer(I::Cue, R::Asked, r.app.gDataDir + "cue.wav", "The cat", true), O::PlayRecording);
    const std::vector<std::string> expected = {"sync " + r.app.gDataDir + "cue.wav"};
    EXPECT_EQ(r.journal, expected);
    // A speaker that is not ready also makes speaksWhenAsked false.
    r.speaker.isReady = false;
    EXPECT_FALSE(r.help.speaksWhenAsked());
}

} // namespace
