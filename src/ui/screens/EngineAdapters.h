#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "base/RandomNumbers.h"
#include "engine/FeedbackPort.h"
#include "engine/LessonSettings.h"

class QWidget;

namespace tutor {

class SettingsStore;
class SoundSink;
class SystemMessages;

} // namespace tutor

namespace tutor::ui {

class BMsgDisplay;
class frmMsg;
struct ResponseBoxGuide;

// The exercise screen's settings, in the program settings file (or the client's).
class StoreLessonSettings final : public LessonSettings {
public:
    explicit StoreLessonSettings(SettingsStore& store);
    std::string get(const std::string& section, const std::string& key, const std::string& def) override;
    bool save(const std::string& section, const std::string& key, const std::string& value) override;

private:
    SettingsStore& m_store;
};

// ShowFeedback through the response box frmMsg and Bmsg_Display through frmBMsg, both
// modal over the given window.
class QtFeedbackPort final : public FeedbackPort {
public:
    // random: the program's source; it picks which of the right-answer pictures shows.
    QtFeedbackPort(SystemMessages& messages, SoundSink* sound, std::string dataDir, RandomDraw random,
                   QWidget* parent);
    ~QtFeedbackPort() override;
    void ShowFeedback(const std::string& text, int milliseconds, const std::string& kind, bool flag) override;
    int Bmsg_Display(const std::string& text, const std::string& options, const std::string& title) override;
    frmMsg* responseBox() const;
    // What the response box must respect on the screen it speaks over (see frmMsg).
    void setResponseBoxGuide(std::function<ResponseBoxGuide()> guide);

private:
    SystemMessages& m_messages;
    SoundSink* m_sound;
    std::string m_dataDir;
    RandomDraw m_random;
    QPointer<QWidget> m_parent;
    QPointer<frmMsg> m_box;
    std::function<ResponseBoxGuide()> m_guide;
    std::unique_ptr<BMsgDisplay> m_bmsg;
};

} // namespace tutor::ui
