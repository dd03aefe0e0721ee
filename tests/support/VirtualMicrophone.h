#pragma once

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>

namespace tutor::testing {

// Listens on the virtual microphone that scripts/with-virtual-audio.sh feeds from the null
// output, in a thread of its own (a blocking player holds the main thread), and notes when the
// first sound above the noise floor arrives.
class VirtualMicrophone : public QThread {
public:
    static QAudioDevice device();

    // Starts listening; heardAtNs() stays -1 until a sample louder than threshold arrives.
    void listen(const QElapsedTimer& clock, int threshold = 600);
    void reset() { m_heardAt = -1; }
    qint64 heardAtNs() const { return m_heardAt; }
    void finish();
    ~VirtualMicrophone() override;

protected:
    void run() override;

private:
    const QElapsedTimer* m_clock = nullptr;
    int m_threshold = 600;
    std::atomic<qint64> m_heardAt{-1};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_listening{false};
};

} // namespace tutor::testing
