#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tutor::testing {

// Listens on the virtual microphone that scripts/with-virtual-audio.sh feeds from the null
// output, in a thread of its own (a blocking player holds the main thread), and notes when the
// first sound above the noise floor arrives.
class VirtualMicrophone : public QThread {
public:
    static QAudioDevice device()
    {
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.description() == QLatin1String("TutorVirtualMicrophone"))
                return d;
        return {};
    }

    // Starts listening; heardAtNs() stays -1 until a sample louder than threshold arrives.
    void listen(const QElapsedTimer& clock, int threshold = 600)
    {
        m_clock = &clock;
        m_threshold = threshold;
        m_heardAt = -1;
        m_stop = false;
        start();
        while (!m_listening && !isFinished())
            QThread::msleep(1);
    }
    void reset() { m_heardAt = -1; }
    qint64 heardAtNs() const { return m_heardAt; }
    void finish()
    {
        m_stop = true;
        wait();
    }
    ~VirtualMicrophone() override { finish(); }

protected:
    void run() override
    {
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        QAudioSource source(device(), format);
        source.setBufferSize(480 * 2 * 4); // a few milliseconds
        QIODevice* io = source.start();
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

private:
    const QElapsedTimer* m_clock = nullptr;
    int m_threshold = 600;
    std::atomic<qint64> m_heardAt{-1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_listening{false};
};

} // namespace tutor::testing
