/*
 * Fakes for the sound classes that write what they were asked to do into one shared journal, so a
 * test can check the order of plays, beeps, waits and speech in a single vector. The player and
 * the speaker hold the journal by reference, so it must outlive them. SoundRig builds
 * FeedbackSounds and SoundPlayback on these fakes, sets the lesson folder as gDataDir, and lets a
 * queue of scripted draws decide each random number.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "fakes/Fakes.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundPlayback.h"
#include "sound/SoundToolLauncher.h"
#include "sound/SoundTypeSetting.h"
#include "sound/Speaker.h"
#include "sound/WavPlayer.h"

namespace tutor::testing {

// Writes every play, beep and wait into one shared journal, in order.
class FakeWavPlayer : public WavPlayer {
public:
    explicit FakeWavPlayer(std::vector<std::string>& journal)
        : m_journal(journal)
    {
    }
    // With failPlays set, both plays still journal their call but return false, and lastError()
    // gives failure.
    bool failPlays = false;
    std::string failure = kNoOutputDevice; // lastError() of a failed play
    bool playBlocking(const std::string& path) override
    {
        m_journal.push_back("sync " + path);
        return !failPlays;
    }
    bool playAsync(const std::string& path) override
    {
        m_journal.push_back("async " + path);
        return !failPlays;
    }
    void stop() override { m_journal.push_back("stop"); }
    void beep() override { m_journal.push_back("beep"); }
    std::string lastError() const override { return failPlays ? failure : ""; }

private:
    std::vector<std::string>& m_journal;
};

// Writes what the voice was asked to say into the shared journal ("say ..." starts it,
// "say+wait ..." is heard to the end, "quiet" waits for silence).
class FakeSpeaker : public Speaker {
public:
    explicit FakeSpeaker(std::vector<std::string>& journal)
        : m_journal(journal)
    {
    }
    bool isReady = true;
    SpeechVoice lastVoice;
    bool ready() const override { return isReady; }
    void say(const std::string& text, const SpeechVoice& voice) override
    {
        lastVoice = voice;
        m_journal.push_back("say " + text);
    }
    void sayAndWait(const std::string& text, const SpeechVoice& voice) override
    {
        lastVoice = voice;
        m_journal.push_back("say+wait " + text);
    }
    void waitUntilQuiet() override { m_journal.push_back("quiet"); }
    // Journals hush, not stop, so a speech stop reads apart from the player's stop in the shared
    // journal.
    void stop() override { m_journal.push_back("hush"); }

private:
    std::vector<std::string>& m_journal;
};

class FakeSoundTypeSetting : public SoundTypeSetting {
public:
    std::string stored;
    int stores = 0;
    std::string load() override { return stored; }
    // Always succeeds; stores counts the writes so a test can see whether one happened.
    bool store(const std::string& type) override
    {
        stored = type;
        ++stores;
        return true;
    }
};

class FakeToolLauncher : public SoundToolLauncher {
public:
    bool mixerInstalled = true;
    bool recorderOpens = true;
    std::vector<std::string> started;
    // Each launch is journaled in started before the flag decides the result, so a failed start is
    // still seen.
    bool startVolumeControl(bool recording) override
    {
        started.push_back(recording ? "mixer recording" : "mixer playback");
        return mixerInstalled;
    }
    bool startRecorder(const std::string& path) override
    {
        started.push_back("recorder " + path);
        return recorderOpens;
    }
};

// Writes four bytes, enough for the file to exist. The fake player never reads it, so only its
// presence matters.
inline void touch(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "RIFF";
}

// A lesson folder, the sound rules on fakes, and one journal of what was heard.
struct SoundRig {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    // Members are built in declaration order, so each one comes after what it is given. The clock
    // comes before the waiter, boxes and clock before messages, the journal before the player, and
    // draws before feedback.
    FakeWaiter waiter{clock};
    SystemMessages messages{boxes, clock};
    AppState app;
    UserOptions options;
    std::vector<std::string> journal;
    FakeWavPlayer player{journal};
    // Scripted draws: the run's correct number, wrong number, then each 1..100 draw.
    std::deque<int> draws;
    FeedbackSounds feedback{app, messages, [this](int low, int high) {
                                // An empty queue returns low, so unscripted draws take the lowest
                                // value. Each value is checked against the bounds asked for.
                                const int v = draws.empty() ? low : draws.front();
                                if (!draws.empty())
                                    draws.pop_front();
                                EXPECT_GE(v, low);
                                EXPECT_LE(v, high);
                                return v;
                            }};
    SoundPlayback playback{app, options, player, waiter, messages, feedback};

    SoundRig()
    {
        app.gDataDir = dir.path() + "/";
        messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
        // Each wait is journaled with its length as it happens, for example "wait 250" between two
        // beeps.
        waiter.duringWait = [this] { journal.push_back("wait " + std::to_string(waiter.waits.back())); };
    }
    std::string data(const std::string& name) const { return app.gDataDir + name; }
    std::string log() const { return readFile(dir.file("Tutor.log")); }
};

} // namespace tutor::testing
