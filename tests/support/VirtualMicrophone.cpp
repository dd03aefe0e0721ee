/*
 * Captures from the input named TutorVirtualMicrophone on its own thread and stamps, on the
 * caller's clock, when the first loud sample arrived. The clock given to listen() must outlive the
 * thread, which finish() or the destructor stops and joins.
 */
#include "VirtualMicrophone.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <cstdlib>

namespace tutor::testing {

QAudioDevice VirtualMicrophone::device()
{
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        if (d.description() == QLatin1String("TutorVirtualMicrophone"))
            return d;
    return {};
}

void VirtualMicrophone::listen(const QElapsedTimer& clock, int threshold)
{
    m_clock = &clock;
    m_threshold = threshold;
    m_heardAt = -1;
    m_stop = false;
    start();
    // Spins until run() has started its source or has already ended, so listening has begun before
    // the caller plays anything.
    while (!m_listening && !isFinished())
        QThread::msleep(1);
}

void VirtualMicrophone::finish()
{
    m_stop = true;
    wait();
}

VirtualMicrophone::~VirtualMicrophone()
{
    finish();
}

void VirtualMicrophone::run()
{
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSource source(device(), format);
    source.setBufferSize(480 * 2 * 4); // a few milliseconds
    QIODevice* io = source.start();
    // This is set before the null check so that listen() stops waiting even when the source could
    // not start. In that case heardAtNs() stays -1.
    m_listening = true;
    if (!io)
        return;
    QByteArray chunk;
    while (!m_stop) {
        chunk = io->readAll();
        if (m_heardAt < 0 && !chunk.isEmpty()) {
            const qint64 now = m_clock->nsecsElapsed();
            const auto* s = reinterpret_cast<const qint16*>(chunk.constData());
            const qsizetype n = chunk.size() / 2;
            for (qsizetype i = 0; i < n; ++i)
                if (std::abs(s[i]) > m_threshold) {
                    // The loud sample lies this far before the end of what was read.
                    m_heardAt = now - (n - i) * 1000000000LL / format.sampleRate();
                    break;
                }
        }
        QThread::usleep(500);
    }
    source.stop();
}

} // namespace tutor::testing
