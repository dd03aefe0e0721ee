/*
 * Shapes the synthetic voice: a rate becomes a duration stretch, and the silence before the first
 * sound is trimmed as samples arrive.
 */
#include "sound/VoiceShaping.h"

#include <algorithm>
#include <cstdlib>

namespace tutor {

double durationStretchForRate(int rate)
{
    const double r = std::clamp(rate, -10, 10) / 10.0;
    // Slower rates stretch linearly up to 3, and faster ones shrink toward 1 - 100/175: rate -5
    // gives 2.0, rate 5 about 0.71.
    if (r < 0)
        return 1.0 - r * 2.0;
    return 1.0 - r * (100.0 / 175.0);
}

LeadingSilenceTrim::LeadingSilenceTrim(int sampleRate)
    : m_leadIn(static_cast<std::size_t>(std::max(sampleRate, 0)) * kLeadInMs / 1000)
{
}

void LeadingSilenceTrim::feed(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& play)
{
    if (m_heard) {
        play.insert(play.end(), samples, samples + count);
        return;
    }
    const std::int16_t* end = samples + count;
    const std::int16_t* first =
        std::find_if(samples, end, [](std::int16_t s) { return std::abs(static_cast<int>(s)) >= kThreshold; });
    m_quiet.insert(m_quiet.end(), samples, first);
    // Only the newest lead-in's worth of quiet is kept; at 16000 Hz that is 240 samples.
    if (m_quiet.size() > m_leadIn)
        m_quiet.erase(m_quiet.begin(), m_quiet.end() - static_cast<std::ptrdiff_t>(m_leadIn));
    if (first == end)
        return;
    m_heard = true;
    play.insert(play.end(), m_quiet.begin(), m_quiet.end());
    play.insert(play.end(), first, end);
    m_quiet.clear();
    m_quiet.shrink_to_fit();
}

} // namespace tutor
