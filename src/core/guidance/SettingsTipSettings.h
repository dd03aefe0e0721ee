#pragma once

#include "guidance/TipSettings.h"

namespace tutor {

class SettingsStore;

// Quick-tip switches kept in the program settings file through the settings store.
class SettingsTipSettings final : public TipSettings {
public:
    explicit SettingsTipSettings(SettingsStore& store);
    std::string read(std::string_view section, std::string_view key, std::string_view def) override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;
    void removeSection(std::string_view section) override;

private:
    SettingsStore& m_store;
};

} // namespace tutor
