/*
 * Exercises Pause and the debugging-mode switches over fakes. A fake clock and waiter stand in for
 * real time, and fake message boxes give scripted answers and record what they showed. A
 * SettingsStore under a temporary folder holds the Admin/Debugging setting, stored as "-1" for on
 * and "0" for off. ApplyDebuggingSetting follows that setting at lesson start, except after
 * EnableDebugMode, which keeps debugging on until Control-D switches it off; Pause refuses to nest
 * deeper than four levels.
 */
#include "app/DebugMode.h"
#include "app/Pause.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Members are constructed in declaration order, so messages, paths and store can take the boxes,
// clock and folder declared above them.
struct Debug : ::testing::Test {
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
        // Log output goes to files inside the temporary folder, where the nesting test reads it
        // back.
        messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
    }
    // Reads the raw Admin/Debugging value from the program's own settings file, or "missing" when
    // the key is absent.
    std::string debugging() { return store.GetSetting("", "Admin", "Debugging", "missing"); }
};

} // namespace

TEST_F(Debug, pause_waits_the_time_through_the_waiter)
{
    FakeWaiter waiter(clock);
    Pause pause(waiter, clock, messages);
    // The 2.5 seconds must reach the waiter as waits totalling 2500 ms; summing the recorded waits
    // allows them to come in several slices.
    pause(2.5);
    long long waited = 0;
    for (int ms : waiter.waits)
        waited += ms;
    EXPECT_EQ(waited, 2500);
    EXPECT_EQ(pause.depth(), 0);
}

TEST_F(Debug, pause_refuses_a_fifth_wait_inside_the_others_and_logs_it)
{
    FakeWaiter waiter(clock);
    Pause pause(waiter, clock, messages);
    int deepest = 0;
    int calls = 0;
    // Each wait calls pause again, as a timer handler would; calls stops the re-entry after 20 so
    // the test ends either way, and deepest records how far the nesting got.
    waiter.duringWait = [&] {
        deepest = std::max(deepest, pause.depth());
        if (++calls < 20)
            pause(1); // a timer handler that pauses again
    };
    pause(1);
    // Four levels are reached; the fifth nested call is refused and logged instead of waiting.
    EXPECT_EQ(deepest, 4);
    EXPECT_EQ(pause.depth(), 0);
    EXPECT_NE(readFile(dir.file("Tutor.log")).find("Pause() called more than 4 times consecutively: LogMsg"),
              std::string::npos);
}

TEST_F(Debug, enable_debug_mode_asks_about_the_log)
{
    // The scripted "No" answers the single question, so the callback that would show the log is
    // not run and EnableDebugMode returns false, while debugging mode is still switched on.
    boxes.answers = {vbNo};
    bool shown = false;
    EXPECT_FALSE(EnableDebugMode(messages, [&] { shown = true; }));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(messages.gDebugMode());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "View the error log?");
    EXPECT_EQ(boxes.shown[0].style, vbYesNo);
    EXPECT_EQ(boxes.shown[0].text, "Debugging Mode ON.  It will remain on until you close this program\r\n\r\n"
                                   "Would you like to view the error log right now?");
}

TEST_F(Debug, toggle_switches_tells_and_remembers)
{
    boxes.answers = {vbOK, vbYes}; // the second box, in debugging mode, asks to see more
    // The first call turns debugging on, stores "-1" and shows the enabled notice; the second call
    // turns it off and stores "0".
    ToggleDebugging(store, messages);
    EXPECT_TRUE(messages.gDebugMode());
    EXPECT_EQ(debugging(), "-1");
    EXPECT_EQ(boxes.shown.back().text, "Debugging Mode Enabled.  Press Control-D to disable.");
    EXPECT_EQ(boxes.shown.back().title, "Debugging Mode");

    ToggleDebugging(store, messages);
    EXPECT_FALSE(messages.gDebugMode());
    EXPECT_EQ(debugging(), "0");
    EXPECT_EQ(boxes.shown.back().text.substr(0, 20), "Debugging is now off");
}

TEST_F(Debug, lesson_start_follows_the_admin_setting)
{
    // Starts with debugging on, so the test shows that a missing setting, read as "0", switches it
    // off.
    messages.setDebugMode(true);
    ApplyDebuggingSetting(store, messages); // missing: "0"
    EXPECT_FALSE(messages.gDebugMode());
    store.SaveSetting("", "Admin", "Debugging", "-1");
    ApplyDebuggingSetting(store, messages);
    EXPECT_TRUE(messages.gDebugMode());
}

TEST_F(Debug, the_command_line_switch_lasts_the_run_as_its_message_says)
{
    boxes.answers = {vbNo};
    // An empty callback is passed; with the "No" answer it is never called.
    EnableDebugMode(messages, {});
    ApplyDebuggingSetting(store, messages); // a lesson starts; the setting says "0"
    EXPECT_TRUE(messages.gDebugMode());

    // Control-D still switches it off, and then the setting rules again.
    boxes.answers = {vbOK, vbYes};
    ToggleDebugging(store, messages);
    EXPECT_FALSE(messages.gDebugMode());
    store.SaveSetting("", "Admin", "Debugging", "-1");
    ApplyDebuggingSetting(store, messages);
    EXPECT_TRUE(messages.gDebugMode());
    store.SaveSetting("", "Admin", "Debugging", "0");
    ApplyDebuggingSetting(store, messages);
    EXPECT_FALSE(messages.gDebugMode());
}
