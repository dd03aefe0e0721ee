#include "clients/ClientsPresenter.h"

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "base/Text.h"
#include "clients/ClientListFile.h"
#include "clients/ClientNumbers.h"
#include "clients/Clients.h"

namespace tutor {

ClientsPresenter::ClientsPresenter(Clients& clients)
    : m_clients(clients)
{
}

void ClientsPresenter::load()
{
    // Whoever is confirmed stays selected when the screen opens again; otherwise the general
    // client, as the instructions promise. Never whoever happens to be listed first: an OK
    // without a click would put lessons into a patient's record.
    const ClientState current = m_clients.state();
    m_list = m_clients.PopulateListBoxWithUsers();
    m_selected = -1;
    int general = -1;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        const ClientEntry& entry = m_list[i];
        if (m_selected < 0 && !current.ClientNumber.empty() && entry.number == current.ClientNumber
            && entry.name == current.ClientName)
            m_selected = static_cast<int>(i);
        if (general < 0 && entry.number == "0" && equalsNoCase(entry.name, "GENERAL CLIENT", LetterCase::InLocale))
            general = static_cast<int>(i);
    }
    selectOrClear(m_selected >= 0 ? m_selected : general);
}

void ClientsPresenter::selectGeneralClient()
{
    for (std::size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].number == "0" && equalsNoCase(m_list[i].name, "GENERAL CLIENT", LetterCase::InLocale)) {
            selectClient(static_cast<int>(i));
            return;
        }
    selectOrClear(-1);
}

void ClientsPresenter::selectOrClear(int index)
{
    if (index >= 0 && index < static_cast<int>(m_list.size())) {
        selectClient(index);
    } else {
        m_selected = -1;
        m_clients.state() = {};
    }
}

void ClientsPresenter::selectClient(int index)
{
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return;
    m_selected = index;
    m_clients.state().ClientName = m_list[static_cast<std::size_t>(index)].name;
    m_clients.state().ClientNumber = m_list[static_cast<std::size_t>(index)].number;
}

void ClientsPresenter::chooseClient(int index)
{
    selectClient(index);
    confirmSelectedClient();
}

void ClientsPresenter::addNewClient()
{
    MessageBoxes& boxes = m_clients.boxes();
    if (m_list.size() > kMaxNames) {
        boxes.show("You have too many clients in your list.  Please remove some before adding new clients",
                   vbInformation, "No room for more clients");
        return;
    }
    std::string answer = "GENERAL CLIENT";
    if (!boxes.ask("Input the client's name  First Last", "What is the client's name?", answer))
        answer.clear();
    // The name goes into a one-line-per-client file and into texts where "~" breaks lines.
    std::string name = ClientListFile::SanitizeClientName(answer);
    if (name.empty()) {
        boxes.show("You must enter a valid name, such as 'John Doe'", vbInformation, "Invalid name");
        return;
    }
    // The name heads every window, record and printed page of the client: a longer one than
    // that is not a name. Asked again with what was typed, so it can be shortened.
    while (characterCount(name) > kMaxNameLength) {
        boxes.show("That name is too long: it has " + std::to_string(characterCount(name))
                       + " characters, and a client's name may have at most " + std::to_string(kMaxNameLength)
                       + ".\n\nPlease type a shorter name, such as the first and last name.",
                   vbInformation, "Name too long");
        if (!boxes.ask("Input the client's name  First Last", "What is the client's name?", answer))
            return;
        name = ClientListFile::SanitizeClientName(answer);
        if (name.empty())
            return;
    }
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (equalsNoCase(m_list[i].name, name, LetterCase::InLocale)) {
            boxes.show("That name is already in the list of clients", vbOKOnly, "Name already exists");
            selectClient(static_cast<int>(i));
            return;
        }
    }
    if (m_clients.setBusy)
        m_clients.setBusy(true);
    // Free in the list, on disk and in the folder: an earlier client's files are never reused.
    const int number = m_clients.freeClientNumber(m_list);
    if (number == 0) {
        if (m_clients.setBusy)
            m_clients.setBusy(false);
        boxes.show("You have too many clients in your list.  Please remove some before adding new clients",
                   vbInformation, "No room for more clients");
        return;
    }
    m_clients.storeLastClientNumber(number);
    m_list.push_back({name, std::to_string(number)});
    selectClient(static_cast<int>(m_list.size()) - 1);
    // Written now, not at OK: the number is taken from this moment, and a program ended before
    // OK must not lose the client. Clients another copy of the program added meanwhile are
    // written too and listed from now on, so that OK does not take them for clients deleted here.
    std::vector<ClientEntry> saved;
    if (m_clients.SaveListBoxContentsToFile(m_clients.clientListPath(), m_list, &saved))
        m_list = std::move(saved);
    if (m_clients.setBusy)
        m_clients.setBusy(false);
    if (answer.find('"') != std::string::npos)
        boxes.show("A client's name cannot hold double quotes (\"): the client list uses them to mark where each "
                   "name begins and ends. They were changed to apostrophes, so the client is saved as:\n\n"
                       + name,
                   vbInformation, "Name changed");
}

void ClientsPresenter::deleteSelectedClient()
{
    if (m_selected < 0 || m_selected >= static_cast<int>(m_list.size())) {
        if (beep)
            beep();
        return;
    }
    const ClientEntry entry = m_list[static_cast<std::size_t>(m_selected)];
    const int answer = m_clients.boxes().show(
        "You are about to delete all Carvetta program records for " + shortenedText(entry.name, kMaxNameLength)
            + ".  Are you sure you want to delete this client his/her progress record?",
        vbYesNo + vbQuestion, "Are you sure you want to erase all records of this client?");
    if (answer != vbYes)
        return;
    // Files another listed client uses (a number shared in a hand-edited list) stay.
    bool shared = false;
    for (std::size_t i = 0; i < m_list.size(); ++i)
        shared = shared || (static_cast<int>(i) != m_selected && m_list[i].number == entry.number);
    for (const auto& e : m_clients.clientsOnDisk())
        shared = shared || (e.number == entry.number && e.name != entry.name);
    if (shared)
        m_clients.messages().SysMsg("Client " + entry.name + " removed from the list; the files of number "
                                        + entry.number + " stay, as another client uses them",
                                    kLog);
    else
        m_clients.DeleteClientData(entry.number);
    m_list.erase(m_list.begin() + m_selected);
    // As at start: the general client, or nobody. Never whoever is listed first, whom an OK or
    // Escape would then give the next lessons.
    selectGeneralClient();
}

void ClientsPresenter::confirmSelectedClient()
{
    m_clients.SaveListBoxContentsToFile(m_clients.clientListPath(), m_list);
    m_clients.confirmClient();
}

std::string ClientsPresenter::instructionsText()
{
    return "INSTRUCTIONS~All settings and lesson results (statistics) are saved *by* client.  So, you can select a "
           "client and configure the program for that client.  Next time you select that client the program "
           "'remembers' the settings for that client.  Also, all lesson results are saved *by* client name for "
           "later reference~~So, click the  'Add New Client' the first time you use a Carvetta program with a "
           "client.  Subsequently, just triple-click the patient's name.~~QUICK START - Just click [OK] and "
           "program will use the General Client.";
}

} // namespace tutor
