// The wave header reader and the sample loader: any file is read or refused within its own
// bounds; samples written by the recorder read back unchanged.

#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "sound/WaveFile.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const std::string folder = fuzz::scratchFolder() + "/wave";
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/sound.wav";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        FUZZ_CHECK(fd >= 0);
        FUZZ_CHECK(::write(fd, data, size) == static_cast<ssize_t>(size));
        ::close(fd);
    }
    const auto info = readWaveInfo(path);
    if (info) {
        FUZZ_CHECK(info->dataBytes <= size, "data larger than the file");
        FUZZ_CHECK(info->durationMs() >= 0);
    }
    const auto pcm = loadPcmWave(path);
    if (pcm) {
        FUZZ_CHECK(info.has_value());
        FUZZ_CHECK(pcm->samples.size() == info->dataBytes / static_cast<std::size_t>(info->bitsPerSample / 8));
        FUZZ_CHECK(pcm->durationMs() >= 0);
    }

    // The input as 16-bit samples, saved as the recorder saves them, reads back unchanged.
    std::vector<std::int16_t> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const int rate = 8000 + static_cast<int>(size % 40000);
    std::string error;
    FUZZ_CHECK(replaceFileAtomically(path, pcmWaveBytes(samples, rate, 1), error), error);
    const auto saved = loadPcmWave(path);
    FUZZ_CHECK(saved && saved->samples == samples && saved->sampleRate == rate && saved->channels == 1,
               "saved recording does not read back");
    FUZZ_CHECK(fuzz::folderListing(folder) == "sound.wav\n", "stray file: " + fuzz::folderListing(folder));
    return 0;
}
