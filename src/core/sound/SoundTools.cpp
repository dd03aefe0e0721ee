/*
 * Starts the desktop mixer and the sound recorder through a SoundToolLauncher, and builds the text
 * of sound-problem tips. Both launch methods handle failure the same way. When the launcher
 * answers false, a message box points the user to the Support page. An exception is only written
 * to the system log, with no box. Either way they return false.
 */
#include "sound/SoundTools.h"

#include <exception>

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "base/Text.h"
#include "sound/SoundTest.h"
#include "sound/SoundToolLauncher.h"
#include "sound/SoundType.h"

namespace tutor {

SoundTools::SoundTools(SoundToolLauncher& launcher, MessageBoxes& boxes, SystemMessages& messages)
    : m_launcher(launcher)
    , m_boxes(boxes)
    , m_messages(messages)
{
}

bool SoundTools::launchVolumeControl(const std::string& mode)
{
    try {
        // The mode is upper-cased before the compare, so "rec" or "Rec" opens the recording page;
        // the empty mode that SoundTest::volume passes opens playback.
        if (m_launcher.startVolumeControl(upperCase(mode, LetterCase::InLocale) == "REC"))
            return true;
        m_boxes.show(std::string("I'm sorry, I could not find the volume control (pavucontrol).  You can use the "
                                 "sound settings of your desktop instead.  For more help ") +
                         kSeeSupport,
                     vbInformation, "Could not display Volume Control");
        return false;
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in launchVolumeControl : ") + e.what() + ",,", kLog);
        return false;
    }
}

bool SoundTools::LaunchSoundRecorder_ex(const std::string& file)
{
    try {
        if (m_launcher.startRecorder(file))
            return true;
        m_boxes.show(std::string("I'm sorry, the sound recorder could not be opened.  For more help ") + kSeeSupport,
                     vbInformation, "Sound Recorder Not Found");
        return false;
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in LaunchSoundRecorder_ex : ") + e.what() + ",,", kLog);
        return false;
    }
}

std::string SoundTools::soundProblemTipsText()
{
    static const char* const paragraphs[] = {
        "Does this computer have a sound device (built-in speakers, a headset or a sound card)?",
        "Do other programs on this computer produce sound from the speakers?  (speech, music, videos)",
        "Are your speakers or headphones plugged in properly and switched on?",
        "Is the computer's volume turned up and not muted?  (you can increase the volume within the program, or in "
        "the sound settings of the desktop: the PipeWire or PulseAudio volume control)",
        "Is the speaker volume turned up far enough? (you may need to adjust the sound knob on the speakers)",
    };
    std::string text = "This program was unable to play sound files.  Use the questions below to help resolve the "
                       "problem.";
    // Each question becomes its own paragraph after a blank line, between the opening sentence and
    // the Support pointer.
    for (const char* p : paragraphs)
        text += std::string("\n\n") + p;
    return text + "\n\nFor more help " + kSeeSupport;
}

void SoundTools::soundProblemTips()
{
    // Shows the same text the static soundProblemTipsText builds, which needs no instance.
    m_boxes.show(soundProblemTipsText(), vbOKOnly | vbQuestion, "Tips for solving sound problems");
}

} // namespace tutor
