#include "ui/platform/WavPlayerQt.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>

#include "sound/WaveFile.h"

namespace tutor {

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
    return "unknown audio error";
}

} // namespace

WavPlayerQt::WavPlayerQt(QObject* parent)
    : QObject(parent)
{
}

WavPlayerQt::~WavPlayerQt()
{
    stop();
}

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
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
    }
    m_buffer.reset();
    m_pcm.clear();
}

void WavPlayerQt::beep()
{
    QApplication::beep();
}

bool WavPlayerQt::soundStarted() const
{
    return m_sink && m_sink->processedUSecs() > 0;
}

bool WavPlayerQt::playBlocking(const std::string& path)
{
    stop();
    m_lastError.clear();
    const auto wave = loadPcmWave(path);
    if (!wave)
        return fail("not a readable PCM wave file");
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return fail("no audio output device");

    const QByteArray pcm = bytesOf(*wave);
    const qint64 lengthMs = wave->durationMs();
    QElapsedTimer clock;
    clock.start();
    QAudioSink sink(device, formatOf(*wave));
    QIODevice* io = sink.start();
    if (!io || sink.error() != QAudio::NoError)
        return fail(errorText(sink.error()));

    const qint64 deadline = lengthMs + kBlockingMarginMs;
    qint64 written = 0;
    while (written < pcm.size() && clock.elapsed() < deadline) {
        const qint64 room = std::min<qint64>(sink.bytesFree(), pcm.size() - written);
        const qint64 n = room > 0 ? io->write(pcm.constData() + written, room) : 0;
        if (n < 0 || sink.error() == QAudio::IOError || sink.error() == QAudio::FatalError) {
            sink.stop();
            return fail(errorText(sink.error()));
        }
        written += n;
        if (n == 0)
            QThread::msleep(5);
    }
    // The last samples are still in the device's buffer: wait until their time has come,
    // and a little longer for the device's own delay, so the end is not cut off.
    const qint64 end = std::min(lengthMs + kDrainMs, deadline);
    while (clock.elapsed() < end)
        QThread::msleep(std::clamp<qint64>(end - clock.elapsed(), 1, 20));
    sink.stop();
    return true;
}

bool WavPlayerQt::playAsync(const std::string& path)
{
    stop();
    m_lastError.clear();
    const auto wave = loadPcmWave(path);
    if (!wave)
        return fail("not a readable PCM wave file");
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return fail("no audio output device");

    m_pcm = bytesOf(*wave);
    m_buffer = std::make_unique<QBuffer>(&m_pcm);
    m_buffer->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, formatOf(*wave), this);
    m_sink = sink;
    // Let go of the voice once the sound has played out.
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (state == QAudio::IdleState && m_sink == sink) {
            sink->stop();
            sink->deleteLater();
        }
    });
    sink->start(m_buffer.get());
    if (sink->error() != QAudio::NoError) {
        const std::string why = errorText(sink->error());
        stop();
        return fail(why);
    }
    return true;
}

} // namespace tutor
