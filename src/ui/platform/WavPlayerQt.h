#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "sound/WavPlayer.h"

class QAudioSink;
class QBuffer;

namespace tutor {

// Plays wave files through Qt Multimedia's audio output. Both modes share one voice, so
// a new sound cuts off the one playing.
//
// Blocking play writes the samples itself and sleeps between writes: the program waits
// without running window events, as callers expect of a blocking player, and the wait is
// bounded by the file's length plus a margin, so a stalled device cannot hang it. With no
// output device both modes fail at once.
class WavPlayerQt final : public QObject, public WavPlayer {
    Q_OBJECT
public:
    explicit WavPlayerQt(QObject* parent = nullptr);
    ~WavPlayerQt() override;

    bool playBlocking(const std::string& path) override;
    bool playAsync(const std::string& path) override;
    void stop() override;
    void beep() override;
    std::string lastError() const override;

    // Extra time a blocking play may take beyond the file's length.
    static constexpr int kBlockingMarginMs = 500;
    // How long after the file's length a blocking play lets the device finish.
    static constexpr int kDrainMs = 60;

    // For measurements: true once the device has taken samples of the current sound.
    bool soundStarted() const;

private:
    bool fail(const std::string& why);

    std::string m_lastError;
    QPointer<QAudioSink> m_sink; // the non-blocking voice
    std::unique_ptr<QBuffer> m_buffer;
    QByteArray m_pcm;
};

} // namespace tutor
