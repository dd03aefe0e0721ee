#pragma once

#include <string>

namespace tutor {

class EventWaiter;
class MessageBoxes;
class SoundPlayback;
class SoundSelectionView;
class SoundTypeSetting;
class SystemMessages;

// The rules of the screen on which the sound type is chosen. Trial clicks change the type in
// memory at once; only OK stores it, and Cancel brings the stored one back.
class SoundSelection {
public:
    SoundSelection(SoundSelectionView& view, SoundPlayback& playback, SoundTypeSetting& setting,
                   EventWaiter& waiter, SystemMessages& messages);

    // The "experienced users only" question asked before the screen opens. True on Yes.
    static bool confirmChange(MessageBoxes& boxes);

    // Option entries 0..4 and the type each stands for.
    static constexpr int kTypeCount = 5;
    static const char* typeForIndex(int index);
    static const char* captionForIndex(int index);

    void load();
    bool heardSpeech();  // "OK, I heard speech": the same as OK
    void heardNothing(); // "No, I heard nothing": uncovers the advanced choices
    void chooseType(int index);
    // Stores the type on trial; false (nothing stored, the screen stays) while busy.
    bool ok();
    void cancel();
    void instructions();
    // While a trial plays or the cover slides the screen waits with its window live; clicks
    // that arrive meanwhile are ignored.
    bool busy() const { return m_busy; }

private:
    SoundSelectionView& m_view;
    SoundPlayback& m_playback;
    SoundTypeSetting& m_setting;
    EventWaiter& m_waiter;
    SystemMessages& m_messages;
    bool m_busy = false;
};

} // namespace tutor
