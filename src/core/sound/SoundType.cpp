#include "sound/SoundType.h"

#include <algorithm>
#include <cctype>

namespace tutor {

std::string upperCased(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool playsWaveFiles(std::string_view soundType)
{
    return soundType == kSoundCard || soundType == kSoundCard2;
}

} // namespace tutor
