#pragma once

#include <functional>
#include <string>
#include <vector>

#include "clients/ClientEntry.h"

namespace tutor {

class Clients;

// The rules of the client screen: the list, its selection, adding, deleting and confirming.
// The screen shows list() and selected() after every call.
class ClientsPresenter {
public:
    static constexpr std::size_t kMaxNames = 200;
    // The longest name (in characters) a new client may have: room for two given names and a
    // double surname, and short enough that the windows, record lines and printed pages that
    // carry the name keep their size. Longer names from an older list are shown shortened.
    static constexpr std::size_t kMaxNameLength = 60;

    explicit ClientsPresenter(Clients& clients);

    // A beep for a delete without a selection.
    std::function<void()> beep;

    // Fills the list from the file (PopulateListBoxWithUsers) and selects the confirmed
    // client, or else the general client, so that OK without a click confirms what is shown.
    void load();
    // What OK confirms when the user has cleared the selection.
    void selectGeneralClient();

    const std::vector<ClientEntry>& list() const { return m_list; }
    int selected() const { return m_selected; } // -1 when nothing is selected

    // Selects the client at index in the list and makes it the client of the program state;
    // an index outside the list changes nothing.
    void selectClient(int index);
    // Selects the client, then confirms it (a double click on the name).
    void chooseClient(int index);
    // Asks for the name, gives the new client a free number, selects it and writes the list.
    void addNewClient();
    // Asks, then removes the selected client from the list and deletes its files (a beep when
    // nothing is selected).
    void deleteSelectedClient();
    // Writes the list and makes the selected client the one in use (OK).
    void confirmSelectedClient();

    static std::string instructionsText();

private:
    void selectOrClear(int index);

    Clients& m_clients;
    std::vector<ClientEntry> m_list;
    int m_selected = -1;
};

} // namespace tutor
