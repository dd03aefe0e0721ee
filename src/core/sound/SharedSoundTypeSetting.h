#pragma once

#include "sound/SoundTypeSetting.h"

namespace tutor {

class SettingsStore;

// The real one, kept in the shared settings file.
class SharedSoundTypeSetting final : public SoundTypeSetting {
public:
    explicit SharedSoundTypeSetting(SettingsStore& settings);
    std::string load() override;
    bool store(const std::string& soundType) override;

private:
    SettingsStore& m_settings;
};

} // namespace tutor
