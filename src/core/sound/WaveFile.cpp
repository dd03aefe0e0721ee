#include "sound/WaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace tutor {

namespace {

std::uint32_t le32(const unsigned char* p)
{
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

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

int WaveInfo::durationMs() const
{
    const long long bytesPerSecond = static_cast<long long>(sampleRate) * channels * (bitsPerSample / 8);
    if (bytesPerSecond <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(dataBytes) * 1000 / bytesPerSecond);
}

std::optional<WaveInfo> readWaveInfo(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;

    WaveInfo info;
    bool haveFormat = false;
    // Walk the chunks; a few dozen is plenty for any real file and stops a looping header.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8))
            return std::nullopt;
        const std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16))
                return std::nullopt;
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
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat)
                return std::nullopt;
            // A header written before the length was known may claim more than is there.
            const auto here = in.tellg();
            in.seekg(0, std::ios::end);
            const auto left = static_cast<std::uint64_t>(in.tellg() - here);
            info.dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, left));
            return info;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

int PcmSamples::durationMs() const
{
    if (channels < 1 || sampleRate < 1)
        return 0;
    return static_cast<int>(static_cast<long long>(samples.size()) * 1000 / channels / sampleRate);
}

std::optional<PcmSamples> loadPcmWave(const std::string& path)
{
    const auto info = readWaveInfo(path);
    if (!info)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Find the data chunk by walking the chunks, not by searching: other bytes may spell "data".
    std::size_t start = std::string::npos;
    for (std::size_t pos = 12; pos + 8 <= all.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(all.data() + pos);
        const std::uint32_t chunk = le32(p + 4);
        if (std::memcmp(p, "data", 4) == 0) {
            start = pos + 8;
            break;
        }
        pos += 8 + static_cast<std::size_t>(chunk) + (chunk & 1);
    }
    if (start == std::string::npos || start + info->dataBytes > all.size())
        return std::nullopt;

    PcmSamples out;
    out.channels = info->channels;
    out.sampleRate = info->sampleRate;
    const int width = info->bitsPerSample / 8;
    const std::size_t count = info->dataBytes / static_cast<std::size_t>(width);
    out.samples.reserve(count);
    const auto* d = reinterpret_cast<const unsigned char*>(all.data() + start);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = d + i * static_cast<std::size_t>(width);
        // Keep the top 16 bits of each sample; 8-bit samples are unsigned.
        switch (width) {
        case 1: out.samples.push_back(static_cast<std::int16_t>((s[0] - 128) << 8)); break;
        case 2: out.samples.push_back(static_cast<std::int16_t>(le16(s))); break;
        case 3: out.samples.push_back(static_cast<std::int16_t>(le16(s + 1))); break;
        default: out.samples.push_back(static_cast<std::int16_t>(le16(s + 2))); break;
        }
    }
    return out;
}

std::string pcmWaveBytes(const std::vector<std::int16_t>& samples, int sampleRate, int channels)
{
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
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            error = n < 0 ? std::strerror(errno) : "short write";
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace tutor
