/*
 * Reads and writes RIFF wave files. parseWave walks the chunks of bytes already read, bounded by
 * kMaxWaveBytes. It serves readWaveInfo, which wants only the header facts, and loadPcmWave, which
 * also needs where the samples start and turns them into 16-bit values. pcmWaveBytes builds a
 * 16-bit PCM file in memory, which replaceFileAtomically can write out.
 */
#include "sound/WaveFile.h"

#include "app/RegularFile.h"
#include "base/SafeFile.h"

#include <algorithm>
#include <cstring>

namespace tutor {

namespace {

std::uint32_t le32(const unsigned char* p)
{
    // Little-endian; the top byte is widened to 32 bits before its shift so it cannot reach the
    // sign of an int. Bytes 10 27 00 00 (hex) give 10000.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void put16(std::string& s, std::uint16_t v)
{
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

} // namespace

int WaveInfo::durationMs() const
{
    // 44100 Hz, 2 channels and 16 bits give 176400 bytes a second, so 352800 data bytes last 2000
    // ms; any zero factor gives 0.
    const long long bytesPerSecond = static_cast<long long>(sampleRate) * channels * (bitsPerSample / 8);
    if (bytesPerSecond <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(dataBytes) * 1000 / bytesPerSecond);
}

namespace {

// Larger than any recording or lesson sound; a bigger "wave file" is refused, not loaded.
constexpr std::size_t kMaxWaveBytes = 256u * 1024u * 1024u;

// The header facts of a wave file's bytes, and where its samples start.
std::optional<WaveInfo> parseWave(std::string_view all, std::size_t* dataStart)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(all.data());
    // The 12-byte RIFF header must name the WAVE form; each chunk after it is an 8-byte head (id,
    // size) and a body.
    if (all.size() < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WaveInfo info;
    bool haveFormat = false;
    std::size_t pos = 12;
    // Walk the chunks; a few dozen is plenty for any real file and stops a looping header.
    for (int chunks = 0; chunks < 64 && pos + 8 <= all.size(); ++chunks) {
        const unsigned char* head = bytes + pos;
        const std::uint32_t size = le32(head + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > all.size())
                return std::nullopt;
            const unsigned char* fmt = bytes + body;
            const std::uint16_t format = le16(fmt);
            info.channels = le16(fmt + 2);
            info.sampleRate = static_cast<int>(le32(fmt + 4));
            info.bitsPerSample = le16(fmt + 14);
            // 1 = PCM; 0xFFFE = extensible, which our players read as PCM too.
            if ((format != 1 && format != 0xFFFE) || info.channels < 1 || info.sampleRate < 1 ||
                (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
                 info.bitsPerSample != 32))
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // A data chunk before any fmt chunk is refused, as its samples could not be read.
            if (!haveFormat)
                return std::nullopt;
            // A header written before the length was known may claim more than is there.
            info.dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, all.size() - body));
            if (dataStart)
                *dataStart = body;
            return info;
        }
        // Bodies are padded to even length: a 5-byte chunk at 12 puts the next at 26.
        pos = body + static_cast<std::size_t>(size) + (size & 1);
    }
    // No data chunk within 64 chunks or the bytes read.
    return std::nullopt;
}

} // namespace

std::optional<WaveInfo> readWaveInfo(const std::string& path)
{
    std::string all;
    if (!readRegularFile(path, kMaxWaveBytes, all))
        return std::nullopt;
    return parseWave(all, nullptr);
}

int PcmSamples::durationMs() const
{
    if (channels < 1 || sampleRate < 1)
        return 0;
    // samples holds all channels interleaved: 88200 samples in 2 channels at 44100 Hz last 1000
    // ms.
    return static_cast<int>(static_cast<long long>(samples.size()) * 1000 / channels / sampleRate);
}

std::optional<PcmSamples> loadPcmWave(const std::string& path)
{
    std::string all;
    if (!readRegularFile(path, kMaxWaveBytes, all))
        return std::nullopt;
    std::size_t start = 0;
    const auto info = parseWave(all, &start);
    if (!info)
        return std::nullopt;

    PcmSamples out;
    out.channels = info->channels;
    out.sampleRate = info->sampleRate;
    const int width = info->bitsPerSample / 8;
    // A trailing partial sample is dropped: 7 data bytes at 16 bits give 3 samples.
    const std::size_t count = info->dataBytes / static_cast<std::size_t>(width);
    out.samples.reserve(count);
    const auto* d = reinterpret_cast<const unsigned char*>(all.data() + start);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = d + i * static_cast<std::size_t>(width);
        // Keep the top 16 bits of each sample; 8-bit samples are unsigned.
        switch (width) {
        // 8-bit values 0, 128 and 255 become -32768, 0 and 32512.
        case 1: out.samples.push_back(static_cast<std::int16_t>((s[0] - 128) << 8)); break;
        case 2: out.samples.push_back(static_cast<std::int16_t>(le16(s))); break;
        // For 24 and 32 bits the last two bytes hold the top 16 bits.
        case 3: out.samples.push_back(static_cast<std::int16_t>(le16(s + 1))); break;
        default: out.samples.push_back(static_cast<std::int16_t>(le16(s + 2))); break;
        }
    }
    return out;
}

std::string pcmWaveBytes(const std::vector<std::int16_t>& samples, int sampleRate, int channels)
{
    // Each sample takes 2 bytes; the header is the 44-byte form, and the RIFF size is the file
    // length less 8.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, static_cast<std::uint16_t>(channels));
    put32(s, static_cast<std::uint32_t>(sampleRate));
    // Byte rate and block align: 16000 Hz mono gives 32000 and 2.
    put32(s, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (const std::int16_t v : samples)
        put16(s, static_cast<std::uint16_t>(v));
    return s;
}

bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    // Recordings are lesson material other accounts may play: readable by all, as before.
    SafeFile::Error e;
    if (SafeFile::replaceFile(path, bytes, &e, 0644))
        return true;
    // error is written only on failure; on success it keeps what it held.
    error = e.text;
    return false;
}

} // namespace tutor
