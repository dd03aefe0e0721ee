#pragma once

#include <functional>
#include <string>

namespace tutor {

struct AppState;
class MessageBoxes;
class SoundPlayback;
class SoundTools;
class SoundTypeSetting;

// The way to the help's Support page, for messages about sound that cannot be fixed here:
// "see the Support page of this program's help: ...". No helpline stands behind the program.
inline constexpr const char* kSeeSupport =
    "see the Support page of this program's help: choose Help > Help with this program (or press F1), then click "
    "Support. It says what to check and what to collect before asking someone for help.";

// The check that speech can be heard, run before the first lesson while no sound type is
// set, and the rules of the retest window (frmSndVol) that helps when it cannot.
class SoundTest {
public:
    // showRetestWindow opens frmSndVol modally and returns when it has closed.
    SoundTest(AppState& app, SoundPlayback& playback, SoundTypeSetting& setting, MessageBoxes& boxes,
              SoundTools& tools, std::function<void()> showRetestWindow);

    // Plays soundok.wav and asks; stores SOUNDCARD2 on Yes, else opens the retest window.
    // A retest window closed without an answer keeps trying wave sound for the rest of the run
    // (stored nothing), so the test does not come back at every lesson start.
    void run();

    // frmSndVol: its instructions, given the caption of its volume button.
    static std::string retestMessage(const std::string& volumeCaption);
    // frmSndVol's buttons. retest() returns true when the window should close.
    void volume();
    void help();
    bool retest();
    // "Continue without sound": no sound is tried, and the choice is stored until a later test
    // is heard, so a computer without a sound device is not asked again at every start.
    void continueWithoutSound();

private:
    void confirmSoundWorks();
    std::string testFile() const;

    AppState& m_app;
    SoundPlayback& m_playback;
    SoundTypeSetting& m_setting;
    MessageBoxes& m_boxes;
    SoundTools& m_tools;
    std::function<void()> m_showRetestWindow;
};

} // namespace tutor
