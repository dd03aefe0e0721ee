/*
 * Builds the program's sound objects once, in member declaration order. The order is: the player
 * (the one given, or a WavPlayerQt when none is given), feedback sounds, playback on that player,
 * the stored setting, the launcher, the tools and the sound test. Later members take references to
 * earlier ones, so that declaration order must be kept. The menu entries then open screens over
 * these shared objects.
 */
#include "ui/dialogs/SoundServicesQt.h"

#include "sound/SharedSoundTypeSetting.h"
#include "sound/SoundPlayback.h"
#include "sound/SoundTest.h"
#include "sound/SoundTools.h"
#include "ui/dialogs/frmChangeFeedbackSounds.h"
#include "ui/dialogs/frmSndVol.h"
#include "ui/dialogs/SpeechSettingsBox.h"
#include "ui/dialogs/frmSoundSelection.h"
#include "ui/dialogs/SoundToolLauncherQt.h"
#include "ui/platform/WavPlayerQt.h"

namespace tutor::ui {

SoundServicesQt::SoundServicesQt(AppState& app, UserOptions& options, SettingsStore& settings, MessageBoxes& boxes,
                                 EventWaiter& waiter, SystemMessages& messages, FeedbackSounds::Random random,
                                 std::unique_ptr<WavPlayer> device)
    : m_app(app)
    , m_options(options)
    , m_boxes(boxes)
    , m_waiter(waiter)
    , m_messages(messages)
    , m_player(device ? std::move(device) : std::make_unique<WavPlayerQt>())
    , m_feedback(std::make_unique<FeedbackSounds>(app, messages, std::move(random)))
    , m_playback(std::make_unique<SoundPlayback>(app, options, *m_player, waiter, messages, *m_feedback))
    , m_setting(std::make_unique<SharedSoundTypeSetting>(settings))
    , m_launcher(std::make_unique<SoundToolLauncherQt>(boxes))
    , m_tools(std::make_unique<SoundTools>(*m_launcher, boxes, messages))
    , m_test(std::make_unique<SoundTest>(app, *m_playback, *m_setting, boxes, *m_tools,
                                         [this] { frmSndVol::showModal(*m_test, m_parent); }))
{
}

SoundServicesQt::~SoundServicesQt() = default;

SoundSink& SoundServicesQt::sink()
{
    return *m_playback;
}

void SoundServicesQt::runSoundTest(QWidget* parent)
{
    m_parent = parent;
    m_test->run();
}

bool SoundServicesQt::changeSoundType(QWidget* parent)
{
    return frmSoundSelection::confirmAndShow(m_boxes, *m_playback, *m_setting, m_waiter, m_messages, parent);
}

void SoundServicesQt::changeFeedbackSounds(QWidget* parent)
{
    frmChangeFeedbackSounds form(m_app, m_options, *m_playback, *m_tools, m_boxes, parent);
    // The speech box is parented to the form, so it goes away with the form. With no voice-name
    // source set, it lists no extra voices.
    form.addSpeechSettings(
        new SpeechSettingsBox(m_options, m_speaker, m_voiceNames ? m_voiceNames() : QStringList(), &form));
    form.exec();
}

void SoundServicesQt::setSpeech(Speaker* speaker, std::function<QStringList()> voiceNames)
{
    m_speaker = speaker;
    m_voiceNames = std::move(voiceNames);
}

bool SoundServicesQt::setSoundVolume(const std::string& mode)
{
    return m_tools->launchVolumeControl(mode);
}

} // namespace tutor::ui
