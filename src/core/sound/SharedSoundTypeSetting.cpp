#include "sound/SharedSoundTypeSetting.h"

#include "app/SettingsStore.h"
#include "sound/SoundType.h"

namespace tutor {

SharedSoundTypeSetting::SharedSoundTypeSetting(SettingsStore& settings)
    : m_settings(settings)
{
}

std::string SharedSoundTypeSetting::load()
{
    return upperCased(m_settings.GetSetting("carvetta", "Sound", "SoundType", ""));
}

bool SharedSoundTypeSetting::store(const std::string& soundType)
{
    return m_settings.SaveSetting("carvetta", "Sound", "SoundType", soundType);
}

} // namespace tutor
