/*
 * Keeps the chosen sound type in the shared settings. load upper-cases it in the locale so it
 * matches the sound type names, and yields empty when none is stored.
 */
#include "sound/SharedSoundTypeSetting.h"

#include "app/SettingsStore.h"
#include "base/Text.h"
#include "sound/SoundType.h"

namespace tutor {

SharedSoundTypeSetting::SharedSoundTypeSetting(SettingsStore& settings)
    : m_settings(settings)
{
}

std::string SharedSoundTypeSetting::load()
{
    return upperCase(m_settings.GetSetting("carvetta", "Sound", "SoundType", ""), LetterCase::InLocale);
}

bool SharedSoundTypeSetting::store(const std::string& soundType)
{
    return m_settings.SaveSetting("carvetta", "Sound", "SoundType", soundType);
}

} // namespace tutor
