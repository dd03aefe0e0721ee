/*
 * Maps the program's settings calls onto INI files on this system. Read and write calls pass their
 * file argument through resolveFile, which picks the shared file, the program settings file or an
 * absolute path, and then hand it to IniFile. Failed reads are logged and kept for lastReadError.
 * Failed writes are logged and shown in a box once per object. The shared file's location is
 * looked up once and cached, and the directory helpers build on it and on gWinIniWriteProtected.
 * Per-user values go to a separate file under userDataDir.
 */
#include "app/SettingsStore.h"

#include <cerrno>

#include <sys/stat.h>

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/MessageBoxes.h"
#include "app/PathRoutines.h"
#include "app/PlatformPaths.h"
#include "app/SystemMessages.h"
#include "base/Text.h"

namespace tutor {

namespace {

bool isSharedFileArgument(std::string_view file)
{
    // Only the first eight characters are compared, lower-cased, so "Carvetta", "carvetta.ini" and
    // "CARVETTA2" all name the shared file; a shorter word never matches.
    return lowerCase(file.substr(0, 8), LetterCase::InLocale) == "carvetta";
}

bool isAbsolute(std::string_view file)
{
    // An empty string is not absolute, so resolveFile sends it to the program settings file.
    return !file.empty() && file.front() == '/';
}

// Appended to userDataDir, which has no trailing slash, so the leading '/' is needed.
constexpr const char* kUserValuesFile = "/lexavo-tutor/user.ini";

} // namespace

SettingsStore::SettingsStore(AppState& app, const PlatformPaths& paths, SystemMessages& messages)
    : m_app(app)
    , m_paths(paths)
    , m_messages(messages)
{
}

std::string SettingsStore::programSettingsFile() const
{
    std::string name = m_app.gIniFileName;
    if (name.empty()) // never let an unnamed module write to the folder itself
        name = m_app.profile.settingsFileName();
    // A gIniFileName that is itself absolute is used as it stands; a bare name such as "t1.ini"
    // becomes appWriteDir + "/t1.ini".
    if (isAbsolute(name))
        return name;
    return m_paths.appWriteDir + "/" + name;
}

std::string SettingsStore::resolveFile(std::string_view file)
{
    // When no shared file exists, the name in the current Windows directory (the alternate one
    // while it is protected) is used even if absent, so a write creates it there.
    if (isSharedFileArgument(file)) {
        std::string shared = GetCarvettaIniFile();
        if (shared.empty())
            shared = GetWindowsDirectory() + "carvetta.ini";
        return shared;
    }
    if (!isAbsolute(file))
        return programSettingsFile();
    return std::string(file);
}

std::string SettingsStore::GetPrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                                   std::string_view def, std::string_view file)
{
    // Checked before resolving: with no shared file and a protected Windows folder, the
    // directory entries still come from a shared file kept in the real Windows folder.
    if (isSharedFileArgument(file) && m_app.gWinIniWriteProtected) {
        const std::string s = lowerCase(section, LetterCase::InLocale);
        // Without this branch, resolving a shared file argument while the folder is protected
        // would call GetAlternateWindowsDirectory, which reads "directories" from the shared file
        // through this same method again, without end.
        if ((s == "directories" || s == "contact info") && GetCarvettaIniFile().empty())
            return GetPrivateProfileString_GetDirectory(section, key, def, file);
    }
    return GetPrivateProfileString_Strict(section, key, def, resolveFile(file));
}

std::string SettingsStore::GetPrivateProfileString_GetDirectory(std::string_view section,
                                                                std::optional<std::string_view> key,
                                                                std::string_view def, std::string_view file)
{
    // Reads straight from the real configuration folder, bypassing resolveFile and so
    // GetAlternateWindowsDirectory.
    if (isSharedFileArgument(file) && GetCarvettaIniFile().empty())
        return GetPrivateProfileString_Strict(section, key, def, GetWindowsDirectoryALWAYS() + "carvetta.ini");
    return GetPrivateProfileString_Strict(section, key, def, resolveFile(file));
}

std::string SettingsStore::GetPrivateProfileString_Strict(std::string_view section,
                                                          std::optional<std::string_view> key, std::string_view def,
                                                          std::string_view file)
{
    IniFile::Error error;
    std::string value = IniFile::read(std::string(file), section, key, def, &error);
    if (error.number != 0) {
        // A later successful read leaves this text in place; only clearReadError empties it.
        m_lastReadError = error.text;
        m_messages.SysMsg(errorIn("GetPrivateProfileString", error.number, error.text), kLog);
    }
    return value;
}

bool SettingsStore::WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                                              std::optional<std::string_view> value, std::string_view file)
{
    IniFile::Error error;
    if (IniFile::write(resolveFile(file), section, key, value, &error))
        return true;
    // Every failure is logged; the user is told once a run, not at every setting.
    m_messages.SysMsg(errorIn("WritePrivateProfileString", error.number, error.text), kLog);
    // The flag belongs to this object, so each SettingsStore shows the box at most once, however
    // many writes fail.
    if (!m_writeFailureShown) {
        m_writeFailureShown = true;
        m_messages.boxes().show("A setting could not be saved: " + error.text
                                    + "\n\nThe earlier settings are kept. Check that the disk is not full and that "
                                      "you may write to that folder.",
                                vbExclamation, "Settings not saved");
    }
    return false;
}

std::string SettingsStore::GetSetting(std::string_view file, std::string_view section, std::string_view key,
                                      std::string_view def)
{
    // An empty file argument becomes gIniFileName, which resolveFile then treats like any other
    // name.
    return GetPrivateProfileString(section, key, def, file.empty() ? std::string_view(m_app.gIniFileName) : file);
}

bool SettingsStore::SaveSetting(std::string_view file, std::string_view section, std::string_view key,
                                std::string_view value)
{
    return WritePrivateProfileString(section, key, value,
                                     file.empty() ? std::string_view(m_app.gIniFileName) : file);
}

std::string SettingsStore::GetProfileString(std::string_view section, std::optional<std::string_view> key,
                                            std::string_view def)
{
    // When the folder is writable, win.ini there is read directly, without resolveFile. Otherwise
    // windows.ini in the alternate folder is read through the usual routing.
    if (!m_app.gWinIniWriteProtected)
        return GetPrivateProfileString_Strict(section, key, def, GetWindowsDirectoryALWAYS() + "win.ini");
    return GetPrivateProfileString(section, key, def, GetAlternateWindowsDirectory() + "windows.ini");
}

bool SettingsStore::Writeprofile(std::string_view section, std::optional<std::string_view> key,
                                 std::optional<std::string_view> value)
{
    if (!m_app.gWinIniWriteProtected) {
        IniFile::Error error;
        if (IniFile::write(GetWindowsDirectoryALWAYS() + "win.ini", section, key, value, &error))
            return true;
        // Unlike WritePrivateProfileString, this failure is only logged; no box is shown.
        m_messages.SysMsg(errorIn("Writeprofile", error.number, error.text), kLog);
        return false;
    }
    return WritePrivateProfileString(section, key, value, GetAlternateWindowsDirectory() + "windows.ini");
}

std::string SettingsStore::GetWindowsDirectoryALWAYS() const
{
    // An empty windowsDir gives an empty result rather than "/", so callers get a bare name such
    // as "carvetta.ini".
    if (m_paths.windowsDir.empty())
        return {};
    return AddBackSlashIfNotPresent(m_paths.windowsDir, "/");
}

std::string SettingsStore::GetWindowsDirectory()
{
    return m_app.gWinIniWriteProtected ? GetAlternateWindowsDirectory() : GetWindowsDirectoryALWAYS();
}

std::string SettingsStore::GetAlternateWindowsDirectory()
{
    // Takes "Common AppData" from the shared file's directories section. Failing that, with no
    // entries at all, it uses the WinCrv folder under home + "/carvetta".
    std::string dir = GetPrivateProfileString("directories", "Common AppData", "", "carvetta");
    if (dir.empty())
        dir = AddBackSlashIfNotPresent(GetCarvettaDirectory(), "/") + "WinCrv";
    AppendIfNeeded(dir, "/");
    std::string test = dir;
    if (!DirExists(test)) {
        // The maker folder may be missing too on a fresh account, so create both levels.
        const std::string parent = GetPath(test);
        // mkdir makes one level only, so the parent comes first. chmod after a successful mkdir
        // sets 0700 whatever the umask. A parent that cannot be made is passed over, and only a
        // final folder that still does not exist is logged.
        if (!parent.empty() && ::mkdir(parent.c_str(), 0700) == 0)
            ::chmod(parent.c_str(), 0700);
        if (::mkdir(test.c_str(), 0700) == 0)
            ::chmod(test.c_str(), 0700);
        else if (!DirExists(test))
            m_messages.SysMsg(errorIn("GetAlternateWindowsDirectory", errno, "Cannot create " + test), kLog);
    }
    return dir;
}

std::string SettingsStore::GetCarvettaDirectory()
{
    std::string dir = GetPrivateProfileString("directories", "carvetta", "", "carvetta");
    if (dir.empty())
        dir = m_paths.home + "/carvetta";
    AppendIfNeeded(dir, "/");
    return dir;
}

std::string SettingsStore::GetCarvettaIniFile()
{
    // The empty result is cached too, so a shared file created later in the run is not found by
    // this object.
    if (m_carvettaIniCache)
        return *m_carvettaIniCache;
    std::string found;
    const std::string candidateA = GetWindowsDirectoryALWAYS() + "carvetta.ini";
    // The file in the Windows directory only points the way: its Directories entry names the
    // folder of the real shared file, and that file counts only if it exists there.
    if (iFileExists(candidateA)) {
        std::string dir = GetPrivateProfileString_Strict("Directories", "carvetta", "", candidateA);
        // An empty entry would name the file system's root; treat it as no entry.
        if (!dir.empty()) {
            AppendIfNeeded(dir, "/");
            if (iFileExists(dir + "carvetta.ini"))
                found = dir + "carvetta.ini";
        }
    }
    if (found.empty()) {
        // Fallback when there is no pointer file, or its entry is empty or leads nowhere.
        const std::string candidateB = m_paths.home + "/carvetta/carvetta.ini";
        if (iFileExists(candidateB))
            found = candidateB;
    }
    m_carvettaIniCache = found;
    return found;
}

std::string SettingsStore::GetUserValue(std::string_view app, std::string_view section, std::string_view key,
                                        std::string_view def)
{
    // App and section are joined with '/': app "Tutor" and section "Window" read section
    // "Tutor/Window" of the user file.
    const std::string name = std::string(app) + "/" + std::string(section);
    return GetPrivateProfileString_Strict(name, key, def, m_paths.userDataDir + kUserValuesFile);
}

bool SettingsStore::SaveUserValue(std::string_view app, std::string_view section, std::string_view key,
                                  std::string_view value)
{
    const std::string name = std::string(app) + "/" + std::string(section);
    IniFile::Error error;
    // Written directly rather than through WritePrivateProfileString, so a failure is logged but
    // never shown in a box.
    if (IniFile::write(m_paths.userDataDir + kUserValuesFile, name, key, value, &error))
        return true;
    m_messages.SysMsg(errorIn("SaveUserValue", error.number, error.text), kLog);
    return false;
}

} // namespace tutor
