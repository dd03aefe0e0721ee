/*
 * Drives the sound-type selection screen and the feedback-sounds screen through fakes that write
 * what they do into one shared journal of strings. SelectionRig builds a SoundSelection on a
 * recording view, the SoundRig playback, waiter and messages, and a fake setting. Each test can
 * then read back the sounds played, the view's message and cover positions, and how often the
 * setting was stored. The tests pin the order the screen needs: a trial type takes effect at once
 * but is stored only by ok or heardSpeech, cancel goes back to what was stored, and clicks made
 * while a trial waits change nothing. FeedbackScreenRig does the same for ChangeFeedbackSounds,
 * with a fake tool launcher behind SoundTools.
 */
#include "sound/SoundSelection.h"

#include <gtest/gtest.h>

#include <functional>

#include "SoundFakes.h"
#include "sound/ChangeFeedbackSounds.h"
#include "sound/SoundSelectionView.h"
#include "sound/SoundTools.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Keeps the last message and every cover position for checks. Sound names go into the shared
// journal, so their order against played sounds and waits can be checked. The fixed cover height
// of 35 sets where the slide in heardNothing stops.
class FakeSelectionView : public SoundSelectionView {
public:
    explicit FakeSelectionView(std::vector<std::string>& journal)
        : m_journal(journal)
    {
    }
    std::string message;
    std::vector<int> coverTops;
    void setMessage(const std::string& text) override { message = text; }
    void setSoundName(const std::string& text) override { m_journal.push_back("name '" + text + "'"); }
    int coverHeight() const override { return 35; }
    void setCoverTop(int top) override { coverTops.push_back(top); }
    void repaintNow() override {}

private:
    // Refers to the journal in the SoundRig base, which is built before any member of a derived
    // rig, so the reference is valid from construction.
    std::vector<std::string>& m_journal;
};

struct SelectionRig : SoundRig {
    FakeSoundTypeSetting setting;
    FakeSelectionView view{journal};
    // Declared after setting and view so both exist when the selection is built from references to
    // them.
    SoundSelection selection{view, playback, setting, waiter, messages};
    // Creates the sample every trial plays, so each rig starts with stest.wav in its data folder.
    SelectionRig() { touch(data("stest.wav")); }
};

TEST(SoundSelection, opens_only_after_yes_to_the_warning)
{
    // A fresh fake for each answer, so the single box counted belongs to that answer alone.
    for (const int answer : {vbYes, vbNo}) {
        FakeMessageBoxes boxes;
        boxes.answers = {answer};
        EXPECT_EQ(SoundSelection::confirmChange(boxes), answer == vbYes);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "Experienced users only");
        EXPECT_EQ(boxes.shown[0].style, vbYesNo | vbCritical);
        EXPECT_NE(boxes.shown[0].text.find("when the Support page of this program's help suggests it.\nAre you sure"),
                  std::string::npos);
    }
}

TEST(SoundSelection, load_tries_the_recommended_type_without_storing_it)
{
    SelectionRig rig;
    rig.app.soundType = "BEEP";
    // load switches the app to SOUNDCARD2 and plays the sample asynchronously, but nothing is
    // stored until heardSpeech is called.
    rig.selection.load();
    EXPECT_EQ(rig.app.soundType, "SOUNDCARD2");
    EXPECT_EQ(rig.journal, std::vector<std::string>{"async " + rig.data("stest.wav")});
    EXPECT_EQ(rig.view.message, "Did you hear the speech?");
    EXPECT_EQ(rig.setting.stores, 0);
    rig.selection.heardSpeech();
    EXPECT_EQ(rig.setting.stored, "SOUNDCARD2");
}

TEST(SoundSelection, heard_nothing_slides_the_cover_up_in_steps_of_ten)
{
    SelectionRig rig;
    rig.selection.heardNothing();
    EXPECT_EQ(rig.view.message, "We must now test your sound more completely.");
    // With a cover height of 35 the tops run 0, -10, -20, -30 and then -35 rather than -40, so the
    // last step stops at the height; one wait of 1 falls between each pair of positions, four
    // waits in all.
    EXPECT_EQ(rig.view.coverTops, (std::vector<int>{0, -10, -20, -30, -35}));
    EXPECT_EQ(rig.waiter.waits, (std::vector<int>{1, 1, 1, 1}));
}

TEST(SoundSelection, a_trial_click_sets_the_type_and_plays_its_sample)
{
    struct Case {
        int index;
        const char* type;
        std::vector<std::string> sound; // after the label
    };
    // probe only supplies a data folder path for the expected journal lines; each case uses its
    // own rig, pointed at probe's folder so the paths match.
    SelectionRig probe;
    const std::vector<Case> cases = {
        {0, "SOUNDCARD", {"sync " + probe.data("stest.wav")}},
        {1, "SPEAKER", {}},
        {2, "BEEP", {"beep", "wait 100", "beep", "wait 200", "beep", "wait 100", "beep"}},
        {3, "NONE", {}},
        {4, "SOUNDCARD2", {"async " + probe.data("stest.wav")}},
    };
    for (const Case& c : cases) {
        SelectionRig rig;
        touch(rig.data("stest.wav"));
        // SelectionRig already created stest.wav in probe's folder, so the sample exists after the
        // switch.
        rig.app.gDataDir = probe.app.gDataDir;
        rig.selection.chooseType(c.index);
        // Every trial has the same frame: wait 250, show the correct-answer label, wait 500, play
        // the type's sample, then clear the label. SPEAKER and NONE add nothing in between.
        std::vector<std::string> expected = {"wait 250", "name 'Sound for CORRECT Answer'", "wait 500"};
        expected.insert(expected.end(), c.sound.begin(), c.sound.end());
        expected.push_back("name ''");
        EXPECT_EQ(rig.journal, expected) << c.index;
        EXPECT_EQ(rig.app.soundType, c.type);
        // A trial never stores; only ok or heardSpeech do.
        EXPECT_EQ(rig.setting.stores, 0);
    }
}

TEST(SoundSelection, cancel_restores_the_stored_type_or_keeps_the_trial_when_none_was_stored)
{
    SelectionRig rig;
    rig.setting.stored = "SOUNDCARD";
    // Two trials and then cancel: the stored SOUNDCARD comes back, not the last trial, NONE.
    rig.selection.chooseType(2);
    rig.selection.chooseType(3);
    rig.selection.cancel();
    EXPECT_EQ(rig.app.soundType, "SOUNDCARD");
    EXPECT_EQ(rig.setting.stores, 0);

    SelectionRig fresh;
    // With nothing stored, cancel keeps the trial BEEP instead of falling back to an empty type.
    fresh.selection.chooseType(2);
    fresh.selection.cancel();
    EXPECT_EQ(fresh.app.soundType, "BEEP");
    EXPECT_EQ(fresh.setting.stored, "");
}

TEST(SoundSelection, ok_stores_the_last_trial)
{
    SelectionRig rig;
    rig.selection.chooseType(2);
    rig.selection.ok();
    EXPECT_EQ(rig.setting.stored, "BEEP");
}

// The trial of a type waits while its sample plays; the screen's other buttons may be
// clicked meanwhile, and those clicks must change nothing.
TEST(SoundSelection, clicks_during_a_trial_wait_are_ignored)
{
    struct Row {
        const char* what;
        std::function<void(SoundSelection&)> click;
    };
    const Row rows[] = {
        {"another type", [](SoundSelection& s) { s.chooseType(3); }},
        {"ok", [](SoundSelection& s) { s.ok(); }},
        {"heard speech", [](SoundSelection& s) { s.heardSpeech(); }},
        {"heard nothing", [](SoundSelection& s) { s.heardNothing(); }},
        {"cancel", [](SoundSelection& s) { s.cancel(); }},
    };
    for (const auto& r : rows) {
        SelectionRig rig;
        rig.setting.stored = "SOUNDCARD";
        bool busyMeanwhile = false;
        bool clicked = false;
        // The fake waiter calls this during the trial's waits. The clicked flag limits it to the
        // first wait, so exactly one click lands while chooseType(2) is still running.
        rig.waiter.duringWait = [&] {
            if (clicked)
                return;
            clicked = true;
            busyMeanwhile = rig.selection.busy();
            r.click(rig.selection);
        };
        // Type 2 is BEEP, which waits between its beeps, so a wait is sure to occur.
        rig.selection.chooseType(2);
        EXPECT_TRUE(busyMeanwhile) << r.what;
        EXPECT_FALSE(rig.selection.busy()) << r.what;
        // BEEP remains even in the row that chose type 3, nothing is stored and the cover never
        // moves, so every click was dropped; busy is false again once the trial ends.
        EXPECT_EQ(rig.app.soundType, "BEEP") << r.what;
        EXPECT_EQ(rig.setting.stores, 0) << r.what;
        EXPECT_EQ(rig.setting.stored, "SOUNDCARD") << r.what;
        EXPECT_TRUE(rig.view.coverTops.empty()) << r.what;
    }
    // After the trial the buttons work again.
    SelectionRig rig;
    rig.selection.chooseType(2);
    rig.selection.ok();
    EXPECT_EQ(rig.setting.stored, "BEEP");
}

TEST(SoundSelection, instructions_are_shown_with_their_title)
{
    SelectionRig rig;
    rig.selection.instructions();
    ASSERT_EQ(rig.boxes.shown.size(), 1u);
    EXPECT_EQ(rig.boxes.shown[0].title, "Choosing Auditory Feedback");
    EXPECT_EQ(rig.boxes.shown[0].style, 64);
    // rfind with position 0 returns 0 only when the text starts with the given step.
    EXPECT_EQ(rig.boxes.shown[0].text.rfind("1.  Select a sound type", 0), 0u);
    EXPECT_NE(rig.boxes.shown[0].text.find("\n4.  When the desired sound type is selected click <OK>"),
              std::string::npos);
}

struct FeedbackScreenRig : SoundRig {
    FakeToolLauncher launcher;
    SoundTools tools{launcher, boxes, messages};
    // The screen reaches the recorder only through tools, which is built on the fake launcher
    // declared above it.
    ChangeFeedbackSounds screen{app, options, playback, tools, boxes};
};

TEST(ChangeFeedbackSounds, record_opens_the_recorder_on_the_last_sound_clicked)
{
    FeedbackScreenRig rig;
    rig.app.soundType = "SOUNDCARD2";
    // Each choice plays its sample synchronously and becomes the sound record opens: TryAgain 2
    // gives tagain2.wav, then Correct 3 gives correct3.wav, and the last choice wins.
    rig.screen.choose(ChangeFeedbackSounds::Group::TryAgain, 2);
    rig.screen.choose(ChangeFeedbackSounds::Group::Correct, 3);
    EXPECT_EQ(rig.journal,
              (std::vector<std::string>{"sync " + rig.data("tagain2.wav"), "sync " + rig.data("correct3.wav")}));
    EXPECT_TRUE(rig.screen.record());
    EXPECT_EQ(rig.launcher.started, std::vector<std::string>{"recorder " + rig.data("correct3.wav")});
}

TEST(ChangeFeedbackSounds, record_with_nothing_chosen_asks_for_a_choice)
{
    FeedbackScreenRig rig;
    // With no choice made, record returns false, launches nothing and asks for a choice in one
    // box.
    EXPECT_FALSE(rig.screen.record());
    EXPECT_TRUE(rig.launcher.started.empty());
    EXPECT_EQ(rig.boxes.shown.size(), 1u);
}

TEST(ChangeFeedbackSounds, mute_takes_effect_at_once)
{
    FeedbackScreenRig rig;
    rig.app.soundType = "SOUNDCARD2";
    // Muting through the screen changes what the shared playback does straight away, with no save
    // step.
    rig.screen.setMuted(true);
    rig.playback.MakeSound(SoundEvent::Wrong);
    EXPECT_TRUE(rig.journal.empty());
    rig.screen.setMuted(false);
    rig.playback.MakeSound(SoundEvent::Wrong);
    EXPECT_EQ(rig.journal.size(), 1u);
}

} // namespace
