#include "clients/Clients.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/PathRoutines.h"
#include "app/PlatformPaths.h"
#include "app/RegularFile.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "clients/ClientListFile.h"
#include "clients/ClientNumbers.h"

namespace tutor {

namespace {

constexpr const char* kShared = "carvetta";

bool textToBool(const std::string& text)
{
    if (text.empty())
        return false;
    const std::string lower = lowerCase(text, LetterCase::InLocale);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != text.c_str() && v != 0.0;
}

// Larger than any list or record an older version kept.
constexpr std::size_t kMaxCopiedBytes = 256u * 1024u * 1024u;

// Copies a file whole, the copy owner-only from its first byte. False when the source is
// missing or the copy failed.
bool copyOwnerOnly(const std::string& from, const std::string& to)
{
    std::string content;
    return readRegularFile(from, kMaxCopiedBytes, content) && SafeFile::replaceFile(to, content, nullptr, 0600);
}

} // namespace

Clients::Clients(AppState& app, SettingsStore& settings, SystemMessages& messages, MessageBoxes& boxes)
    : m_app(app)
    , m_settings(settings)
    , m_messages(messages)
    , m_boxes(boxes)
{
}

std::string Clients::GetClientDirectory()
{
    if (m_directory)
        return *m_directory;
    // A shared settings file that exists but cannot be read would silently send us to the
    // default folder, where the list and the numbering start again: say so plainly, once.
    m_settings.clearReadError();
    std::string dir = m_settings.GetPrivateProfileString("directories", "clients", "", kShared);
    const std::string sharedProblem = m_settings.lastReadError();
    if (!sharedProblem.empty() && !m_sharedProblemTold) {
        m_sharedProblemTold = true;
        const std::string text = "The shared settings file cannot be read (" + sharedProblem
            + ").\n\nUntil it is mended, clients are kept in the default clients folder, which may not hold "
              "the list you expect. Ask whoever set up this computer to check that file.";
        m_messages.WriteLog(text);
        m_boxes.show(text, vbExclamation, "Shared settings unreadable");
    }
    const bool named = !dir.empty();
    if (!dir.empty() && dir.front() != '/')
        dir = m_settings.paths().home + "/" + dir; // a relative entry means one under the home folder
    if (dir.empty()) {
        dir = m_settings.GetPrivateProfileString("directories", "carvetta", "", kShared);
        if (!dir.empty() && dir.front() != '/')
            dir.clear();
        if (dir.empty())
            dir = m_settings.paths().home; // the "drive" of the Windows folder
        if (dir.empty())
            dir = "/tmp";
        AppendIfNeeded(dir, "/");
        dir += "bClients";
        if (sharedProblem.empty())
            m_settings.WritePrivateProfileString("directories", "clients", dir, kShared);
    }
    SafeFile::Error folderError;
    if (!SafeFile::ensureFolder(dir, &folderError))
        m_messages.SysMsg(errorIn("GetClientDirectory", folderError.number, folderError.text), kLog);
    struct stat st {};
    if (!named) {
        // Our own folder holds client data: owner-only, even when an older version made it looser.
        if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0077) != 0)
            ::chmod(dir.c_str(), 0700);
    } else if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & S_IWOTH) != 0) {
        // A folder the shared settings name may be shared on purpose; one anybody can write
        // into is worth a word, but its permissions are not ours to change.
        const std::string text = "The clients folder " + dir
            + " can be changed by every user of this computer.\n\nClient records there are not private; ask "
              "whoever set up this computer to restrict it.";
        m_messages.WriteLog(text);
        m_boxes.show(text, vbExclamation, "Clients folder open to all");
    }
    AppendIfNeeded(dir, "/");
    // A list rewrite cut short by a crash leaves its temporary file behind; clear it once a run.
    SafeFile::removeLeftovers(dir);
    migrateOlderFiles(dir);
    m_directory = dir;
    return dir;
}

void Clients::migrateOlderFiles(const std::string& dir)
{
    if (!DirEmpty(dir))
        return;
    if (textToBool(m_settings.GetPrivateProfileString("Global", "Clients Copied To New Dir", "", kShared)))
        return;
    const std::string oldDir = m_settings.GetWindowsDirectory();
    if (oldDir.empty() || !iFileExists(oldDir + "bclients.txt"))
        return;
    if (setBusy)
        setBusy(true);
    copyOwnerOnly(oldDir + "bclients.txt", dir + "bclients.txt");
    for (int n = 0; n <= 99; ++n) {
        const std::string name = "c" + std::to_string(n) + ".txt";
        if (!copyOwnerOnly(oldDir + name, dir + name))
            break;
    }
    m_settings.WritePrivateProfileString("Global", "Clients Copied To New Dir", "True", kShared);
    if (setBusy)
        setBusy(false);
}

std::string Clients::ClientIniFileName(const std::string& prefix, const std::string& number)
{
    if (!ClientNumbers::IsValidClientNumber(number))
        return {};
    return prefix + number + ".ini";
}

std::string Clients::ClientIniFileName() const
{
    return ClientIniFileName(m_app.profile.clientSettingsPrefix(), m_state.ClientNumber);
}

std::string Clients::recordPathFor(const std::string& number)
{
    if (!ClientNumbers::IsValidClientNumber(number))
        return {};
    return GetClientDirectory() + "c" + number + ".txt";
}

std::string Clients::ClientRecordPath()
{
    return recordPathFor(m_state.ClientNumber);
}

std::vector<ClientEntry> Clients::PopulateListBoxWithUsers()
{
    std::vector<ClientEntry> list;
    std::string errorText;
    const std::string path = clientListPath();
    int readError = 0;
    const bool read = ClientListFile::Read(path, list, errorText, &readError);
    m_listUnreadPath = read ? std::string() : path;
    m_listUnreadReason = read ? std::string() : regularFileProblem(readError);
    if (!read) {
        // An unreadable list looks like an empty one: say so, before anyone takes it for one.
        m_messages.SysMsg(errorIn("PopulateListBoxWithUsers", readError, errorText), kLog);
        m_boxes.show("The client list could not be read, so no clients can be shown.\n\nThe list is the file " + path
                         + ", and " + m_listUnreadReason
                         + ".\n\nThe list is left as it is, so that none of the clients in it is lost; lessons can "
                           "still be done with the general client. Ask whoever looks after this computer to put the "
                           "list right.",
                     vbExclamation, "Client list not read");
    }
    m_loadedNumbers.clear();
    for (const auto& e : list)
        m_loadedNumbers.insert(e.number);

    // A hand-edited list may give one number to two clients, or 0 (the general client's) to
    // another: they would share one record. The first holder keeps the number and its files;
    // the others get new free numbers, and the list is saved so the change holds.
    std::set<std::string> seen;
    std::vector<std::string> moved;
    for (auto& e : list) {
        const bool general = lowerCase(e.name, LetterCase::InLocale) == "general client" && e.number == "0";
        const bool clash = (e.number == "0" && !general)
            || (ClientNumbers::IsValidClientNumber(e.number) && seen.count(e.number) > 0);
        if (!clash) {
            seen.insert(e.number);
            continue;
        }
        const int number = freeClientNumber(list);
        if (number == 0)
            break;
        moved.push_back(e.name + " had number " + e.number + ", now " + std::to_string(number));
        e.number = std::to_string(number);
        seen.insert(e.number);
        storeLastClientNumber(number);
    }
    if (!moved.empty()) {
        std::string text = "Some clients in the client list shared a number, so their lesson records would have "
                           "been mixed. They now have numbers of their own:\n";
        for (const auto& m : moved)
            text += "\n" + m;
        m_messages.WriteLog(text);
        m_boxes.show(text, vbInformation, "Client numbers mended");
        SaveListBoxContentsToFile(path, list);
    }

    bool generalFound = false;
    for (const auto& e : list) {
        if (lowerCase(e.name, LetterCase::InLocale) == "general client" && e.number == "0")
            generalFound = true;
    }
    if (!generalFound)
        list.push_back({"GENERAL CLIENT", "0"});
    return list;
}

bool Clients::numberHasFiles(int number)
{
    const std::string n = std::to_string(number);
    struct stat st {};
    if (::lstat(recordPathFor(n).c_str(), &st) == 0)
        return true;
    // A number whose history is still kept would hand its lessons to the new client.
    if (numberHasHistory && numberHasHistory(n))
        return true;
    for (const std::string& prefix : ModuleProfile::clientSettingsPrefixes()) {
        const std::string settingsFile = m_settings.paths().appWriteDir + "/" + ClientIniFileName(prefix, n);
        if (::lstat(settingsFile.c_str(), &st) == 0)
            return true;
    }
    return false;
}

int Clients::freeClientNumber(const std::vector<ClientEntry>& listed)
{
    std::vector<ClientEntry> taken = listed;
    const auto onDisk = clientsOnDisk();
    taken.insert(taken.end(), onDisk.begin(), onDisk.end());
    return ClientNumbers::NextClientNumber(lastClientNumber(), taken, [this](int n) { return numberHasFiles(n); });
}

std::vector<ClientEntry> Clients::clientsOnDisk()
{
    std::vector<ClientEntry> list;
    std::string errorText;
    ClientListFile::Read(clientListPath(), list, errorText);
    return list;
}

bool Clients::SaveListBoxContentsToFile(const std::string& path, const std::vector<ClientEntry>& list,
                                        std::vector<ClientEntry>* saved)
{
    std::string errorText = "the client list could not be read and was left as it was";
    int writeError = 0;
    if (path != m_listUnreadPath) {
        // Another copy of the program (another module) may have added clients since this list
        // was read: keep them. Read and write happen under the list's lock.
        std::optional<SafeFile::FolderLock> lock;
        lock.emplace(SafeFile::folderOf(path));
        std::vector<ClientEntry> merged = list;
        std::vector<ClientEntry> onDisk;
        std::string readError;
        if (ClientListFile::Read(path, onDisk, readError)) {
            for (const auto& e : onDisk) {
                const bool known = m_loadedNumbers.count(e.number) > 0;
                const bool listed = std::any_of(merged.begin(), merged.end(),
                                                [&](const ClientEntry& m) { return m.number == e.number; });
                if (!known && !listed)
                    merged.push_back(e);
            }
        }
        const bool written = ClientListFile::Write(path, merged, errorText, &writeError);
        lock.reset();
        if (written) {
            m_loadedNumbers.clear();
            for (const auto& e : merged)
                m_loadedNumbers.insert(e.number);
            if (saved)
                *saved = std::move(merged);
            return true;
        }
    }
    // The log keeps the technical reason; the therapist must know, in plain words, that the
    // list was not kept.
    m_messages.SysMsg(errorIn("SaveListBoxContentsToFile", writeError ? writeError : EIO, errorText), kLog);
    std::string text;
    if (path == m_listUnreadPath)
        text = "The client list was not saved: it could not be read when this screen opened (" + path + ": "
            + m_listUnreadReason + "), so it was left as it is, to keep the clients it holds.\n\nClients added or "
            "removed just now are not kept.";
    else if (writeError == ENOSPC || writeError == EDQUOT)
        text = "The disk is full: the client list could not be saved to " + path
            + ".\n\nClients added or removed just now are not kept. Free some space and try again.";
    else
        text = "The client list could not be saved to " + path + ": " + regularFileProblem(writeError ? writeError : EIO)
            + ".\n\nClients added or removed just now are not kept; the list stays as it was.";
    m_boxes.show(text, vbExclamation, "Client list not saved");
    return false;
}

void Clients::DeleteClientData(const std::string& number)
{
    if (!ClientNumbers::IsValidClientNumber(number))
        return;
    std::vector<std::string> files{recordPathFor(number)};
    // Both settings-file names: a module of the other parity keeps its own file of this client.
    for (const std::string& prefix : ModuleProfile::clientSettingsPrefixes()) {
        const std::string settingsFile = m_settings.paths().appWriteDir + "/" + ClientIniFileName(prefix, number);
        files.push_back(settingsFile);
        files.push_back(settingsFile + ".lock");
    }
    for (const auto& f : files) {
        if (::unlink(f.c_str()) != 0 && errno != ENOENT)
            m_messages.SysMsg(errorIn("DeleteClientData", errno, std::strerror(errno)), kLog);
    }
    if (clientDataDeleted)
        clientDataDeleted(number);
}

int Clients::lastClientNumber()
{
    const std::string text = m_settings.GetPrivateProfileString("Global", "Client Number", "0", kShared);
    return std::atoi(text.c_str());
}

void Clients::storeLastClientNumber(int number)
{
    m_settings.WritePrivateProfileString("Global", "Client Number", std::to_string(number), kShared);
}

void Clients::confirmClient()
{
    if (m_state.ClientName.empty())
        m_state.ClientName = "Patient";
    if (m_state.ClientNumber.empty())
        m_state.ClientNumber = "0";
    const std::string iniName = ClientIniFileName();
    if (!iniName.empty())
        m_app.gIniFileName = iniName;
}

} // namespace tutor
