#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tutor {

// The facts of a PCM wave file that the players and the recorder need.
struct WaveInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    int durationMs() const;
};

// Reads the header of a PCM wave file; nullopt when the file is missing or not a PCM wave.
std::optional<WaveInfo> readWaveInfo(const std::string& path);

// The samples of a PCM wave file as 16-bit values, channels interleaved.
struct PcmSamples {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    int durationMs() const;
};

// Reads a PCM wave file (8, 16, 24 or 32-bit) into 16-bit samples; nullopt when it is
// missing or not a PCM wave.
std::optional<PcmSamples> loadPcmWave(const std::string& path);

// A whole PCM wave file (header and samples) in memory.
std::string pcmWaveBytes(const std::vector<std::int16_t>& samples, int sampleRate, int channels);

// Replaces the wave file at path with bytes through SafeFile::replaceFile, so a crash or a
// full disk leaves either the old file or the new one. False (with a reason) when it failed;
// the old file is then untouched. The folder must exist.
bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

} // namespace tutor
