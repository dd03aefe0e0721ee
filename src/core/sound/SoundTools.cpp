#include "sound/SoundTools.h"

#include <exception>

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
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
        if (m_launcher.startVolumeControl(upperCased(mode) == "REC"))
            return true;
        m_boxes.show("I'm sorry, I could not find the Windows Volume Control.  You can run it manually.  It is "
                     "usually accessed from START | Control Panel | Sounds and Audio Devices ",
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
        m_boxes.show("I'm sorry, I could not find the Sound Recorder.  You can run it manually.  It is usually in "
                     "the Programs | Accessories | (Multimedia or Entertainment)",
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
        "Does this computer have a Sound Card?",
        "Do other programs on this computer produce sound from the speakers?  (speech, etc.)",
        "Are your speakers plugged in properly?",
        "Is the Windows volume turned up?  (you can increase the volume within the program, or in the MultiMedia "
        "applet in the Windows Control Panel",
        "Is the speaker volume turned up far enough? (you may need to adjust the sound knob on the speakers)",
        "For more help see the Online Help for this program.  (After you click <OK> below, press the F1 key for the "
        "online help",
    };
    std::string text = "This program was unable to play sound files.  Use the questions below to help resolve the "
                       "problem.";
    for (const char* p : paragraphs)
        text += std::string("\n\n") + p;
    return text;
}

void SoundTools::soundProblemTips()
{
    m_boxes.show(soundProblemTipsText(), vbOKOnly | vbQuestion, "Tips for solving sound problems");
}

} // namespace tutor
