/*
 * Drives start-up through its entry points against a temporary root: AppInitialize turns a command
 * line into module, variant, titles, settings file name and repeat pause; ReadCommandLine picks
 * out switch words; WindowsDirectoryTest probes whether the system folder's profile can be
 * written; MainStartup runs the whole sequence with a callback that shows the log; AppStart loads
 * options on its first call only. Every fixture's SystemMessages reports through a fake
 * message-box recorder and a fake clock, and PlatformPaths puts every folder under the temporary
 * directory, so the boxes shown and the files written can be inspected afterwards.
 */
#include "app/Startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct Start : ::testing::Test {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    // underRoot places the system folder, the write folder and the rest inside the temporary
    // directory, with "bin" as the program folder, which is why the help file and the fallback
    // data folder later appear under it.
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore store{app, paths, messages};
    // The profile files in the system folder are written by some tests, so that folder must exist
    // before any test runs.
    void SetUp() override { std::filesystem::create_directories(paths.windowsDir); }
    // Only a box matching title, style 32 and text exactly counts, so the table test can require
    // exactly one such box for each line without a usable module number and none for the rest.
    int invalidNumberBoxes() const
    {
        int n = 0;
        for (const auto& b : boxes.shown)
            n += b.title == "Defaulting to LexavoTutor 1" && b.style == 32
                 && b.text == "Command Line Parameter missing or invalid.  Proper format: tutor.exe 1";
        return n;
    }
};

} // namespace

TEST_F(Start, command_line_table)
{
    // Each row gives a command line and what AppInitialize must leave: module, whether the
    // invalid-parameter box appears, the plus variant, both titles, the ini file name and
    // pauseForRepeat; 0, 16 and an empty line fall back to module 1 with the box.
    struct Case {
        std::string line;
        int module;
        bool invalid;
        bool plus;
        std::string moduleTitle;
        std::string productTitle;
        std::string iniFile;
        double pause;
    } cases[] = {
        {"3 plus", 3, false, true, "Tutor Module 3 Plus", "Lexavo Tutor 3 :Story Reading +Vizodud", "Tutor3.ini", 1.7},
        {"11", 11, false, true, "Synonyms, Antonyms, and Homonyms Plus", "Synonyms, Antonyms, and Homonyms",
         "Synonyms.ini", 1.7},
        {"1", 1, false, false, "Tutor Module 1", "Lexavo Tutor 1 :Words", "Tutor1.ini", 1.7},
        {"15 PLUS", 15, false, true, "Understanding Questions Plus", "Understanding Questions +Vizodud", "questns.ini", 1.7},
        {"0", 1, true, false, "Tutor Module 1", "Lexavo Tutor 1 :Words", "Tutor1.ini", 1.7},
        {"16", 1, true, false, "Tutor Module 1", "Lexavo Tutor 1 :Words", "Tutor1.ini", 1.7},
        {"", 1, true, false, "Tutor Module 1", "Lexavo Tutor 1 :Words", "Tutor1.ini", 1.7},
        {"PauseForRepeat=2.5", 1, true, false, "Tutor Module 1", "Lexavo Tutor 1 :Words", "Tutor1.ini", 2.5},
        {"2 x;PauseForRepeat=0", 2, false, false, "Tutor Module 2", "Lexavo Tutor 2 :Sentences", "Tutor2.ini", 1.7},
        {"7", 7, false, false, "Tutor Module 7", "Lexavo Tutor 7", "Tutor7.ini", 1.7},
    };
    // "plus" and "PLUS" both set the variant, module 11 is a plus module without the word, a
    // PauseForRepeat item is read even when the module is invalid, and "PauseForRepeat=0" leaves
    // the 1.7 default.
    for (const auto& c : cases) {
        // Clearing the recorded boxes and building a new AppState and SettingsStore per row keeps
        // one row's results out of the next.
        boxes.shown.clear();
        AppState a;
        SettingsStore s{a, paths, messages};
        AppInitialize(c.line, a, s, messages);
        EXPECT_EQ(a.gModule, c.module) << c.line;
        EXPECT_EQ(invalidNumberBoxes(), c.invalid ? 1 : 0) << c.line;
        EXPECT_EQ(a.gPlus, c.plus) << c.line;
        EXPECT_EQ(a.gModuleTitle, c.moduleTitle) << c.line;
        EXPECT_EQ(a.gProductTitle, c.productTitle) << c.line;
        EXPECT_EQ(a.gIniFileName, c.iniFile) << c.line;
        EXPECT_DOUBLE_EQ(a.pauseForRepeat, c.pause) << c.line;
    }
}

TEST_F(Start, words_on_the_command_line)
{
    // All three flags are found after the module number, each as a separate word.
    const CommandLine c = ReadCommandLine("1 /debug windowsdirnotwriteable Testing");
    EXPECT_TRUE(c.debug);
    EXPECT_TRUE(c.windowsDirNotWriteable);
    EXPECT_TRUE(c.testing);
    // "/debug" and "windowsdirnotwriteable" count only as written.
    const CommandLine upper = ReadCommandLine("1 /DEBUG WindowsDirNotWriteable");
    EXPECT_FALSE(upper.debug);
    EXPECT_FALSE(upper.windowsDirNotWriteable);
    // No "Testing" word appears in this line, so the flag stays false for that reason.
    EXPECT_FALSE(upper.testing);
}

TEST_F(Start, initialize_fills_version_folders_sound_and_hint_tables)
{
    // The profile names a lessons folder for module 2 only and a sound type; binary mode keeps the
    // CRLF line ends as written.
    std::ofstream(paths.windowsDir + "carvetta.ini", std::ios::binary)
        << "[programming]\r\nTutor Module 2=" << dir.file("lessons") << "\r\n[Sound]\r\nSoundType=soundcard2\r\n";
    // A wrong value planted in the hint table shows that AppInitialize rewrites it: it ends as 2.
    app.visualHintOrder[2] = 9;
    AppInitialize("2", app, store, messages);
    EXPECT_EQ(app.gVersion, "1.0.0  C8");
    // The folder read from the profile gets a trailing slash.
    EXPECT_EQ(app.gDataDir, dir.file("lessons") + "/");
    EXPECT_EQ(app.helpFile, dir.file("bin") + "/Tutor.html");
    EXPECT_EQ(app.applicationTitle, "Lexavo Tutor 2");
    // The sound type is stored upper-cased.
    EXPECT_EQ(app.soundType, "SOUNDCARD2");
    EXPECT_EQ(app.visualHintOrder[2], 2);
    EXPECT_EQ(messages.logPath(), paths.appWriteDir + "/Tutor.log");

    // Module 4 has no entry in the programming section, so its data folder falls back to
    // bin/data/, while the sound type still comes from the same profile.
    AppState other;
    SettingsStore s{other, paths, messages};
    AppInitialize("4", other, s, messages);
    EXPECT_EQ(other.gDataDir, dir.file("bin") + "/data/");
    EXPECT_EQ(other.soundType, "SOUNDCARD2");
}

TEST_F(Start, windows_folder_test_clears_its_key_or_remembers_a_failure)
{
    // On a writable folder the probe succeeds, the flag stays false and the probe key is left
    // reading "false" in win.ini.
    WindowsDirectoryTest(app, store);
    EXPECT_FALSE(app.gWinIniWriteProtected);
    EXPECT_EQ(IniFile::read(paths.windowsDir + "win.ini", "Carvetta", "WindowsDirectoryWriteable", ""), "false");

    // A folder where win.ini should be: the profile cannot be written.
    std::filesystem::remove(paths.windowsDir + "win.ini");
    std::filesystem::create_directories(paths.windowsDir + "win.ini");
    AppState a;
    SettingsStore s{a, paths, messages};
    WindowsDirectoryTest(a, s);
    EXPECT_TRUE(a.gWinIniWriteProtected);
    // The failed probe is remembered in the user settings as "True" under Global Settings.
    EXPECT_EQ(s.GetUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", ""), "True");
}

TEST_F(Start, main_startup_honours_the_forcing_words_and_the_debug_switch)
{
    bool logShown = false;
    // The callback stands in for showing the log; the fake box recorder answers Yes, so it is
    // called.
    MainStartup("3 /debug windowsdirnotwriteable", app, store, messages, clock, [&] { logShown = true; });
    EXPECT_TRUE(logShown); // the fake answers Yes
    EXPECT_TRUE(messages.gDebugMode());
    // The forcing word alone sets the write-protected flag and puts up a "Windows Dir not
    // writeable" box, even though the folder here is writable.
    EXPECT_TRUE(app.gWinIniWriteProtected);
    bool notWriteableShown = false;
    for (const auto& b : boxes.shown)
        notWriteableShown = notWriteableShown || b.text == "Windows Dir not writeable";
    EXPECT_TRUE(notWriteableShown);
    EXPECT_EQ(app.gModule, 3);
    // MainStartup also fills both contact lines.
    EXPECT_EQ(app.contactAddress1, "Please email, call or visit website for");
    EXPECT_EQ(app.contactAddress2, "our current mailing address");
}

TEST_F(Start, app_start_loads_the_options_once)
{
    // AppStart needs the ini file name to know which options file to load.
    app.gIniFileName = "Tutor1.ini";
    UserOptions o;
    bool started = false;
    // The first call returns true and sets started.
    EXPECT_TRUE(AppStart(o, app, store, started));
    store.SaveSetting("", "General", "Previous Lesson", "5");
    o.timeToDisplayPrompt = 3;
    // The second call returns false and does not pick up the saved lesson 5, yet
    // timeToDisplayPrompt goes from 3 back to -1, so that value is reset even on a repeated call.
    EXPECT_FALSE(AppStart(o, app, store, started));
    EXPECT_EQ(o.gPreviousLesson, 1);
    EXPECT_EQ(o.timeToDisplayPrompt, -1);
}
