/*
 * Checks how cue cards read their placement from option strings and how a card's switch-off is
 * stored, read and cleared. The first tests run CueCardSwitches over the in-memory settings. The
 * last one runs it through a real SettingsStore in a temporary folder, so the switch-off has to
 * survive in the settings file and be read back by a second store.
 */
#include "guidance/CueCardRules.h"

#include <gtest/gtest.h>

#include "FakeTipSettings.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Fractions scale the parent's inner size. In the first case top .5 of 8000 gives 4000, left .7 of
// 10000 gives 7000, width .3 gives 3000 and height .5 gives 4000. With no width or height the card
// is half the outer size, 10200 by 8600 giving 5100 by 4300. modal=1 leaves the card modeless, and
// a top of 0.00001 is expected to give 0.
TEST(CueCard, placement_from_the_option_strings_of_the_program)
{
    struct Case {
        const char* options;
        double top, left, width, height;
        bool alwaysShow;
        int expire;
        bool modal;
    };
    // Parent: inner 10000 x 8000, outer 10200 x 8600.
    const Case cases[] = {
        {"top=.5;left=.7 ;width=.3;height=.5;expire=25;modal=1", 4000, 7000, 3000, 4000, false, 25, false},
        {"top=.6;left=.7 ;width=.3;height=.4;expire=13", 4800, 7000, 3000, 3200, false, 13, false},
        {"top=.2;left=.2;width=.6;height=.6;always show=-1", 1600, 2000, 6000, 4800, true, 0, false},
        {"left=0;top=0;width=.25;height=.4", 0, 0, 2500, 3200, false, 0, false},
        {"", 0, 0, 5100, 4300, false, 0, false},         // half the parent's outer size
        {"modal=TRUE", 0, 0, 5100, 4300, false, 0, true}, // only the word makes it modal
        {"modal=true;top=0.00001", 0, 0, 5100, 4300, false, 0, true},
    };
    for (const Case& c : cases) {
        const CueCardPlacement p = CueCardPlacement::read(c.options, 10000, 8000, 10200, 8600);
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.options;
        EXPECT_DOUBLE_EQ(p.left, c.left) << c.options;
        EXPECT_DOUBLE_EQ(p.width, c.width) << c.options;
        EXPECT_DOUBLE_EQ(p.height, c.height) << c.options;
        EXPECT_EQ(p.alwaysShow, c.alwaysShow) << c.options;
        EXPECT_EQ(p.expireSeconds, c.expire) << c.options;
        EXPECT_EQ(p.modal, c.modal) << c.options;
    }
}

// A switch-off is stored as "1" under "<heading>-Do Not Show" in CueCards. Forcing the card,
// another heading or Enable All Tips set to True still show it, and storing false lifts the
// switch-off again.
TEST(CueCard, a_switched_off_card_stays_away_unless_forced)
{
    FakeTipSettings settings;
    CueCardSwitches switches(settings);
    EXPECT_TRUE(switches.shouldShow("Using Hints", false));
    switches.storeSwitchOff("Using Hints", true);
    EXPECT_EQ(settings.read("CueCards", "Using Hints-Do Not Show", ""), "1");
    EXPECT_FALSE(switches.shouldShow("Using Hints", false));
    EXPECT_TRUE(switches.shouldShow("Using Hints", true));   // always show
    EXPECT_TRUE(switches.shouldShow("Other heading", false)); // per heading
    settings.write("CueCards", "Enable All Tips", "True");
    EXPECT_TRUE(switches.shouldShow("Using Hints", false));
    // Enable All Tips goes back to "0", so the last check depends only on the heading's own
    // switch.
    settings.write("CueCards", "Enable All Tips", "0");
    switches.storeSwitchOff("Using Hints", false);
    EXPECT_TRUE(switches.shouldShow("Using Hints", false));
}

TEST(CueCard, stored_values_of_other_writers_are_honoured)
{
    FakeTipSettings settings;
    CueCardSwitches switches(settings);
    // True, true, -1 and 1 count as switched off; any other stored text, empty included, leaves
    // the card shown.
    const std::pair<const char*, bool> cases[] = {
        {"True", false}, {"true", false}, {"-1", false}, {"1", false}, {"0", true}, {"False", true}, {"", true}, {"junk", true}};
    for (const auto& [stored, shown] : cases) {
        settings.write("CueCards", "X-Do Not Show", stored);
        EXPECT_EQ(switches.shouldShow("X", false), shown) << stored;
    }
}

// showAllTips clears every heading's switch-off and the Did You Know section, leaves unrelated
// sections such as Options alone, and shows exactly one box.
TEST(CueCard, show_all_tips_forgets_every_switch_off_and_says_so)
{
    FakeTipSettings settings;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages(boxes, clock);
    CueCardSwitches switches(settings);
    switches.storeSwitchOff("A", true);
    switches.storeSwitchOff("B", true);
    settings.write("Did You Know", "Tip3", "1");
    settings.write("Options", "Hint Placeholder", "-");
    switches.showAllTips(messages);
    EXPECT_TRUE(switches.shouldShow("A", false));
    EXPECT_TRUE(switches.shouldShow("B", false));
    EXPECT_EQ(settings.read("Did You Know", "Tip3", "none"), "none");
    EXPECT_EQ(settings.read("Options", "Hint Placeholder", ""), "-");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "All QuickTips now enabled.");
    EXPECT_EQ(boxes.shown[0].title, "QuickTips Enabled");
}

} // namespace

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "guidance/SettingsTipSettings.h"

namespace {

// The same flow over real files: the switch-off is written into the program settings file as plain
// text, a second store reads it back, and showAllTips clears it there too.
TEST(CueCard, switch_off_lives_in_the_program_settings_file_until_all_tips_are_shown)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages(boxes, clock);
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    app.gIniFileName = "Tutor1.ini";
    // Both folders exist before the store is built.
    std::filesystem::create_directories(paths.windowsDir);
    std::filesystem::create_directories(paths.appWriteDir);
    SettingsStore store(app, paths, messages);
    SettingsTipSettings settings(store);
    {
        CueCardSwitches switches(settings);
        switches.storeSwitchOff("You can use the keyboard", true);
        settings.write("Did You Know", "3", "1");
    }
    std::ifstream in(store.programSettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("You can use the keyboard-Do Not Show=1"), std::string::npos) << text.str();

    // A new store and wrappers, so the checks see what reached the file rather than in-memory
    // state.
    SettingsStore again(app, paths, messages); // a later run
    SettingsTipSettings reread(again);
    CueCardSwitches switches(reread);
    EXPECT_FALSE(switches.shouldShow("You can use the keyboard", false));
    switches.showAllTips(messages);
    EXPECT_TRUE(switches.shouldShow("You can use the keyboard", false));
    EXPECT_EQ(reread.read("Did You Know", "3", "gone"), "gone");
}

} // namespace
