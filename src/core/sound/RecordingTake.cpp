/*
 * Collects device bytes into 16-bit samples, reports each chunk's peak, and turns the take into
 * wave-file bytes.
 */
#include "sound/RecordingTake.h"

#include <algorithm>
#include <cstdlib>

#include "sound/WaveFile.h"

namespace tutor {

RecordingTake::RecordingTake(int sampleRate)
    : m_sampleRate(sampleRate)
{
}

void RecordingTake::clear()
{
    m_samples.clear();
    m_pending.clear();
}

int RecordingTake::append(const char* bytes, std::size_t size)
{
    m_pending.append(bytes, size);
    const std::size_t pairs = m_pending.size() / 2;
    int peak = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const auto lo = static_cast<unsigned char>(m_pending[2 * i]);
        const auto hi = static_cast<unsigned char>(m_pending[2 * i + 1]);
        const auto v = static_cast<std::int16_t>(lo | (hi << 8));
        m_samples.push_back(v);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    m_pending.erase(0, pairs * 2);
    // The peak is scaled to 0..100: 16384 gives 50, and -32768 (abs 32768) gives 100.
    return peak * 100 / 32768;
}

int RecordingTake::durationMs() const
{
    // Widened before multiplying by 1000. For example, 24000 samples at 16000 Hz give 1500 ms.
    return static_cast<int>(static_cast<long long>(m_samples.size()) * 1000 / m_sampleRate);
}

std::string RecordingTake::waveBytes() const
{
    return pcmWaveBytes(m_samples, m_sampleRate, 1);
}

} // namespace tutor
