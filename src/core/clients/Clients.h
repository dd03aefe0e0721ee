#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clients/ClientEntry.h"
#include "clients/ClientState.h"

namespace tutor {

struct AppState;
class MessageBoxes;
class SettingsStore;
class SystemMessages;

// The clients' folder, the client list, the per-client settings file and the selected
// client. One object for the run; the client screen and the progress record use it.
class Clients {
public:
    Clients(AppState& app, SettingsStore& settings, SystemMessages& messages, MessageBoxes& boxes);

    ClientState& state() { return m_state; }
    const ClientState& state() const { return m_state; }
    AppState& app() { return m_app; }
    SettingsStore& settings() { return m_settings; }
    SystemMessages& messages() { return m_messages; }
    MessageBoxes& boxes() { return m_boxes; }

    // Called around slow work (the one-time copy of older files) to show a busy pointer.
    std::function<void(bool busy)> setBusy;

    // The clients' folder, ending in '/': computed, created and cached on the first call.
    // Older files found in the Windows folder are copied in once when the folder is empty.
    std::string GetClientDirectory();
    std::string clientListPath() { return GetClientDirectory() + "bclients.txt"; }

    // The module's prefix ("P" or "C") + the selected client's number + ".ini"; empty when
    // the number could not name a file.
    std::string ClientIniFileName() const;
    static std::string ClientIniFileName(const std::string& prefix, const std::string& number);
    // The selected client's progress record: folder + "c" + number + ".txt"; empty when the
    // number could not name a file.
    std::string ClientRecordPath();
    std::string recordPathFor(const std::string& number);

    // The list as the client screen shows it: every client of the file, then "GENERAL
    // CLIENT" (number 0) when the file has no general client.
    std::vector<ClientEntry> PopulateListBoxWithUsers();
    // Replaces the list file; the user is told when that failed. A list file that could not
    // be read is never replaced: the clients it holds would be lost.
    // Clients another running copy added meanwhile are kept; *saved (when given) receives the
    // list as written: list, then those.
    bool SaveListBoxContentsToFile(const std::string& path, const std::vector<ClientEntry>& list,
                                   std::vector<ClientEntry>* saved = nullptr);

    // The list file as it is now (for numbering: another copy of the program may have added
    // clients since the screen read it).
    std::vector<ClientEntry> clientsOnDisk();

    // Whether files of this number exist already (its record in the clients' folder, or a
    // settings file of either module kind, or rows of the exercise history, as
    // numberHasHistory tells): such a number is never given to a new client.
    bool numberHasFiles(int number);
    std::function<bool(const std::string& number)> numberHasHistory;
    // The number for a new client: free in the list as read, in the list on disk, and in the
    // clients' folder. 0 when none is left.
    int freeClientNumber(const std::vector<ClientEntry>& listed);

    // Removes the progress record and the settings files ("P"/"C" + number + ".ini") of this
    // number only, then tells clientDataDeleted (the program removes the client's exercise
    // history there). A number that is not a plain whole number removes nothing.
    void DeleteClientData(const std::string& number);
    std::function<void(const std::string& number)> clientDataDeleted;

    // The client counter of the shared settings ("Global"/"Client Number").
    int lastClientNumber();
    void storeLastClientNumber(int number);

    // Confirms the selected client: empty name -> "Patient", empty number -> "0", and the
    // program settings file becomes the client's.
    void confirmClient();

private:
    void migrateOlderFiles(const std::string& dir);

    AppState& m_app;
    SettingsStore& m_settings;
    SystemMessages& m_messages;
    MessageBoxes& m_boxes;
    ClientState m_state;
    std::optional<std::string> m_directory;
    std::string m_listUnreadPath;       // the list file whose last read failed
    std::string m_listUnreadReason;     // why, in words for the therapist
    std::set<std::string> m_loadedNumbers; // numbers of the list as last read or written
    bool m_sharedProblemTold = false;
};

} // namespace tutor
