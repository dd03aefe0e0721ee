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
    void heardSpeech();  // cmdOK2: same as OK
    void heardNothing(); // Command3D2: uncover the advanced choices
    void chooseType(int index);
    void ok();
    void cancel();
    void instructions();

private:
    SoundSelectionView& m_view;
    SoundPlayback& m_playback;
    SoundTypeSetting& m_setting;
    EventWaiter& m_waiter;
    SystemMessages& m_messages;
};

} // namespace tutor
