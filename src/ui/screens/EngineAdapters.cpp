/*
 * Connects the engine's settings and feedback ports to the program's settings store and to Qt
 * dialogs. StoreLessonSettings forwards each get and save to SettingsStore, with an empty first
 * argument. QtFeedbackPort creates its response box the first time feedback is shown and its
 * message box the first time a message is shown, both over the given parent window. It also passes
 * the response-box guide on to the box, and uses the guide to set a lowest text size for messages.
 */
#include "ui/screens/EngineAdapters.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "app/UserOptions.h"
#include "sound/SoundSink.h"
#include "ui/dialogs/BMsgDisplay.h"
#include "ui/dialogs/frmMsg.h"

namespace tutor::ui {

StoreLessonSettings::StoreLessonSettings(SettingsStore& store)
    : m_store(store)
{
}

std::string StoreLessonSettings::get(const std::string& section, const std::string& key, const std::string& def)
{
    return m_store.GetSetting("", section, key, def);
}

bool StoreLessonSettings::save(const std::string& section, const std::string& key, const std::string& value)
{
    return m_store.SaveSetting("", section, key, value);
}

QtFeedbackPort::QtFeedbackPort(SystemMessages& messages, SoundSink* sound, std::string dataDir, RandomDraw random,
                               QWidget* parent)
    : m_messages(messages)
    , m_sound(sound)
    , m_dataDir(std::move(dataDir))
    , m_random(std::move(random))
    , m_parent(parent)
{
}

QtFeedbackPort::~QtFeedbackPort()
{
    // The QPointer gives null if the box has already been destroyed with its parent, and deleting
    // null does nothing.
    delete m_box.data();
}

void QtFeedbackPort::ShowFeedback(const std::string& text, int milliseconds, const std::string& kind, bool)
{
    // The guide and the picture-variant source are given to the box only when it is created.
    // setResponseBoxGuide passes later guides on to the box.
    if (!m_box) {
        m_box = new frmMsg(m_messages, m_sound, m_dataDir, m_parent);
        m_box->setGuide(m_guide);
        if (m_random)
            m_box->setRightVariantSource([random = m_random] { return random(1, 3); });
    }
    m_box->showResponse(text, milliseconds, soundEventNamed(kind));
}

int QtFeedbackPort::Bmsg_Display(const std::string& text, const std::string& options, const std::string& title)
{
    if (!m_bmsg)
        m_bmsg = std::make_unique<BMsgDisplay>(m_messages, m_parent);
    // Over the exercise screen the box's text is never smaller than the text behind it.
    double least = 0;
    if (m_guide) {
        const ResponseBoxGuide guide = m_guide();
        // Takes the largest of the screen text's point size and the answer and story sizes. For
        // example, sizes 14, 18 and 16 give a lowest size of 18. Without a guide the lowest size
        // stays 0.
        least = std::max({guide.screenText.pointSizeF(), guide.answerPoints, guide.storyPoints});
    }
    return m_bmsg->Bmsg_Display(text, options, title, least);
}

} // namespace tutor::ui

namespace tutor::ui {

frmMsg* QtFeedbackPort::responseBox() const
{
    return m_box.data();
}

void QtFeedbackPort::setResponseBoxGuide(std::function<ResponseBoxGuide()> guide)
{
    m_guide = std::move(guide);
    // A guide set before the box exists is held in m_guide and handed over when ShowFeedback
    // creates the box.
    if (m_box)
        m_box->setGuide(m_guide);
}

} // namespace tutor::ui
