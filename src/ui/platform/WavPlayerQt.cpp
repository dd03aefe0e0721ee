/*
 * Plays PCM wave files through a Qt audio sink in push mode, with one voice for both modes. open()
 * stops any current sound, loads the file, starts the sink and writes its first samples. feed()
 * then tops the sink up as it makes room. In async mode the 10 ms m_feeder timer drives feed(); in
 * blocking mode a sleep loop does. Both end through finished(), which bounds play by the file's
 * length plus kBlockingMarginMs, and through stop(), which releases everything.
 */
#include "ui/platform/WavPlayerQt.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

#include "sound/WaveFile.h"

namespace tutor::ui {

namespace {

// The format of a loaded wave; the sound server resamples it as needed.
QAudioFormat formatOf(const PcmSamples& wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QByteArray bytesOf(const PcmSamples& wave)
{
    // The byte count is the sample count times two, since the samples are 16-bit.
    return QByteArray(reinterpret_cast<const char*>(wave.samples.data()),
                      static_cast<qsizetype>(wave.samples.size() * sizeof(std::int16_t)));
}

const char* errorText(QAudio::Error error)
{
    switch (error) {
    case QAudio::NoError: return "no error";
    case QAudio::OpenError: return "the audio output could not be opened";
    case QAudio::IOError: return "the audio output failed while playing";
    case QAudio::UnderrunError: return "the audio output ran out of samples";
    case QAudio::FatalError: return "the audio output is not usable";
    }
    // Reached only for values the switch does not name.
    return "unknown audio error";
}

} // namespace

WavPlayerQt::WavPlayerQt(QObject* parent)
    : QObject(parent)
{
    m_feeder.setInterval(10);
    connect(&m_feeder, &QTimer::timeout, this, [this] { feedAsync(); });
}

WavPlayerQt::~WavPlayerQt()
{
    stop();
}

// It returns false so callers can write "return fail(...)".
bool WavPlayerQt::fail(const std::string& why)
{
    m_lastError = why;
    return false;
}

std::string WavPlayerQt::lastError() const
{
    return m_lastError;
}

void WavPlayerQt::stop()
{
    m_feeder.stop();
    if (m_sink)
        m_sink->stop();
    // Destroying the sink also invalidates the device it returned, so m_io is cleared with it.
    m_sink.reset();
    m_io = nullptr;
    m_pcm.clear();
    m_written = 0;
}

void WavPlayerQt::beep()
{
    QApplication::beep();
}

bool WavPlayerQt::soundStarted() const
{
    // processedUSecs() rises only once the device has consumed samples.
    return m_sink && m_sink->processedUSecs() > 0;
}

bool WavPlayerQt::open(const std::string& path)
{
    // Stopping first is what makes a new sound cut off the one playing.
    stop();
    m_lastError.clear();
    const auto wave = loadPcmWave(path);
    if (!wave)
        return fail("not a readable PCM wave file");
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return fail(kNoOutputDevice);

    m_pcm = bytesOf(*wave);
    m_lengthMs = wave->durationMs();
    // The clock starts before the sink opens, and finished() measures from here.
    m_clock.start();
    m_sink = std::make_unique<QAudioSink>(device, formatOf(*wave));
    m_io = m_sink->start();
    if (!m_io || m_sink->error() != QAudio::NoError) {
        // The error text is taken before stop() destroys the sink.
        const std::string why = errorText(m_sink->error());
        stop();
        return fail(why);
    }
    // Writing at once means the first samples leave before play returns.
    if (!feed()) {
        const std::string why = errorText(m_sink->error());
        stop();
        return fail(why);
    }
    return true;
}

bool WavPlayerQt::feed()
{
    // The write is capped by the sink's free space and the bytes left: with 8000 free and 3000
    // left, 3000 are written.
    const qint64 room = std::min<qint64>(m_sink->bytesFree(), m_pcm.size() - m_written);
    if (room > 0) {
        const qint64 n = m_io->write(m_pcm.constData() + m_written, room);
        if (n < 0)
            return false;
        m_written += n;
    }
    // An underrun does not count as a failure; only IOError and FatalError end the play.
    return m_sink->error() != QAudio::IOError && m_sink->error() != QAudio::FatalError;
}

// Done when the device reports every sample played (its clock runs a little behind ours),
// or when the margin is used up, so a stalled device cannot hold the voice.
bool WavPlayerQt::finished() const
{
    // For a 1000 ms file, play ends by 1500 ms at the latest. It ends earlier only when all bytes
    // are written, 1000 ms have passed, and the device reports at least 1,000,000 µs played.
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed >= m_lengthMs + kBlockingMarginMs)
        return true;
    return m_written >= m_pcm.size() && elapsed >= m_lengthMs && m_sink->processedUSecs() >= m_lengthMs * 1000;
}

void WavPlayerQt::feedAsync()
{
    // Async play ends when the sink is gone, a write fails or the sound is finished; stop() also
    // halts this timer.
    if (!m_sink || !feed() || finished())
        stop();
}

bool WavPlayerQt::playBlocking(const std::string& path)
{
    if (!open(path))
        return false;
    // Waits without running window events, as callers of a blocking player expect.
    while (!finished()) {
        if (!feed()) {
            const std::string why = errorText(m_sink->error());
            stop();
            return fail(why);
        }
        // The loop sleeps without running events, so a blocking play leaves the window frozen for
        // at most length plus margin.
        QThread::msleep(5);
    }
    // The device is released as soon as the sound is done.
    stop();
    return true;
}

bool WavPlayerQt::playAsync(const std::string& path)
{
    if (!open(path))
        return false;
    m_feeder.start();
    return true;
}

} // namespace tutor::ui
