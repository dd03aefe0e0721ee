/*
 * Tests Clients and ClientsPresenter together under a temporary home. It covers where the clients
 * folder lives, how older files are copied into it, how client numbers and settings file names are
 * chosen, what deleting removes, and the add, delete and confirm steps of the client screen. The
 * fake message boxes answer prompts from queued answers and typed texts. Each test therefore
 * queues these before calling the presenter, then reads boxes.shown for what was asked. The usual
 * order is load, then selects, adds or deletes, then confirm.
 */
#include "clients/Clients.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ModuleProfile.h"
#include "ClientsFixture.h"
#include "app/IniFile.h"
#include "base/SafeFile.h"
#include "clients/ClientListFile.h"
#include "clients/ClientsPresenter.h"

using namespace tutor;
using namespace tutor::testing;
namespace fs = std::filesystem;

namespace {

// Helpers that read the shared settings file, and that write or read the client list at the path
// Clients reports.
struct ClientsTest : ClientsFixture {
    std::string shared(const std::string& section, const std::string& key)
    {
        return settings.GetPrivateProfileString(section, key, "", "carvetta");
    }
    void writeList(const std::vector<ClientEntry>& list)
    {
        // An ASSERT in a void helper ends only the helper, not the test that called it.
        std::string error;
        ASSERT_TRUE(ClientListFile::Write(clients.clientListPath(), list, error));
    }
    std::vector<ClientEntry> listOnDisk()
    {
        std::vector<ClientEntry> list;
        std::string error;
        ClientListFile::Read(clients.clientListPath(), list, error);
        return list;
    }
};

} // namespace

TEST_F(ClientsTest, the_clients_folder_defaults_to_bClients_in_the_home_folder_owner_only_and_is_remembered)
{
    // Under umask 022 a new folder would get 0755, so the 0700 check shows the mode is set rather
    // than taken from the mask.
    const mode_t old = ::umask(022);
    const std::string d = clients.GetClientDirectory();
    ::umask(old);
    EXPECT_EQ(d, clientDir());
    EXPECT_TRUE(fs::is_directory(d));
    EXPECT_EQ(modeOf(d), 0700u);
    // The folder is stored without its trailing slash under directories/clients in the shared
    // settings.
    EXPECT_EQ(shared("directories", "clients"), paths.home + "/bClients");
}

TEST_F(ClientsTest, a_configured_clients_folder_or_maker_folder_is_used)
{
    // A maker folder in the directories section puts bClients inside it. The first Clients is
    // scoped so that the second reads the settings afresh.
    settings.WritePrivateProfileString("directories", "carvetta", dir.file("maker"), "carvetta");
    {
        Clients fresh(app, settings, messages, boxes);
        EXPECT_EQ(fresh.GetClientDirectory(), dir.file("maker") + "/bClients/");
    }
    // A clients entry wins over the maker folder, gets a trailing slash and is created if missing.
    settings.WritePrivateProfileString("directories", "clients", dir.file("elsewhere/list"), "carvetta");
    Clients fresh(app, settings, messages, boxes);
    EXPECT_EQ(fresh.GetClientDirectory(), dir.file("elsewhere/list") + "/");
    EXPECT_TRUE(fs::is_directory(dir.file("elsewhere/list")));
}

TEST_F(ClientsTest, older_files_are_copied_once_up_to_the_first_gap_in_the_numbers)
{
    const std::string win = paths.windowsDir;
    // Numbered record files are copied from the old folder only until the first missing number. c2
    // is absent, so c3 stays behind.
    writeFile(win + "bclients.txt", "\"Ann\",\"1\"\r\n");
    writeFile(win + "c0.txt", "zero");
    writeFile(win + "c1.txt", "one");
    writeFile(win + "c3.txt", "three");
    bool busyShown = false;
    // setBusy may be called with true and with false; the flag records whether it was ever true.
    clients.setBusy = [&](bool busy) { busyShown = busyShown || busy; };
    const std::string d = clients.GetClientDirectory();
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(readFile(d + "bclients.txt"), "\"Ann\",\"1\"\r\n");
    EXPECT_EQ(readFile(d + "c1.txt"), "one");
    // Copied records are owner-only, like the list.
    EXPECT_EQ(modeOf(d + "c1.txt"), 0600u);
    EXPECT_FALSE(fs::exists(d + "c3.txt"));
    EXPECT_EQ(shared("Global", "Clients Copied To New Dir"), "True");

    // Once done, an emptied folder is not filled again.
    fs::remove_all(d);
    // The Global flag written during the copy prevents a second copy, so a new Clients finds the
    // removed folder without a list.
    Clients later(app, settings, messages, boxes);
    EXPECT_FALSE(fs::exists(later.GetClientDirectory() + "bclients.txt"));
}

TEST_F(ClientsTest, the_client_settings_file_name_follows_the_module_parity)
{
    // Odd modules give the P prefix and even modules C. A number that fails validation gives an
    // empty file name.
    EXPECT_EQ(Clients::ClientIniFileName(ModuleProfile::forModule(1).clientSettingsPrefix(), "12"), "P12.ini");
    EXPECT_EQ(Clients::ClientIniFileName(ModuleProfile::forModule(2).clientSettingsPrefix(), "12"), "C12.ini");
    EXPECT_EQ(Clients::ClientIniFileName(ModuleProfile::forModule(11).clientSettingsPrefix(), "0"), "P0.ini");
    EXPECT_EQ(Clients::ClientIniFileName(ModuleProfile::forModule(15).clientSettingsPrefix(), "../../x"), "");
}

TEST_F(ClientsTest, deleting_a_clients_data_removes_only_the_files_of_that_number)
{
    const std::string d = clients.GetClientDirectory();
    // c17, c70 and P70 contain the digits 7 and must survive, so only files of the whole number 7
    // are removed, never those that merely contain it.
    for (const char* f : {"c7.txt", "c17.txt", "c70.txt", "c8.txt"})
        writeFile(d + f, "record");
    for (const char* f : {"P7.ini", "C7.ini", "P70.ini", "Tutor1.ini"})
        writeFile(paths.appWriteDir + "/" + f, "[x]");
    std::vector<std::string> historyDeleted; // the program deletes the client's exercise history here
    // clientDataDeleted receives the number of each deletion that goes through.
    clients.clientDataDeleted = [&](const std::string& number) { historyDeleted.push_back(number); };
    clients.DeleteClientData("7");
    EXPECT_FALSE(fs::exists(d + "c7.txt"));
    EXPECT_FALSE(fs::exists(paths.appWriteDir + "/P7.ini"));
    EXPECT_FALSE(fs::exists(paths.appWriteDir + "/C7.ini"));
    for (const char* f : {"c17.txt", "c70.txt", "c8.txt"})
        EXPECT_TRUE(fs::exists(d + f)) << f;
    EXPECT_TRUE(fs::exists(paths.appWriteDir + "/P70.ini"));
    EXPECT_TRUE(fs::exists(paths.appWriteDir + "/Tutor1.ini"));

    // A number from a hand-edited list never reaches outside the folder.
    writeFile(dir.file("home/victim.txt"), "keep");
    // An invalid or empty number removes nothing. As the final check shows, it does not call
    // clientDataDeleted either.
    clients.DeleteClientData("/../../victim");
    clients.DeleteClientData("");
    EXPECT_TRUE(fs::exists(dir.file("home/victim.txt")));
    // "07" is another client than "7": its own record, its own history.
    writeFile(d + "c07.txt", "record");
    clients.DeleteClientData("07");
    EXPECT_FALSE(fs::exists(d + "c07.txt"));
    EXPECT_EQ(historyDeleted, (std::vector<std::string>{"7", "07"}));
}

TEST_F(ClientsTest, the_general_client_is_added_once_when_the_list_lacks_it)
{
    // With no list file, the general client is the only entry. A matching name in any case with
    // number 0 counts as present. The same name under another number does not, and the upper-case
    // entry is then appended.
    EXPECT_EQ(clients.PopulateListBoxWithUsers(), (std::vector<ClientEntry>{{"GENERAL CLIENT", "0"}}));
    writeList({{"Ann", "1"}, {"general client", "0"}});
    EXPECT_EQ(clients.PopulateListBoxWithUsers().size(), 2u);
    writeList({{"Ann", "1"}, {"general client", "5"}});
    EXPECT_EQ(clients.PopulateListBoxWithUsers().back(), (ClientEntry{"GENERAL CLIENT", "0"}));
}

TEST_F(ClientsTest, adding_a_client_gives_the_next_free_number_and_keeps_what_an_earlier_client_left)
{
    writeList({{"Ann", "6"}, {"Ben", "5"}});
    // Counter 4, with 5 and 6 listed: both are taken, 7 is skipped for its leftover files, so 8 is
    // given.
    settings.WritePrivateProfileString("Global", "Client Number", "4", "carvetta");
    const std::string d = clients.GetClientDirectory();
    writeFile(d + "c5.txt", "Ben's record");
    writeFile(d + "c7.txt", "an old client's record");
    writeFile(paths.appWriteDir + "/P7.ini", "[old]");

    ClientsPresenter screen(clients);
    screen.load();
    // The blanks around the typed name are trimmed before it is added.
    boxes.typedAnswers.push_back("  Cleo Day ");
    screen.addNewClient();

    // 7 still has an earlier client's files: they are never deleted nor given to Cleo.
    ASSERT_EQ(screen.list().size(), 4u); // Ann, Ben, GENERAL CLIENT, Cleo
    EXPECT_EQ(screen.list().back(), (ClientEntry{"Cleo Day", "8"}));
    // The new client sits at index 3, becomes the current client, and its number is saved as the
    // counter.
    EXPECT_EQ(screen.selected(), 3);
    EXPECT_EQ(clients.state().ClientName, "Cleo Day");
    EXPECT_EQ(clients.state().ClientNumber, "8");
    EXPECT_EQ(shared("Global", "Client Number"), "8");
    EXPECT_EQ(readFile(d + "c5.txt"), "Ben's record");
    EXPECT_EQ(readFile(d + "c7.txt"), "an old client's record");
    EXPECT_TRUE(fs::exists(paths.appWriteDir + "/P7.ini"));
    // Only the name prompt appears; a plain name brings no further box.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Input the client's name  First Last");
    EXPECT_EQ(boxes.shown[0].title, "What is the client's name?");
}

TEST_F(ClientsTest, the_counter_at_999_gives_number_1)
{
    // A counter of 999 wraps to 1.
    settings.WritePrivateProfileString("Global", "Client Number", "999", "carvetta");
    ClientsPresenter screen(clients);
    screen.load();
    boxes.typedAnswers.push_back("Dee");
    screen.addNewClient();
    EXPECT_EQ(clients.state().ClientNumber, "1");
    // With files left under 1, the wrap goes on to 2 and the files stay.
    writeFile(clients.GetClientDirectory() + "c1.txt", "old");
    // Removing the list means 1 is not taken by any listed entry, so only the leftover c1.txt
    // pushes the next add on to 2.
    fs::remove(clients.clientListPath());
    settings.WritePrivateProfileString("Global", "Client Number", "999", "carvetta");
    ClientsPresenter again(clients);
    again.load();
    boxes.typedAnswers.push_back("Eve");
    again.addNewClient();
    EXPECT_EQ(clients.state().ClientNumber, "2");
    EXPECT_EQ(readFile(clients.GetClientDirectory() + "c1.txt"), "old");
}

TEST_F(ClientsTest, names_that_cannot_be_added)
{
    struct Case {
        const char* what;
        std::vector<std::string> typed; // empty: the box was cancelled
        const char* title;
        int selected;
    } cases[] = {
        {"blank", {"   "}, "Invalid name", 1}, // the general client stays selected
        {"cancelled", {}, "Invalid name", 1},
        {"same name in other capitals", {"ann"}, "Name already exists", 0},
        {"same name once cleaned", {"\"Ann\"\n"}, "Invalid name", 1},
    };
    // After load, index 0 is the listed client and index 1 the general client appended at the end.
    writeList({{"Ann", "1"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClientsPresenter screen(clients);
        screen.load();
        boxes.shown.clear();
        for (const auto& t : c.typed)
            boxes.typedAnswers.push_back(t);
        screen.addNewClient();
        // This case adds a new entry, so it skips the refusal checks below.
        if (std::string(c.what) == "same name once cleaned") {
            // Quotes become apostrophes: "'Ann'" is a new, different name.
            EXPECT_EQ(screen.list().back().name, "'Ann'");
            continue;
        }
        EXPECT_EQ(screen.list().size(), 2u);
        // Two boxes appear: the name prompt, then the refusal whose title is checked.
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].title, c.title);
        EXPECT_EQ(screen.selected(), c.selected);
    }
}

TEST_F(ClientsTest, a_name_over_60_characters_is_refused_and_asked_again_with_what_was_typed)
{
    const std::string sixty(60, 'n');
    // 120 bytes but 60 characters, so the limit counts characters, not bytes.
    const std::string sixtyAccented = [] { std::string s; for (int i = 0; i < 60; ++i) s += "\xC3\xA9"; return s; }();
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string added; // empty: nobody added
        std::size_t refusals;
    } cases[] = {
        {"60 characters", {sixty}, sixty, 0},
        {"60 accented characters (120 bytes)", {sixtyAccented}, sixtyAccented, 0},
        {"61, then shortened", {sixty + "x", "Ann Lee"}, "Ann Lee", 1},
        {"300, twice, then shortened", {std::string(300, 'a'), std::string(61, 'b'), "Bo Lee"}, "Bo Lee", 2},
        {"61, then cancelled", {sixty + "x"}, "", 1},
        {"over 60 only with blanks around it", {"  " + sixty + "   "}, sixty, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(clients.clientListPath());
        ClientsPresenter screen(clients);
        screen.load();
        boxes.shown.clear();
        for (const auto& t : c.typed)
            boxes.typedAnswers.push_back(t);
        screen.addNewClient();
        // Drops any typed answers left over so they cannot reach the next case.
        boxes.typedAnswers.clear();
        std::size_t refusals = 0;
        for (const auto& b : boxes.shown) {
            if (b.title != "Name too long")
                continue;
            ++refusals;
            EXPECT_NE(b.text.find("at most 60"), std::string::npos) << b.text;
        }
        EXPECT_EQ(refusals, c.refusals);
        if (c.added.empty()) {
            // When nothing was added, only the general client remains.
            EXPECT_EQ(screen.list().size(), 1u);
        } else {
            ASSERT_EQ(screen.list().size(), 2u);
            EXPECT_EQ(screen.list().back().name, c.added);
            EXPECT_EQ(clients.state().ClientName, c.added);
        }
    }
}

TEST_F(ClientsTest, a_very_long_name_from_an_older_list_is_shortened_in_the_delete_question)
{
    const std::string longName(300, 'z');
    writeList({{longName, "1"}});
    ClientsPresenter screen(clients);
    screen.load();
    screen.selectClient(0);
    // Answering No keeps the client. Only the question text is checked: it must hold the first 60
    // characters and "..." but never 61 characters of the name.
    boxes.answers.push_back(vbNo);
    screen.deleteSelectedClient();
    EXPECT_NE(boxes.shown.back().text.find(std::string(60, 'z') + "..."), std::string::npos);
    EXPECT_EQ(boxes.shown.back().text.find(std::string(61, 'z')), std::string::npos);
}

TEST_F(ClientsTest, double_quotes_in_a_typed_name_are_changed_and_the_therapist_is_told)
{
    struct Case {
        std::string typed;
        std::string added;
        bool told;
    } cases[] = {
        {"Zo\xC3\xAB \"Z\" O'Neil", "Zo\xC3\xAB 'Z' O'Neil", true},
        {"\"Ann\"", "'Ann'", true},
        {"Ann O'Neil", "Ann O'Neil", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(clients.clientListPath());
        ClientsPresenter screen(clients);
        screen.load();
        boxes.shown.clear();
        boxes.typedAnswers.push_back(c.typed);
        screen.addNewClient();
        ASSERT_EQ(screen.list().size(), 2u);
        EXPECT_EQ(screen.list().back().name, c.added);
        // The notice must mention double quotes and contain the name as it was stored.
        const bool told = std::any_of(boxes.shown.begin(), boxes.shown.end(), [&](const auto& b) {
            return b.title == "Name changed" && b.text.find("double quotes") != std::string::npos
                && b.text.find(c.added) != std::string::npos;
        });
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(ClientsTest, a_new_client_is_in_the_list_file_as_soon_as_it_is_added)
{
    writeList({{"Ann", "1"}});
    {
        // The screen is destroyed without confirming, standing in for the program ending.
        ClientsPresenter screen(clients);
        screen.load();
        boxes.typedAnswers.push_back("Bea Lee");
        screen.addNewClient();
        // The program ends here, before OK.
    }
    const auto onDisk = listOnDisk();
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk.back(), (ClientEntry{"Bea Lee", "2"}));
    // The next run lists her, and gives the next client a new number.
    Clients nextRun(app, settings, messages, boxes);
    ClientsPresenter screen(nextRun);
    screen.load();
    boxes.typedAnswers.push_back("Cy Dee");
    screen.addNewClient();
    EXPECT_EQ(nextRun.state().ClientNumber, "3");
    EXPECT_EQ(listOnDisk().size(), 4u);
}

TEST_F(ClientsTest, a_full_list_refuses_a_new_client)
{
    std::vector<ClientEntry> list;
    // With 201 numbered clients plus the general client, the add is refused in an information box
    // before any name is asked.
    for (int i = 1; i <= 201; ++i)
        list.push_back({"C" + std::to_string(i), std::to_string(i)});
    writeList(list);
    ClientsPresenter screen(clients);
    screen.load();
    screen.addNewClient();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "No room for more clients");
    EXPECT_EQ(boxes.shown[0].style, vbInformation);
}

TEST_F(ClientsTest, deleting_asks_first_and_then_removes_the_client_and_its_files)
{
    writeList({{"Ann", "1"}, {"Ben", "2"}});
    const std::string d = clients.GetClientDirectory();
    writeFile(d + "c2.txt", "Ben");
    writeFile(d + "c1.txt", "Ann");
    ClientsPresenter screen(clients);
    screen.load();
    int beeps = 0;
    // beep is replaceable, so the test counts beeps instead of making a sound.
    screen.beep = [&] { ++beeps; };

    // Index 1 is the second listed client; the general client sits at 2 after load.
    screen.selectClient(1);
    boxes.answers.push_back(vbNo);
    screen.deleteSelectedClient();
    EXPECT_EQ(screen.list().size(), 3u);
    EXPECT_TRUE(fs::exists(d + "c2.txt"));
    EXPECT_EQ(boxes.shown.back().title, "Are you sure you want to erase all records of this client?");
    EXPECT_EQ(boxes.shown.back().text, "You are about to delete all Carvetta program records for Ben.  Are you sure you "
                                       "want to delete this client his/her progress record?");
    EXPECT_EQ(boxes.shown.back().style, vbYesNo + vbQuestion);

    boxes.answers.push_back(vbYes);
    screen.deleteSelectedClient();
    EXPECT_EQ(screen.list().size(), 2u);
    EXPECT_FALSE(fs::exists(d + "c2.txt"));
    EXPECT_TRUE(fs::exists(d + "c1.txt"));
    // The general client is selected, as at start: never Ann, whom OK would give the lessons.
    EXPECT_EQ(screen.selected(), 1);
    EXPECT_EQ(clients.state().ClientName, "GENERAL CLIENT");
    EXPECT_EQ(clients.state().ClientNumber, "0");
    // Deleting the general client too leaves nobody selected.
    screen.deleteSelectedClient();
    EXPECT_EQ(screen.selected(), -1);
    EXPECT_TRUE(clients.state().ClientName.empty());
    // Selects the one client left so it can be deleted next.
    screen.selectClient(0);

    // With every entry gone there is nothing to delete: a beep, no question.
    boxes.answers.push_back(vbYes);
    screen.deleteSelectedClient();
    ASSERT_TRUE(screen.list().empty());
    const auto asked = boxes.shown.size();
    // With nothing left to delete, there is one beep and no new box.
    screen.deleteSelectedClient();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(boxes.shown.size(), asked);
}

TEST_F(ClientsTest, deleting_the_general_client_lasts_until_the_list_is_read_again)
{
    ClientsPresenter screen(clients);
    screen.load();
    screen.selectClient(0);
    screen.deleteSelectedClient(); // the fake answers Yes
    EXPECT_TRUE(screen.list().empty());
    // Confirming the emptied list leaves an empty file. Loading again brings back the general
    // client, so removing it lasts only until the next load.
    screen.confirmSelectedClient();
    EXPECT_TRUE(listOnDisk().empty());
    screen.load();
    EXPECT_EQ(screen.list(), (std::vector<ClientEntry>{{"GENERAL CLIENT", "0"}}));
}

TEST_F(ClientsTest, confirming_saves_the_list_and_switches_to_the_clients_settings_file)
{
    writeList({{"Ann", "1"}});
    app.useModule(2);
    ClientsPresenter screen(clients);
    screen.load();
    // The typed name holds quotes, a comma and CRLF. The saved line keeps the comma inside the
    // quotes and loses the line break.
    boxes.typedAnswers.push_back("Bob \"B\" Jones, Jr.\r\n");
    screen.addNewClient();
    // After chooseClient on the new entry, the list is on disk and the settings file has switched
    // to C2.ini for module 2.
    screen.chooseClient(static_cast<int>(screen.list().size()) - 1);
    const auto onDisk = listOnDisk();
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[2], (ClientEntry{"Bob 'B' Jones, Jr.", "2"}));
    EXPECT_EQ(app.gIniFileName, "C2.ini");
    EXPECT_EQ(readFile(clients.clientListPath()),
              "\"Ann\",\"1\"\r\n\"GENERAL CLIENT\",\"0\"\r\n\"Bob 'B' Jones, Jr.\",\"2\"\r\n");
    EXPECT_EQ(modeOf(clients.clientListPath()), 0600u);
}

TEST_F(ClientsTest, the_screen_opens_on_the_general_client_never_on_whoever_is_listed_first)
{
    fs::create_directories(clientDir());
    // The general client is second in this file; load selects it even though another client is
    // listed first.
    writeFile(clients.clientListPath(), "\"Ann Patient\",\"4\"\r\n\"GENERAL CLIENT\",\"0\"\r\n\"Ben\",\"5\"\r\n");
    ClientsPresenter screen(clients);
    screen.load();
    EXPECT_EQ(screen.selected(), 1);
    screen.confirmSelectedClient();
    EXPECT_EQ(clients.state().ClientName, "GENERAL CLIENT");
    EXPECT_EQ(clients.state().ClientNumber, "0");
    EXPECT_EQ(app.gIniFileName, "P0.ini");
}

TEST_F(ClientsTest, opened_again_the_screen_keeps_the_confirmed_client_selected)
{
    fs::create_directories(clientDir());
    writeFile(clients.clientListPath(), "\"Ann\",\"4\"\r\n\"Ben\",\"5\"\r\n");
    ClientsPresenter first(clients);
    first.load();
    // The general client is missing from this file, so it is appended and selected.
    EXPECT_EQ(first.list()[static_cast<std::size_t>(first.selected())].name, "GENERAL CLIENT"); // added at the end
    // Index 1 is the second listed client. Confirming it makes a new screen open with it selected.
    first.selectClient(1);
    first.confirmSelectedClient();
    ClientsPresenter again(clients);
    again.load();
    EXPECT_EQ(again.selected(), 1);
    again.confirmSelectedClient();
    EXPECT_EQ(clients.state().ClientName, "Ben");
    EXPECT_EQ(app.gIniFileName, "P5.ini");
}

TEST_F(ClientsTest, confirming_with_an_empty_list_uses_Patient_and_number_0)
{
    ClientsPresenter screen(clients);
    screen.load();
    ASSERT_EQ(screen.list().size(), 1u);
    // Deleting the only entry leaves the list empty. Confirm then falls back to the name Patient
    // with number 0.
    boxes.answers.push_back(vbYes);
    screen.deleteSelectedClient(); // the general client, until the list is read again
    ASSERT_TRUE(screen.list().empty());
    screen.confirmSelectedClient();
    EXPECT_EQ(clients.state().ClientName, "Patient");
    EXPECT_EQ(clients.state().ClientNumber, "0");
    EXPECT_EQ(app.gIniFileName, "P0.ini");
}

TEST_F(ClientsTest, a_list_rewrite_cut_short_earlier_leaves_no_temporary_file_behind)
{
    const std::string d = clientDir();
    fs::create_directories(d);
    const std::string leftover = d + "bclients.txt" + SafeFile::kTempMarker + "Ab12Cd";
    writeFile(leftover, "\"half");
    writeFile(d + "bclients.txt", "\"Ann\",\"1\"\r\n");
    // The leftover is aged by an hour before the folder is opened. Opening removes it and keeps
    // the real list.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));
    clients.GetClientDirectory();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(d + "bclients.txt"));
}

TEST_F(ClientsTest, a_list_that_could_not_be_read_is_not_overwritten)
{
    // One byte over kMaxFileBytes makes reading fail. The unchanged size after confirm shows the
    // file was not replaced.
    const std::string big(ClientListFile::kMaxFileBytes + 1, 'x');
    writeFile(clients.clientListPath(), big);
    ClientsPresenter screen(clients);
    screen.load();
    EXPECT_EQ(screen.list(), (std::vector<ClientEntry>{{"GENERAL CLIENT", "0"}}));
    screen.confirmSelectedClient();
    EXPECT_EQ(fs::file_size(clients.clientListPath()), big.size());
    ASSERT_EQ(boxes.shown.size(), 2u); // when the list was read, and at OK
    EXPECT_EQ(boxes.shown[0].title, "Client list not read");
    EXPECT_NE(boxes.shown[0].text.find("it is too large"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(boxes.shown.back().title, "Client list not saved");
    EXPECT_EQ(boxes.shown.back().text.rfind("The client list was not saved", 0), 0u);
    EXPECT_EQ(clients.state().ClientNumber, "0"); // the run goes on with the general client
}

TEST_F(ClientsTest, two_running_copies_keep_each_others_new_clients_and_numbers)
{
    writeList({{"Ann", "1"}});
    // Both copies start from counter 1 and a list holding one client.
    settings.WritePrivateProfileString("Global", "Client Number", "1", "carvetta");
    ClientsPresenter first(clients);
    first.load();

    Clients otherCopy(app, settings, messages, boxes);
    ClientsPresenter second(otherCopy);
    second.load();
    boxes.typedAnswers.push_back("Bea");
    second.addNewClient();
    second.confirmSelectedClient();
    // The counter is the shared one, so simulate a copy that read it before the other wrote.
    settings.WritePrivateProfileString("Global", "Client Number", "1", "carvetta");

    boxes.typedAnswers.push_back("Cal");
    // The first copy loaded before the second copy's client existed, yet its new client gets 3,
    // not the 2 already given.
    first.addNewClient();
    EXPECT_EQ(clients.state().ClientNumber, "3"); // 2 is Bea's
    first.confirmSelectedClient();
    const auto onDisk = listOnDisk();
    ASSERT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(onDisk[2], (ClientEntry{"Cal", "3"}));
    // Saving from the first copy keeps the second copy's entry after its own new one, so nothing
    // the other copy added is lost.
    EXPECT_EQ(onDisk[3], (ClientEntry{"Bea", "2"}));
}
