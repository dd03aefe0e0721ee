/*
 * Checks that speech can be heard before the first lesson, and holds the rules of its retest
 * window. run plays soundok.wav from the data directory and asks. A Yes stores SOUNDCARD2; a
 * missing output device offers continueWithoutSound, which stores NONE. Any other ending opens the
 * retest window through the callback, and that window's buttons come back to volume, help and
 * retest.
 */
#include "sound/SoundTest.h"

#include <filesystem>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "base/Text.h"
#include "sound/SoundPlayback.h"
#include "sound/SoundTools.h"
#include "sound/SoundType.h"
#include "sound/SoundTypeSetting.h"
#include "sound/WavPlayer.h"

namespace tutor {

namespace {
constexpr const char* kHeardQuestion = "Did you hear the voice telling you to click the YES button?";
constexpr const char* kNoDeviceQuestion =
    "No sound device was found on this computer, so no sound can be played.\n\nContinue without sound?\n\n"
    "(Yes: the lessons run silently and this is not asked again. No: open the sound check to try again. Once "
    "speakers or headphones are connected, choose Options > Test Sound.)";
}

SoundTest::SoundTest(AppState& app, SoundPlayback& playback, SoundTypeSetting& setting, MessageBoxes& boxes,
                     SoundTools& tools, std::function<void()> showRetestWindow)
    : m_app(app)
    , m_playback(playback)
    , m_setting(setting)
    , m_boxes(boxes)
    , m_tools(tools)
    , m_showRetestWindow(std::move(showRetestWindow))
{
}

std::string SoundTest::testFile() const
{
    return m_app.gDataDir + "soundok.wav";
}

void SoundTest::confirmSoundWorks()
{
    // The type is set on the playback first so it takes effect in this run, then stored so later
    // runs skip the test.
    m_playback.setSoundType(kSoundCard2);
    m_setting.store(kSoundCard2);
}

void SoundTest::run()
{
    std::error_code ec;
    // A missing test file skips both questions and goes straight to the retest window; the error
    // code keeps a file-system failure from throwing.
    if (std::filesystem::is_regular_file(testFile(), ec)) {
        // Only a non-empty PlayWav result whose last error is kNoOutputDevice leads to the device
        // question; any other outcome asks whether the voice was heard.
        if (!m_playback.PlayWav(testFile()).empty() && m_playback.lastPlayError() == kNoOutputDevice) {
            // Asking whether the voice was heard makes no sense: nothing could play.
            if (m_boxes.show(kNoDeviceQuestion, vbYesNo | vbExclamation, "No sound device") == vbYes) {
                continueWithoutSound();
                return;
            }
        } else if (m_boxes.show(kHeardQuestion, vbYesNo | vbQuestion, "Testing Sound") == vbYes) {
            confirmSoundWorks();
            return;
        }
    }
    // Reached on No to either question, or when there is no test file. The window returns only
    // after it has closed, so whatever it set is already in place for the next check.
    if (m_showRetestWindow)
        m_showRetestWindow();
    if (m_app.soundType.empty())
        m_playback.setSoundType(kSoundCard2);
}

void SoundTest::continueWithoutSound()
{
    m_playback.setSoundType(kNoSound);
    m_setting.store(kNoSound);
}

std::string SoundTest::retestMessage(const std::string& volumeCaption)
{
    return "Click on [" + upperCase(volumeCaption, LetterCase::InLocale) +
           "] to set volume. Drag the slider of your speakers or headphones to increase volume.\n\nMake sure "
           "neither they nor this program are muted.";
}

void SoundTest::volume()
{
    m_tools.launchVolumeControl("");
}

void SoundTest::help()
{
    m_tools.soundProblemTips();
}

// Up to three steps. Yes stores SOUNDCARD2 and closes the window. Sound from other programs gets
// restart advice and closes the window with nothing stored. Otherwise false keeps the window open
// so its Help button can be used.
bool SoundTest::retest()
{
    m_playback.PlayWav(testFile());
    if (m_boxes.show(kHeardQuestion, vbYesNo | vbQuestion, "Did you hear the voice?") == vbYes) {
        confirmSoundWorks();
        return true;
    }
    if (m_boxes.show("Can you hear music or speech from any other programs on your computer? (please try one right "
                     "now)",
                     vbYesNo | vbQuestion, "Is sound working on your computer?") == vbYes) {
        m_boxes.show(std::string("Try closing this program and starting it again, and restarting your computer. If "
                                 "the problem persists, and you can hear music or speech from other programs on your "
                                 "computer, ") +
                         kSeeSupport,
                     vbOKOnly | vbQuestion, "Fixing Sounds Problem");
        return true;
    }
    m_boxes.show("Your computer seems to have sound problems unrelated to this program. You must fix the sound on "
                 "your computer in order to hear sound in this program?  Click the [Help with Sounds] button for "
                 "helpful tips for troubleshooting your sound.",
                 vbOKOnly | vbQuestion, "Computer has sound problems");
    return false;
}

} // namespace tutor
