/*
 * Tests LoadOptions and SaveOptions, which move UserOptions and AppState's visual and spoken hint
 * tables to and from an ini file in the write folder named by gIniFileName, and the convertBoolean
 * and convertInteger helpers behind them. Loading starts from defaults, reads some keys only for
 * certain modules or the plus variant, and leaves an option unchanged when its stored text does
 * not convert. The previous lesson is stored under a key of its own for each module, with the
 * single key of earlier versions read as a fallback.
 */
#include "app/UserOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct Options : ::testing::Test {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore store{app, paths, messages};
    // Every test reads and writes Tutor1.ini; file() is the path the store uses for that name.
    void SetUp() override { app.gIniFileName = "Tutor1.ini"; }
    std::string file() const { return paths.appWriteDir + "/Tutor1.ini"; }
    void writeFile(const std::string& text)
    {
        std::filesystem::create_directories(paths.appWriteDir);
        // Binary mode writes the CRLF line ends exactly as given.
        std::ofstream(file(), std::ios::binary) << text;
    }
};

} // namespace

TEST_F(Options, missing_file_gives_the_defaults)
{
    // Non-default values are planted first, so the expectations show that LoadOptions resets them
    // when no file exists.
    UserOptions o;
    o.randomQuestionOrder = false;
    o.giExcerciseLimit = 5;
    LoadOptions(o, app, store);
    EXPECT_EQ(o.hintPlaceholder, "-");
    EXPECT_TRUE(o.randomQuestionOrder);
    EXPECT_EQ(o.timeToDisplayPrompt, -1);
    EXPECT_EQ(o.gPreviousLesson, 1);
    EXPECT_EQ(o.gHintsForFillin, 1);
    EXPECT_EQ(o.giExcerciseLimit, 0);
    EXPECT_EQ(o.colourScheme, "Standard");
    // The default visual hint order is 0, 2, 3, 4.
    EXPECT_EQ((std::array<std::int16_t, 4>{app.visualHintOrder[0], app.visualHintOrder[1], app.visualHintOrder[2],
                                           app.visualHintOrder[3]}),
              (std::array<std::int16_t, 4>{0, 2, 3, 4}));
    EXPECT_EQ(app.spokenHintOrder[3], 3);
}

TEST_F(Options, save_then_load_gives_the_same_options)
{
    // Module 15 with the plus variant is one where the gated keys, the sentence cue and the WH
    // types, are both saved and loaded.
    app.useModule(15);
    app.gPlus = true;
    UserOptions saved;
    saved.hintPlaceholder = "*";
    saved.randomQuestionOrder = false;
    saved.choicesInMultipleChoice = 3;
    saved.playSentenceCueAutomatically = true;
    saved.gMuteFeedbackSounds = true;
    saved.gCapitalizeContent = true;
    saved.timeToDisplayPrompt = 12;
    saved.gHideVisualCue = true;
    saved.giExcerciseLimit = 7;
    saved.displayInstructions = true;
    saved.gPreviousLesson = 9;
    saved.gWhTypes = {0, 1, 0, 1, 1, 0, 1};
    saved.colourScheme = "Light on black";
    // The hint tables travel with the options; the copy below clears them to prove loading
    // restores them.
    app.visualHintOrder = {4, 3, 2, 0};
    app.spokenHintOrder = {3, 2, 1, 0};
    ASSERT_TRUE(SaveOptions(saved, app, store));
    // Booleans are written as "True" and numbers as decimal text, in the Settings and Options
    // sections.
    EXPECT_EQ(IniFile::read(file(), "Settings", "Display Instructions", ""), "True");
    EXPECT_EQ(IniFile::read(file(), "Options", "giExcerciseLimit", ""), "7");

    // The copy keeps module, variant and file name, and the new store is bound to the copy.
    AppState fresh = app;
    fresh.visualHintOrder = {};
    fresh.spokenHintOrder = {};
    SettingsStore store2{fresh, paths, messages};
    UserOptions loaded;
    LoadOptions(loaded, fresh, store2);
    EXPECT_EQ(loaded.hintPlaceholder, "*");
    EXPECT_FALSE(loaded.randomQuestionOrder);
    EXPECT_EQ(loaded.choicesInMultipleChoice, 3);
    EXPECT_TRUE(loaded.playSentenceCueAutomatically);
    EXPECT_TRUE(loaded.gMuteFeedbackSounds);
    EXPECT_TRUE(loaded.gCapitalizeContent);
    EXPECT_EQ(loaded.timeToDisplayPrompt, 12);
    EXPECT_TRUE(loaded.gHideVisualCue);
    EXPECT_EQ(loaded.giExcerciseLimit, 0); // saved, never loaded
    EXPECT_TRUE(loaded.displayInstructions);
    EXPECT_EQ(loaded.gPreviousLesson, 9);
    EXPECT_EQ(loaded.gWhTypes, saved.gWhTypes);
    EXPECT_EQ(loaded.colourScheme, "Light on black");
    EXPECT_EQ(fresh.visualHintOrder, app.visualHintOrder);
    EXPECT_EQ(fresh.spokenHintOrder, app.spokenHintOrder);
}

TEST_F(Options, variant_and_module_gates)
{
    writeFile("[Options]\r\nPlay Sentence Cue Automatically=True\r\n[WH Words to Contrast]\r\nwh1=1\r\n");
    UserOptions o;
    // Module 1 without the plus variant ignores both keys, so the options keep their defaults.
    app.useModule(1);
    app.gPlus = false;
    LoadOptions(o, app, store);
    EXPECT_FALSE(o.playSentenceCueAutomatically);
    EXPECT_EQ(o.gWhTypes[1], 0);
    app.useModule(15);
    app.gPlus = true;
    // The same UserOptions is reused; with module 15 and the plus variant both stored keys now
    // take effect.
    LoadOptions(o, app, store);
    EXPECT_TRUE(o.playSentenceCueAutomatically);
    EXPECT_EQ(o.gWhTypes[1], 1);
}

TEST_F(Options, unconvertible_values_leave_the_option_as_it_was)
{
    // Each stored value exercises one conversion rule.
    writeFile("[Options]\r\nRandom Question Order=maybe\r\ngMuteFeedbackSounds=2\r\nChoices in Multiple Choice=three\r\n"
              "TimeToDisplayPrompt=99999\r\ngHideVisualCue=false\r\ngCapitalizeContent= TRUE \r\n"
              "[General]\r\nPrevious Lesson=2.5\r\n");
    UserOptions o;
    o.randomQuestionOrder = false;
    o.choicesInMultipleChoice = 4;
    o.timeToDisplayPrompt = 5;
    o.gHideVisualCue = true;
    // LoadOptions assigns only when a value converts, so the planted values show which keys were
    // rejected.
    LoadOptions(o, app, store);
    EXPECT_FALSE(o.randomQuestionOrder);        // "maybe": kept
    EXPECT_TRUE(o.gMuteFeedbackSounds);          // a non-zero number is true
    EXPECT_EQ(o.choicesInMultipleChoice, 4);     // letters: kept
    EXPECT_EQ(o.timeToDisplayPrompt, 5);         // beyond 16 bits: kept
    EXPECT_FALSE(o.gHideVisualCue);              // any letter case
    EXPECT_TRUE(o.gCapitalizeContent);
    EXPECT_EQ(o.gPreviousLesson, 2);             // half to even
}

TEST_F(Options, display_instructions_is_on_for_true_or_a_non_zero_number_only)
{
    struct Case {
        const char* text;
        bool on;
    } cases[] = {{"True", true}, {"-1", true}, {"3", true}, {"0", false}, {"False", false}, {"yes", false}};
    for (const auto& c : cases) {
        writeFile(std::string("[Settings]\r\nDisplay Instructions=") + c.text + "\r\n");
        UserOptions o;
        o.displayInstructions = !c.on;
        LoadOptions(o, app, store);
        EXPECT_EQ(o.displayInstructions, c.on) << c.text;
    }
}

TEST(Conversions, booleans_and_integers)
{
    struct BoolCase {
        const char* text;
        bool converts;
        bool value;
    } bools[] = {{"True", true, true}, {"fALSE", true, false}, {"0", true, false}, {"-1", true, true},
                 {"0.5", true, true},  {"", false, false},     {"yes", false, false}, {"1x", false, false}};
    for (const auto& c : bools) {
        bool v = false;
        EXPECT_EQ(convertBoolean(c.text, v), c.converts) << c.text;
        if (c.converts) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    struct IntCase {
        const char* text;
        bool converts;
        std::int16_t value;
    } ints[] = {{"12", true, 12}, {" -3 ", true, -3}, {"3.5", true, 4}, {"32767", true, 32767},
                {"32768", false, 0}, {"abc", false, 0}, {"", false, 0}, {"1e3", false, 0}};
    for (const auto& c : ints) {
        std::int16_t v = 0;
        EXPECT_EQ(convertInteger(c.text, v), c.converts) << c.text;
        if (c.converts) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(Options, the_previous_lesson_is_kept_for_each_module)
{
    // Modules 1, 3, 11 and 15 share a client's file: each keeps its own row.
    auto loadAs = [&](int module) {
        app.useModule(module);
        UserOptions o;
        LoadOptions(o, app, store);
        return o;
    };
    auto saveAs = [&](int module, int row) {
        UserOptions o = loadAs(module);
        o.gPreviousLesson = static_cast<std::int16_t>(row);
        ASSERT_TRUE(SaveOptions(o, app, store));
    };
    // Module 1 saves row 5; module 11 still reads the default 1, then saves 2, and each module
    // reads back its own row.
    saveAs(1, 5);
    EXPECT_EQ(loadAs(11).gPreviousLesson, 1) << "module 11 took module 1's row";
    saveAs(11, 2);
    EXPECT_EQ(loadAs(1).gPreviousLesson, 5);
    EXPECT_EQ(loadAs(11).gPreviousLesson, 2);
}

TEST_F(Options, the_one_previous_lesson_of_earlier_versions_is_read_where_a_module_has_none)
{
    // Module 3 has no key of its own, so the older single key gives 4; module 11 has its own key
    // and reads 2.
    writeFile("[General]\r\nPrevious Lesson=4\r\nPrevious Lesson 11=2\r\n");
    UserOptions o;
    app.useModule(3);
    LoadOptions(o, app, store);
    EXPECT_EQ(o.gPreviousLesson, 4);
    app.useModule(11);
    LoadOptions(o, app, store);
    EXPECT_EQ(o.gPreviousLesson, 2);
}

TEST_F(Options, a_new_client_of_the_question_module_starts_with_every_question_type)
{
    app.useModule(15);
    UserOptions fresh;
    LoadOptions(fresh, app, store);
    // With no file, module 15 turns on question types 1 to 6 and leaves slot 0 off.
    EXPECT_EQ(fresh.gWhTypes, (std::array<std::int16_t, 7>{0, 1, 1, 1, 1, 1, 1}));

    // A stored choice is the client's, even of one type.
    writeFile("[WH Words to Contrast]\r\nwh4=1\r\n");
    UserOptions chosen;
    LoadOptions(chosen, app, store);
    EXPECT_EQ(chosen.gWhTypes, (std::array<std::int16_t, 7>{0, 0, 0, 0, 1, 0, 0}));
    // Other modules keep none.
    app.useModule(1);
    UserOptions other;
    LoadOptions(other, app, store);
    EXPECT_EQ(other.gWhTypes, (std::array<std::int16_t, 7>{}));
}
