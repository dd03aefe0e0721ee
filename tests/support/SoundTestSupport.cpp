#include "SoundTestSupport.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "sound/WaveFile.h"

namespace tutor::testing {

void writeTone(const std::string& path, int milliseconds, double hz)
{
    // At 16000 Hz there are 16 samples a millisecond, so 250 ms makes 4000 samples of a sine with
    // amplitude 8000, well inside the 16-bit range.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(16 * milliseconds));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / 16000.0));
    std::ofstream(path, std::ios::binary) << pcmWaveBytes(samples, 16000, 1);
}

int ScriptedBoxes::show(const std::string& text, int style, const std::string& title)
{
    shown.push_back({text, style, title});
    if (answers.empty())
        return (style & 7) == vbYesNo ? vbYes : vbOK;
    const int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

} // namespace tutor::testing
