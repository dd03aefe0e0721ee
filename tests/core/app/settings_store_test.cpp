/*
 * Tests SettingsStore against a temporary root: which file each file argument resolves to, how the
 * shared settings file is found and remembered, and where reads and writes go when the system
 * profile is write-protected. It also covers per-user values, the logging of a failed write, and
 * two processes writing at once. Each test builds PlatformPaths under the temporary folder and
 * creates the configuration folder first. The shared file is found either through a Directories
 * entry in the configuration folder's copy or in a folder under the home directory.
 */
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/PlatformPaths.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Creates the parent folders first and writes in binary mode, so the CRLF line ends in the text
// reach the file unchanged.
void writeAll(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Store : ::testing::Test {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore store{app, paths, messages};
    void SetUp() override
    {
        app.gIniFileName = "Tutor1.ini";
        // The configuration folder must exist before the store writes to or looks up files in it.
        std::filesystem::create_directories(paths.windowsDir);
    }
    // paths.windowsDir already ends in a separator, so the name is appended directly, unlike
    // appWriteDir, which these tests join with '/'.
    std::string configFile(const std::string& name) const { return paths.windowsDir + name; }
};

} // namespace

TEST_F(Store, empty_argument_and_the_bare_settings_name_read_the_same_program_file)
{
    // The empty file argument writes to the program's own file in appWriteDir.
    ASSERT_TRUE(store.SaveSetting("", "Options", "Choices in Multiple Choice", "3"));
    EXPECT_TRUE(std::filesystem::exists(paths.appWriteDir + "/Tutor1.ini"));
    EXPECT_EQ(store.GetPrivateProfileString("Options", "Choices in Multiple Choice", "0", app.gIniFileName), "3");
    // Section and key match without regard to case.
    EXPECT_EQ(store.GetSetting("", "options", "choices in multiple choice", "0"), "3");
    // A bare name that is neither the shared file nor an absolute path also resolves to the
    // program file, so "other.ini" reads the same value.
    EXPECT_EQ(store.GetPrivateProfileString("Options", "Choices in Multiple Choice", "0", "other.ini"), "3");
}

TEST_F(Store, file_arguments_resolve_to_shared_program_or_given_file)
{
    // Any argument beginning with the shared file's name, in any case, maps to its copy in the
    // configuration folder. Empty text, the program's file name and the relative "sub/x.ini" map
    // to the program file, and an absolute path is used as given.
    struct Case {
        std::string argument;
        std::string expected;
    } cases[] = {
        {"carvetta", paths.windowsDir + "carvetta.ini"},
        {"CARVETTA.ini", paths.windowsDir + "carvetta.ini"},
        {"CarvettaAnything", paths.windowsDir + "carvetta.ini"},
        {"", paths.appWriteDir + "/Tutor1.ini"},
        {"Tutor1.ini", paths.appWriteDir + "/Tutor1.ini"},
        {"sub/x.ini", paths.appWriteDir + "/Tutor1.ini"},
        {dir.file("elsewhere/c1.ini"), dir.file("elsewhere/c1.ini")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.resolveFile(c.argument), c.expected) << c.argument;

    // An absolute gIniFileName takes the place of the program file as the target of an empty
    // argument.
    app.gIniFileName = dir.file("clients/c7.ini"); // a client's own settings file
    EXPECT_EQ(store.resolveFile(""), dir.file("clients/c7.ini"));
}

TEST_F(Store, shared_file_candidates_and_cache)
{
    // A in the configuration folder names a folder without the file: falls through to B.
    writeAll(configFile("carvetta.ini"), "[Directories]\r\ncarvetta=" + dir.file("nothing") + "\r\n");
    // b is the second candidate, under the home folder; it is used when the configuration folder's
    // copy names a folder that lacks the file.
    const std::string b = paths.home + "/carvetta/carvetta.ini";
    writeAll(b, "[Sound]\r\nSoundType=speaker\r\n");
    EXPECT_EQ(store.GetCarvettaIniFile(), b);
    EXPECT_EQ(store.GetPrivateProfileString("Sound", "SoundType", "", "carvetta"), "speaker");

    // A whose entry names a folder holding the file wins.
    SettingsStore second{app, paths, messages};
    writeAll(dir.file("shared/carvetta.ini"), "[Sound]\r\nSoundType=none\r\n");
    writeAll(configFile("carvetta.ini"), "[Directories]\r\ncarvetta=" + dir.file("shared") + "\r\n");
    EXPECT_EQ(second.GetCarvettaIniFile(), dir.file("shared/carvetta.ini"));
    // The first store keeps what it found for the whole run.
    EXPECT_EQ(store.GetCarvettaIniFile(), b);
}

TEST_F(Store, no_shared_file_is_cached_as_empty_and_writes_go_to_the_configuration_folder)
{
    EXPECT_EQ(store.GetCarvettaIniFile(), "");
    writeAll(paths.home + "/carvetta/carvetta.ini", "[Sound]\r\nSoundType=x\r\n");
    EXPECT_EQ(store.GetCarvettaIniFile(), ""); // cached also when empty
    // With no shared file found, writes addressed to it land in the configuration folder's copy.
    ASSERT_TRUE(store.WritePrivateProfileString("Global", "Client Number", "4", "carvetta"));
    EXPECT_EQ(IniFile::read(configFile("carvetta.ini"), "Global", "Client Number", ""), "4");
}

TEST_F(Store, maker_and_alternate_folders)
{
    // Without a "Common AppData" entry, the alternate folder lies under the shared folder in home
    // and is created when first asked for.
    EXPECT_EQ(store.GetCarvettaDirectory(), paths.home + "/carvetta/");
    const std::string alternate = store.GetAlternateWindowsDirectory();
    EXPECT_EQ(alternate, paths.home + "/carvetta/WinCrv/");
    EXPECT_TRUE(std::filesystem::is_directory(alternate));

    // Once written, a "Common AppData" entry in the directories section replaces that folder, gets
    // a trailing '/', and is created as well.
    ASSERT_TRUE(store.WritePrivateProfileString("directories", "Common AppData", dir.file("common"), "carvetta"));
    EXPECT_EQ(store.GetAlternateWindowsDirectory(), dir.file("common") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("common")));
}

TEST_F(Store, system_profile_moves_to_the_alternate_folder_when_protected)
{
    // While the profile is writable, system-profile writes go to win.ini in the configuration
    // folder. Once gWinIniWriteProtected is set, reads and writes use windows.ini in the alternate
    // folder, which lacks the earlier key, so its default comes back.
    ASSERT_TRUE(store.Writeprofile("Carvetta", "WindowsDirectoryWriteable", "true"));
    EXPECT_EQ(IniFile::read(configFile("win.ini"), "Carvetta", "WindowsDirectoryWriteable", ""), "true");
    app.gWinIniWriteProtected = true;
    EXPECT_EQ(store.GetProfileString("Carvetta", "WindowsDirectoryWriteable", "false"), "false");
    ASSERT_TRUE(store.Writeprofile("intl", "sDecimal", ","));
    EXPECT_EQ(IniFile::read(paths.home + "/carvetta/WinCrv/windows.ini", "intl", "sDecimal", ""), ",");
    EXPECT_EQ(store.GetProfileString("intl", "sDecimal", "."), ",");
}

TEST_F(Store, protected_windows_folder_still_reads_directory_entries_from_the_real_one)
{
    writeAll(configFile("carvetta.ini"), "[directories]\r\nclients=/srv/clients\r\n[Sound]\r\nSoundType=beep\r\n");
    // No Directories entry in A, no B: there is no shared file.
    app.gWinIniWriteProtected = true;
    // Under protection, Directories entries are still read from the configuration folder's copy.
    EXPECT_EQ(store.GetPrivateProfileString("Directories", "clients", "", "carvetta"), "/srv/clients");
    // Other sections follow the redirection to the alternate folder.
    EXPECT_EQ(store.GetPrivateProfileString("Sound", "SoundType", "none", "carvetta"), "none");
}

TEST_F(Store, per_user_values_live_in_their_own_file)
{
    EXPECT_EQ(store.GetUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", "False"), "False");
    ASSERT_TRUE(store.SaveUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", "True"));
    EXPECT_EQ(store.GetUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", "False"), "True");
    // Per-user values are kept in user.ini under userDataDir.
    EXPECT_TRUE(std::filesystem::exists(paths.userDataDir + "/lexavo-tutor/user.ini"));
}

TEST_F(Store, a_failed_write_is_logged_and_reported)
{
    messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
    // A file stands where the target's parent folder must be, so the folder cannot be created and
    // the write returns false.
    writeAll(dir.file("blocker"), "a file where a folder should be");
    EXPECT_FALSE(store.WritePrivateProfileString("S", "k", "v", dir.file("blocker/x.ini")));
    std::ifstream log(dir.file("Tutor.log"));
    std::string line;
    // Only the first log line is read, so the error must be the first entry written to the log.
    std::getline(log, line);
    EXPECT_NE(line.find("Error in WritePrivateProfileString : "), std::string::npos) << line;
}

TEST_F(Store, two_programs_writing_the_shared_file_at_once_keep_each_others_keys)
{
    constexpr int kWrites = 40;
    // fork gives a second process with its own SettingsStore over the same folders. Both write 40
    // distinct keys to the shared file at the same time, and every key from both must be found
    // afterwards.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The second program: its own store over the same folders.
        AppState otherApp;
        otherApp.gIniFileName = "questns.ini";
        SettingsStore other{otherApp, paths, messages};
        // The child leaves through _exit, with status 0 only if all its writes succeeded; _exit
        // skips GoogleTest's teardown and the exit handlers in the forked copy.
        bool ok = true;
        for (int i = 0; i < kWrites; ++i)
            ok = other.WritePrivateProfileString("Global", "child" + std::to_string(i), "c", "carvetta") && ok;
        ::_exit(ok ? 0 : 1);
    }
    bool ok = true;
    for (int i = 0; i < kWrites; ++i)
        ok = store.WritePrivateProfileString("Global", "parent" + std::to_string(i), "p", "carvetta") && ok;
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(ok);
    // The child's status counts only if it exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(store.GetPrivateProfileString("Global", "parent" + std::to_string(i), "", "carvetta"), "p") << i;
        EXPECT_EQ(store.GetPrivateProfileString("Global", "child" + std::to_string(i), "", "carvetta"), "c") << i;
    }
}
