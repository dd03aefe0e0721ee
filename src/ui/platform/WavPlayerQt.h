#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

#include "sound/WavPlayer.h"

class QAudioSink;
class QIODevice;

namespace tutor::ui {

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

    // True once the device has played the first samples of the current sound.
    bool soundStarted() const;

private:
    bool fail(const std::string& why);
    // Opens the voice on a file and hands the device its first samples.
    bool open(const std::string& path);
    // Hands the device what it has room for; false on a device error.
    bool feed();
    bool finished() const;
    void feedAsync();

    std::string m_lastError;
    // The one voice: samples are pushed as the device makes room, so the first ones leave
    // before play returns.
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_io = nullptr;
    QByteArray m_pcm;
    qint64 m_written = 0;
    qint64 m_lengthMs = 0;
    QElapsedTimer m_clock;
    QTimer m_feeder;
};

} // namespace tutor::ui
