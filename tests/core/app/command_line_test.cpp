/*
 * Checks how ReadCommandLine turns the text after the program name into a CommandLine: the module
 * number and whether it is valid, the pause for repeats, and the flag words. Table-driven cases
 * feed one line each and compare the fields they set. The last test runs AppInitialize on a
 * fractional module to see the fallback to module one and the single message box it shows.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/Startup.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

TEST(CommandLineWords, module_number_must_be_a_whole_number_within_the_modules)
{
    // Each case is a whole command line, the module it must yield and whether it counts as valid;
    // every invalid line expects module 1, so the fallback value is checked along with the flag.
    struct Case {
        std::string line;
        int module;
        bool valid;
    } cases[] = {
        {"1", 1, true},
        {"15", 15, true},
        {"  3 plus", 3, true},
        {"3plus", 3, true},          // the number needs no blank after it
        {"15 /debug", 15, true},
        {"+4", 4, true},
        {"15.5", 1, false},          // a fraction is no module number
        {"2.0", 1, false},
        {"3.", 1, false},
        {"1e1", 1, false},           // nor is an exponent
        {"0", 1, false},
        {"16", 1, false},
        {"-3", 1, false},
        {"99999999999999999999", 1, false},
        {"", 1, false},
        {"plus", 1, false},
        {"PauseForRepeat=2.5", 1, false},
        {"11,32", 11, true},         // a comma ends the number
    };
    // The line is streamed into each failure message so a failing case names itself; the quotes
    // make leading blanks and the empty line visible.
    for (const auto& c : cases) {
        const CommandLine line = ReadCommandLine(c.line);
        EXPECT_EQ(line.module, c.module) << '"' << c.line << '"';
        EXPECT_EQ(line.moduleValid, c.valid) << '"' << c.line << '"';
    }
}

TEST(CommandLineWords, pause_for_repeat_is_found_after_blanks_and_semicolons)
{
    // The cases mark out the accepted range: zero, a negative, an empty or a non-numeric value all
    // leave 1.7, the same value a line without the option gets, while 90 and 1e300 are both held
    // to kLongestPauseForRepeat.
    struct Case {
        std::string line;
        double pause;
    } cases[] = {
        {"1 PauseForRepeat=2.5", 2.5},          // as a shell passes it
        {"1 pauseforrepeat=3 testing", 3.0},
        {"PauseForRepeat=2.5", 2.5},
        {"2 x;PauseForRepeat=4", 4.0},
        {"1\tPauseForRepeat=0.5", 0.5},
        {"1 PauseForRepeat=0", 1.7},
        {"1 PauseForRepeat=-2", 1.7},
        {"1 PauseForRepeat=", 1.7},
        {"1 PauseForRepeat=soon", 1.7},
        {"1 XPauseForRepeat=5", 1.7},           // another option's name is no match
        {"1", 1.7},
        {"1 PauseForRepeat=1e300", kLongestPauseForRepeat},
        {"1 PauseForRepeat=90", kLongestPauseForRepeat},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadCommandLine(c.line).pauseForRepeat, c.pause) << '"' << c.line << '"';
}

TEST(CommandLineWords, readme_examples_work_as_written)
{
    const CommandLine plus = ReadCommandLine("3 plus");
    EXPECT_EQ(plus.module, 3);
    EXPECT_TRUE(plus.plus);
    const CommandLine debug = ReadCommandLine("1 /debug");
    EXPECT_TRUE(debug.moduleValid);
    EXPECT_TRUE(debug.debug);
    const CommandLine testing = ReadCommandLine("1 testing");
    EXPECT_TRUE(testing.testing);
    EXPECT_FALSE(testing.plus);
    const CommandLine notWriteable = ReadCommandLine("1 windowsdirnotwriteable");
    EXPECT_TRUE(notWriteable.windowsDirNotWriteable);
    const CommandLine pause = ReadCommandLine("1 PauseForRepeat=2.5");
    EXPECT_TRUE(pause.moduleValid);
    EXPECT_EQ(pause.module, 1);
    EXPECT_DOUBLE_EQ(pause.pauseForRepeat, 2.5);
}

TEST(CommandLineWords, fractional_module_shows_the_message_and_starts_module_one)
{
    // AppInitialize needs the settings store, messages and paths wired together; the fake message
    // boxes record each box shown, and every path sits under a temporary folder.
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    std::filesystem::create_directories(paths.windowsDir);
    AppState app;
    SettingsStore store{app, paths, messages};

    AppInitialize("15.5", app, store, messages);

    EXPECT_EQ(app.gModule, 1);
    EXPECT_EQ(app.gModuleTitle, "Tutor Module 1");
    // Exactly one box: the invalid module is reported once, under the module-one title.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Command Line Parameter missing or invalid.  Proper format: tutor.exe 1");
    EXPECT_EQ(boxes.shown[0].title, "Defaulting to LexavoTutor 1");
}
