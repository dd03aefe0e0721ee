// Client files are owner-only (0600) and their folders 0700 whatever the umask.

#include <gtest/gtest.h>

#include "ReliabilitySupport.h"
#include "clients/ProgressRecord.h"
#include "../clients/ClientsFixture.h"

using namespace tutor;
using namespace tutor::testing;

// Each pass sets the umask only around the saves, so the files and folders are created under 000
// and then under 077; expecting exactly 0600 and 0700 in both passes shows the modes do not follow
// the umask either way.
TEST(Permissions, client_files_are_owner_only_under_umask_000_and_077)
{
    for (const mode_t mask : {mode_t{0000}, mode_t{0077}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        ClientsWorld w;
        // The bindings take the world's members in their declared order, as references, so every
        // name below acts on w itself.
        auto& [dir, boxes, clock, messages, paths, app, settings, clients] = w;
        app.useModule(1);
        app.gIniFileName = "Tutor1.ini";
        // umask returns the mask it replaces, and that mask is put back once the saves are done,
        // so the next pass starts from it.
        const mode_t old = ::umask(mask);
        clients.state() = {"Ann Lee", "4"};
        ASSERT_TRUE(clients.SaveListBoxContentsToFile(clients.clientListPath(), {{"Ann Lee", "4"}}));
        ProgressRecord record{clients, clock};
        std::string results = "~R";
        ASSERT_TRUE(record.WriteStatsToUserRecord(results, "L"));
        clients.confirmClient();
        ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", "3", app.gIniFileName));
        ::umask(old);

        const std::string folder = clients.GetClientDirectory();
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(clients.clientListPath()), 0600u);
        EXPECT_EQ(modeOf(clients.ClientRecordPath()), 0600u);
        EXPECT_EQ(modeOf(paths.appWriteDir + "/P4.ini"), 0600u);
        EXPECT_EQ(modeOf(paths.appWriteDir), 0700u);
        // GetClientDirectory ends in a slash, as the other tests here expect, so this is a hidden
        // lock file inside the clients folder.
        EXPECT_EQ(modeOf(folder + ".tutor.lock"), 0600u);
    }
}

TEST(Permissions, the_default_clients_folder_becomes_owner_only_even_when_it_was_open)
{
    ClientsWorld w;
    auto& [dir, boxes, clock, messages, paths, app, settings, clients] = w;
    // The folder is opened to 0755 first, so the expected 0700 can only come from the lookup
    // narrowing it, and this must happen without a message box.
    std::filesystem::create_directories(paths.home + "/bClients");
    ::chmod((paths.home + "/bClients").c_str(), 0755);
    EXPECT_EQ(clients.GetClientDirectory(), paths.home + "/bClients/");
    EXPECT_EQ(modeOf(paths.home + "/bClients"), 0700u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(Permissions, a_named_clients_folder_keeps_its_permissions_and_a_world_writable_one_is_reported_once)
{
    for (const mode_t mode : {mode_t{0750}, mode_t{0777}}) {
        ClientsWorld w;
        const std::string shared = w.dir.file("shared");
        std::filesystem::create_directories(shared);
        ::chmod(shared.c_str(), mode);
        std::filesystem::create_directories(w.paths.windowsDir);
        // The clients folder is named in carvetta.ini's [directories] section and is used in place
        // of the default under the home folder.
        writeFile(w.paths.windowsDir + "/carvetta.ini", "[directories]\r\nclients=" + shared + "\r\n");
        EXPECT_EQ(w.clients.GetClientDirectory(), shared + "/");
        // The folder is asked for twice. A world-writable folder's warning is still expected only
        // once, and neither call may change the folder's own mode.
        EXPECT_EQ(w.clients.GetClientDirectory(), shared + "/");
        EXPECT_EQ(modeOf(shared), static_cast<unsigned>(mode));
        EXPECT_EQ(w.boxes.shown.size(), mode == 0777 ? 1u : 0u);
        if (mode == 0777) {
            EXPECT_NE(w.boxes.shown[0].text.find("every user"), std::string::npos);
        }
    }
}

TEST(Permissions, the_log_and_a_folder_made_for_it_are_owner_only_under_any_umask)
{
    for (const mode_t mask : {mode_t{0000}, mode_t{0022}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        ClientsWorld w;
        auto& [dir, boxes, clock, messages, paths, app, settings, clients] = w;
        // Neither new nor new/program exists yet, so the first log write must create both levels,
        // and both are checked for 0700.
        const std::string folder = dir.file("new/program");
        messages.setLogFiles(folder + "/Tutor.log", folder + "/old.log");
        const mode_t old = ::umask(mask);
        messages.WriteLog("Lesson file missing");
        messages.WriteLog("Lesson file missing again");
        ::umask(old);
        EXPECT_EQ(modeOf(dir.file("new")), 0700u);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(folder + "/Tutor.log"), 0600u);
        const std::string log = slurp(folder + "/Tutor.log");
        // Each message is expected on its own line after a dash, ending in CRLF.
        EXPECT_NE(log.find("-Lesson file missing\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("-Lesson file missing again\r\n"), std::string::npos) << log;
    }
}
