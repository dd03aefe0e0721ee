#pragma once

#include <QAudioDevice>
#include <QBuffer>
#include <QByteArray>
#include <QWidget>

#include <string>

#include "sound/RecordingTake.h"

class QAudioSink;
class QAudioSource;
class QIODevice;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tutor {

class MessageBoxes;

} // namespace tutor

namespace tutor::ui {

// Records a new version of one wave file: record, stop, listen, save. The take stays in
// memory until Save, which replaces the file in one step (the old file stays whole if the
// save fails). Records 16 kHz mono 16-bit from the default microphone, with a level meter.
// Opens beside its caller without blocking it.
class RecorderWindow : public QWidget {
    Q_OBJECT
public:
    RecorderWindow(const QString& wavePath, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~RecorderWindow() override;

    // Records from this microphone instead of the default one.
    void setInputDevice(const QAudioDevice& device);

    static constexpr int kSampleRate = 16000;

    // For screen tests.
    QPushButton* recordButton() const { return m_record; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* playButton() const { return m_play; }
    QPushButton* saveButton() const { return m_save; }
    QString status() const;
    int level() const;
    const RecordingTake& take() const { return m_take; }
    // Holds this take as if it had just been recorded (no microphone is needed).
    void setTakeForTest(const RecordingTake& take);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void record();
    void stopAll();
    void play();
    void save();
    void readSamples();
    void updateButtons();
    void setStatus(const QString& text);

    std::string m_path;
    MessageBoxes& m_boxes;
    QAudioDevice m_input;
    RecordingTake m_take{kSampleRate};
    bool m_unsaved = false;

    QAudioSource* m_source = nullptr;
    QIODevice* m_sourceIo = nullptr;
    QAudioSink* m_sink = nullptr;
    QByteArray m_playback;
    QBuffer m_playbackBuffer;

    QLabel* m_file = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_meter = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace tutor::ui
