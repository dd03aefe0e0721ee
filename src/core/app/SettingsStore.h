#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tutor {

struct AppState;
struct PlatformPaths;
class SystemMessages;

// Every persistent setting goes through here. A file argument is resolved as follows:
// one starting with "carvetta" (any letter case) is the shared settings file; one that is
// not an absolute path (the empty one and a bare name such as gIniFileName included) is
// the program settings file in the program's own folder; an absolute path is used as is.
//
// std::nullopt stands for the null key (list the keys, or remove the section on write)
// and the null value (remove the key).
class SettingsStore {
public:
    SettingsStore(AppState& app, const PlatformPaths& paths, SystemMessages& messages);

    std::string GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                        std::string_view def, std::string_view file);
    std::string GetPrivateProfileString_GetDirectory(std::string_view section,
                                                     std::optional<std::string_view> key,
                                                     std::string_view def, std::string_view file);
    std::string GetPrivateProfileString_Strict(std::string_view section, std::optional<std::string_view> key,
                                               std::string_view def, std::string_view file);
    // Returns false when the write failed (the old file is then left whole).
    bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                   std::optional<std::string_view> value, std::string_view file);

    std::string GetSetting(std::string_view file, std::string_view section, std::string_view key,
                           std::string_view def);
    bool SaveSetting(std::string_view file, std::string_view section, std::string_view key,
                     std::string_view value);

    std::string GetProfileString(std::string_view section, std::optional<std::string_view> key,
                                 std::string_view def);
    bool Writeprofile(std::string_view section, std::optional<std::string_view> key,
                      std::optional<std::string_view> value);

    // Paths of the program's rules (Linux mapping in PlatformPaths).
    std::string resolveFile(std::string_view file);
    std::string programSettingsFile() const;
    std::string GetWindowsDirectoryALWAYS() const;
    std::string GetWindowsDirectory();
    std::string GetAlternateWindowsDirectory();
    std::string GetCarvettaDirectory();
    std::string GetCarvettaIniFile(); // computed once, then cached (also when empty)

    // Per-user program-settings store (one value each), kept in a small INI file.
    std::string GetUserValue(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view def);
    bool SaveUserValue(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view value);

    // The error of the last read that failed (a file that exists but cannot be read: too
    // large, no permission, not a regular file); cleared by clearReadError.
    const std::string& lastReadError() const { return m_lastReadError; }
    void clearReadError() { m_lastReadError.clear(); }

    AppState& app() { return m_app; }
    const PlatformPaths& paths() const { return m_paths; }
    SystemMessages& messages() { return m_messages; }

private:
    AppState& m_app;
    const PlatformPaths& m_paths;
    SystemMessages& m_messages;
    std::optional<std::string> m_carvettaIniCache;
    std::string m_lastReadError;
    bool m_writeFailureShown = false;
};

} // namespace tutor
