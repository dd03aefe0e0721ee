/*
 * Exact match only: lower-case or empty types count as not wave.
 */
#include "sound/SoundType.h"

namespace tutor {

bool playsWaveFiles(std::string_view soundType)
{
    return soundType == kSoundCard || soundType == kSoundCard2;
}

} // namespace tutor
