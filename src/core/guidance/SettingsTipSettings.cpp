/*
 * Adapts the TipSettings interface onto SettingsStore. Reads and writes forward to the store with
 * an empty first argument. removeSection writes the section with no key and no value.
 */
#include "guidance/SettingsTipSettings.h"

#include <optional>

#include "app/SettingsStore.h"

namespace tutor {

SettingsTipSettings::SettingsTipSettings(SettingsStore& store)
    : m_store(store)
{
}

std::string SettingsTipSettings::read(std::string_view section, std::string_view key, std::string_view def)
{
    return m_store.GetSetting("", section, key, def);
}

void SettingsTipSettings::write(std::string_view section, std::string_view key, std::string_view value)
{
    m_store.SaveSetting("", section, key, value);
}

void SettingsTipSettings::removeSection(std::string_view section)
{
    m_store.WritePrivateProfileString(section, std::nullopt, std::nullopt, "");
}

} // namespace tutor
