/*
 * Checks reading and writing of PCM wave files and the recording buffer that builds them.
 * pcmWaveBytes produces the bytes a test writes, replaceFileAtomically stores them, readWaveInfo
 * reads the header back, and loadPcmWave turns 8, 16 or 24-bit samples into 16-bit ones.
 * RecordingTake collects raw recorder bytes in chunks of any size and produces wave bytes itself.
 */
#include "sound/WaveFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "SoundFakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

TEST(WaveFile, a_written_wave_reads_back_with_its_length)
{
    TempDir dir;
    const std::vector<std::int16_t> samples(8000, 1000); // half a second at 16 kHz
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(dir.file("a.wav"), pcmWaveBytes(samples, 16000, 1), error)) << error;
    const auto info = readWaveInfo(dir.file("a.wav"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 16000);
    EXPECT_EQ(info->bitsPerSample, 16);
    // 8000 mono 16-bit samples take 16000 data bytes, which at 32000 bytes per second last 500 ms.
    EXPECT_EQ(info->dataBytes, 16000u);
    EXPECT_EQ(info->durationMs(), 500);
}

TEST(WaveFile, files_that_are_not_pcm_waves_are_refused)
{
    TempDir dir;
    std::string pcm = pcmWaveBytes(std::vector<std::int16_t>(100, 0), 8000, 1);
    std::string compressed = pcm;
    compressed[20] = 2; // ADPCM
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "hello, this is not a wave file at all"},
        {"truncated header", pcm.substr(0, 30)},
        {"compressed", compressed},
    };
    for (const auto& [name, bytes] : cases) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
        EXPECT_FALSE(readWaveInfo(dir.file(name))) << name;
    }
    EXPECT_FALSE(readWaveInfo(dir.file("missing.wav")));
}

TEST(WaveFile, a_header_claiming_more_data_than_the_file_holds_is_cut_to_the_file)
{
    TempDir dir;
    std::string bytes = pcmWaveBytes(std::vector<std::int16_t>(1000, 0), 8000, 1);
    // Keeps the 44-byte header but only 500 of the 2000 data bytes it announces; the reported
    // length is cut to what the file holds.
    bytes.resize(44 + 500);
    std::ofstream(dir.file("short.wav"), std::ios::binary) << bytes;
    const auto info = readWaveInfo(dir.file("short.wav"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataBytes, 500u);
}

TEST(WaveFile, a_failed_replace_leaves_the_old_file_and_no_leftovers)
{
    TempDir dir;
    std::string error;
    // Renaming over a folder fails whatever the rights: the write happens, the swap does not.
    std::filesystem::create_directories(dir.file("taken.wav/inside"));
    EXPECT_FALSE(replaceFileAtomically(dir.file("taken.wav"), "new", error));
    EXPECT_FALSE(error.empty());
    // The folder is left in place and is the only entry left, so the temporary file written first
    // was removed.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken.wav/inside")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary file left";

    EXPECT_FALSE(replaceFileAtomically(dir.file("no-such-folder/a.wav"), "new", error));

    ASSERT_TRUE(replaceFileAtomically(dir.file("keep.wav"), "old", error));
    // Replacing an existing file succeeds and leaves only the new content.
    ASSERT_TRUE(replaceFileAtomically(dir.file("keep.wav"), "new", error));
    EXPECT_EQ(readFile(dir.file("keep.wav")), "new");
}

} // namespace

#include "sound/RecordingTake.h"

namespace {

TEST(WaveFile, loads_8_16_and_24_bit_samples_as_16_bit)
{
    TempDir dir;
    // Same two samples (+0.5 and -0.5 of full scale) in three widths, one header each.
    const auto header = [](int bits, std::uint32_t dataBytes) {
        // Starts from an 8 kHz mono header with no data and patches in the width, block size,
        // bytes per second and data length; rate is 8000 times the bytes per sample, 24000 for 24
        // bits.
        std::string h = pcmWaveBytes({}, 8000, 1);
        h[34] = static_cast<char>(bits);
        h[32] = static_cast<char>(bits / 8);
        const std::uint32_t rate = 8000u * static_cast<std::uint32_t>(bits / 8);
        for (int i = 0; i < 4; ++i) {
            // Each 32-bit field is written least significant byte first, byte i being (value >>
            // 8i) & 0xff.
            h[28 + i] = static_cast<char>((rate >> (8 * i)) & 0xff);
            h[40 + i] = static_cast<char>((dataBytes >> (8 * i)) & 0xff);
        }
        return h;
    };
    const std::vector<std::pair<int, std::string>> cases = {
        {8, std::string("\xC0\x40", 2)},
        {16, std::string("\x00\x40\x00\xC0", 4)},
        {24, std::string("\x00\x00\x40\x00\x00\xC0", 6)},
    };
    for (const auto& [bits, data] : cases) {
        const std::string file = dir.file(std::to_string(bits) + ".wav");
        std::ofstream(file, std::ios::binary) << header(bits, static_cast<std::uint32_t>(data.size())) + data;
        const auto wave = loadPcmWave(file);
        ASSERT_TRUE(wave) << bits;
        // All three widths must load as the same two 16-bit values.
        EXPECT_EQ(wave->samples, (std::vector<std::int16_t>{16384, -16384})) << bits;
    }
}

TEST(RecordingTake, joins_samples_split_across_chunks_and_reports_the_peak)
{
    RecordingTake take(16000);
    const char first[] = {0x00, 0x40, 0x00}; // one sample and half of the next
    const char second[] = {static_cast<char>(0xC0)};
    // The odd byte is held until the next chunk completes the sample, and the peak reported stays
    // 50 because the completed sample has the same magnitude.
    EXPECT_EQ(take.append(first, 3), 50);
    EXPECT_EQ(take.append(second, 1), 50);
    EXPECT_EQ(take.samples(), (std::vector<std::int16_t>{16384, -16384}));
    const std::string bytes = take.waveBytes();
    // A 44-byte header plus two 16-bit samples.
    EXPECT_EQ(bytes.size(), 44u + 4u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
}

} // namespace
