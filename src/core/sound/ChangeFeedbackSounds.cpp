/*
 * Backs the screen where a therapist hears each feedback sound, picks one to record over, and
 * mutes feedback. choose builds a file name from a group's stem and number, keeps it as the
 * selection and plays it through the sound sink. record then hands that same file in the data
 * folder to the sound recorder. The mute switch is the user option that SoundPlayback reads before
 * any feedback event.
 */
#include "sound/ChangeFeedbackSounds.h"

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/UserOptions.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundSink.h"
#include "sound/SoundTools.h"

namespace tutor {

ChangeFeedbackSounds::ChangeFeedbackSounds(const AppState& app, UserOptions& options, SoundSink& sound,
                                           SoundTools& tools, MessageBoxes& boxes)
    : m_app(app)
    , m_options(options)
    , m_sound(sound)
    , m_tools(tools)
    , m_boxes(boxes)
{
}

// The stems are the ones FeedbackSounds names its files with, in the same data folder, so a
// recorded file replaces the one played in lessons.
const char* ChangeFeedbackSounds::stemOf(Group group)
{
    switch (group) {
    case Group::Correct: return "correct";
    case Group::Wrong: return "wrong";
    case Group::TryAgain: return "tagain";
    }
    return "";
}

int ChangeFeedbackSounds::countOf(Group group)
{
    switch (group) {
    case Group::Correct: return 4;
    case Group::Wrong: return 5;
    case Group::TryAgain: return 5;
    }
    return 0;
}

void ChangeFeedbackSounds::choose(Group group, int number)
{
    // A number outside 1..count is ignored and the previous selection stays. For example, Wrong
    // with 6 changes nothing, while Wrong with 3 selects wrong3.wav.
    if (number < 1 || number > countOf(group))
        return;
    m_selectedName = FeedbackSounds::fileName(stemOf(group), number);
    m_sound.GenericPlayWavFile(selectedFile());
}

std::string ChangeFeedbackSounds::selectedFile() const
{
    return m_selectedName.empty() ? std::string() : m_app.gDataDir + m_selectedName;
}

bool ChangeFeedbackSounds::muted() const
{
    return m_options.gMuteFeedbackSounds;
}

void ChangeFeedbackSounds::setMuted(bool on)
{
    m_options.gMuteFeedbackSounds = on;
}

bool ChangeFeedbackSounds::record()
{
    if (m_selectedName.empty()) {
        m_boxes.show("Click on the sound you want to replace first, then click Record.", vbInformation,
                     "Record new Feedback sounds");
        return false;
    }
    return m_tools.LaunchSoundRecorder_ex(selectedFile());
}

} // namespace tutor
