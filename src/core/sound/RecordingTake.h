#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tutor {

// One recording in memory, 16-bit mono samples, until the user saves it.
class RecordingTake {
public:
    explicit RecordingTake(int sampleRate = 16000);

    void clear();
    // Appends raw little-endian 16-bit samples as the device delivers them; a trailing odd
    // byte is kept for the next chunk. Returns the peak of this chunk, 0..100.
    int append(const char* bytes, std::size_t size);

    int sampleRate() const { return m_sampleRate; }
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    int durationMs() const;
    bool empty() const { return m_samples.empty(); }
    // The take as a PCM wave file.
    std::string waveBytes() const;

private:
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
    std::string m_pending;
};

} // namespace tutor
