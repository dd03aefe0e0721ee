/*
 * Runs the screen where the user tries each sound type and keeps one. load switches to the second
 * sound-card type and plays the test sound, and chooseType switches the playback type for a trial
 * and plays a sample. ok writes the type now in playback to the setting, and cancel puts the
 * stored type back. A busy flag is set while a trial or the cover animation waits. While it is
 * set, the trial, OK, Cancel and instruction actions return without effect.
 */
#include "sound/SoundSelection.h"

#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "sound/SoundPlayback.h"
#include "sound/SoundSelectionView.h"
#include "sound/SoundSink.h"
#include "sound/SoundType.h"
#include "sound/SoundTypeSetting.h"

namespace tutor {

SoundSelection::SoundSelection(SoundSelectionView& view, SoundPlayback& playback, SoundTypeSetting& setting,
                               EventWaiter& waiter, SystemMessages& messages)
    : m_view(view)
    , m_playback(playback)
    , m_setting(setting)
    , m_waiter(waiter)
    , m_messages(messages)
{
}

bool SoundSelection::confirmChange(MessageBoxes& boxes)
{
    return boxes.show("Changing the way this program plays sound is only recommended for experienced users, or "
                      "when the Support page of this program's help suggests it.\nAre you sure you want to change "
                      "how this program makes sound?",
                      vbYesNo | vbCritical, "Experienced users only") == vbYes;
}

const char* SoundSelection::typeForIndex(int index)
{
    switch (index) {
    case 0: return kSoundCard;
    case 1: return kSpeaker;
    case 2: return kBeep;
    case 3: return kNoSound;
    case 4: return kSoundCard2;
    default: return "";
    }
}

// Captions share typeForIndex's index. Index 0 is captioned #2 and index 4, the recommended one,
// #1, and chooseType plays the test sound for both.
const char* SoundSelection::captionForIndex(int index)
{
    switch (index) {
    case 0: return "Sound Card #2";
    case 1: return "Rich Speaker Sound ";
    case 2: return "Beep";
    case 3: return "No Sound";
    case 4: return "Sound Card #1 (Recommended)";
    default: return "";
    }
}

void SoundSelection::load()
{
    // Starts on the recommended type and plays the test at once, so the question asked is about
    // that type.
    m_playback.setSoundType(kSoundCard2);
    m_playback.MakeSound(kSoundTest);
    m_view.setMessage("Did you hear the speech?");
}

namespace {
// Marks the screen busy for the length of a wait, whatever ends it.
class BusyWhile {
public:
    explicit BusyWhile(bool& busy)
        : m_busy(busy)
    {
        m_busy = true;
    }
    ~BusyWhile() { m_busy = false; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    bool& m_busy;
};
} // namespace

bool SoundSelection::heardSpeech()
{
    return ok();
}

void SoundSelection::heardNothing()
{
    if (m_busy)
        return;
    // Held until return, so m_busy clears even if a wait throws.
    const BusyWhile busy(m_busy);
    m_view.setMessage("We must now test your sound more completely.");
    m_view.repaintNow();
    const int height = m_view.coverHeight();
    // Moves the cover up ten at a time with a 1 ms wait per step. For example, a height of 95 ends
    // the loop at -90.
    for (int i = 0; i <= height; i += 10) {
        m_view.setCoverTop(-i);
        m_waiter.waitMs(1);
    }
    // The steps of ten can stop short of the height; leave no strip of the cover behind.
    m_view.setCoverTop(-height);
}

void SoundSelection::chooseType(int index)
{
    // Out-of-range indexes and clicks during another trial are ignored.
    if (index < 0 || index >= kTypeCount || m_busy)
        return;
    const BusyWhile busy(m_busy);
    m_playback.setSoundType(typeForIndex(index));
    // The caption appears 250 ms after the switch and the sample 500 ms after that. It is cleared
    // once MakeSound returns.
    m_waiter.waitMs(250);
    m_view.setSoundName("Sound for CORRECT Answer");
    m_waiter.waitMs(500);
    m_playback.MakeSound(index == 0 || index == 4 ? kSoundTest : kSoundRight);
    m_view.setSoundName("");
}

bool SoundSelection::ok()
{
    if (m_busy)
        return false;
    // Stores whatever type the last trial or load left in playback, so OK keeps the type last
    // heard.
    m_setting.store(m_playback.soundType());
    return true;
}

void SoundSelection::cancel()
{
    if (m_busy)
        return;
    // With nothing stored, the trial type stays in playback, since there is nothing to restore.
    const std::string stored = m_setting.load();
    if (!stored.empty())
        m_playback.setSoundType(stored);
}

void SoundSelection::instructions()
{
    if (m_busy)
        return;
    m_messages.SysMsg("1.  Select a sound type which will be used to give auditory user feedback. \n"
                      "2.  Try EACH of the options.  Click on the white circle next to the 'sound type' to select "
                      "that sound.\n"
                      "3.  You will HEAR the sound that 'sound type' makes when the user correctly answers a "
                      "question.\n"
                      "4.  When the desired sound type is selected click <OK>"
                      ",64,Choosing Auditory Feedback",
                      kShow);
}

} // namespace tutor
