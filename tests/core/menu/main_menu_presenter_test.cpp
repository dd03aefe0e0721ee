/*
 * Tests that MainMenuPresenter lays out each module's lessons, shows the client's saved choices,
 * reacts to clicks and turns the selection into a LessonInfo to start. Each MenuWorld sets up one
 * module over a temporary home, and menu() builds a fresh presenter over that world's app,
 * options, settings, boxes, messages, client name and recording view. A second presenter therefore
 * sees whatever the first one saved. Tests call load() before checking what the view shows. Clicks
 * then change the selection, the options and the next-step text, and lessonToStart() reads the
 * result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/MessageBoxes.h"
#include "app/UserOptions.h"
#include "clients/ClientsFixture.h"
#include "menu/MainMenuPresenter.h"
#include "menu/MainMenuView.h"

namespace tutor {
namespace {

using TypeFlags = WhQuestions::TypeFlags;

// The screen as the presenter sees it: what it was last told to show.
class RecordingMenuView : public MainMenuView {
public:
    // Every selectLesson call is appended in order, so tests can tell "selected once" from
    // "selected twice" and from "never selected" (empty).
    std::vector<int> selections;
    std::optional<TypeFlags> whTypes;
    std::optional<bool> randomOrder;
    std::optional<int> hintsItem;
    // Only the last text is kept; tests clear it before an action so an empty string afterwards
    // proves no new message was given.
    std::string nextStep;
    bool startEmphasised = false;

    void selectLesson(int button) override { selections.push_back(button); }
    void checkWhTypes(const TypeFlags& checked) override { whTypes = checked; }
    void checkRandomOrder(bool on) override { randomOrder = on; }
    void checkHintsSetting(int item) override { hintsItem = item; }
    void showNextStep(const std::string& text) override { nextStep = text; }
    void emphasiseStart(bool on) override { startEmphasised = on; }
};

// A main menu over a temporary home: the program settings file and the client's own.
struct MenuWorld : testing::ClientsWorld {
    // The client's options in memory: tests set fields here before menu() to act as saved values,
    // then read them back to see what the presenter wrote.
    UserOptions options;
    std::string clientName = "Test Client";
    RecordingMenuView view;

    // The write folder must exist before any settings save. The product title "Tutor" reappears in
    // lessonWindowTitle as "Tutor : <title>", and gDataDir is what a started lesson's DataDir must
    // equal.
    explicit MenuWorld(int module)
    {
        std::filesystem::create_directories(paths.appWriteDir);
        app.useModule(module);
        app.gIniFileName = "Tutor1.ini";
        app.gProductTitle = "Tutor";
        app.gDataDir = dir.path() + "/data/";
    }
    MainMenuPresenter menu() { return MainMenuPresenter(app, options, settings, boxes, messages, clientName, view); }
    std::string setting(const std::string& section, const std::string& key)
    {
        // The "<unset>" default lets tests tell a missing key from one stored as "0" or empty.
        return settings.GetSetting("", section, key, "<unset>");
    }
};

// Sets 1 at each listed index and leaves the rest 0, with no range check; e.g. flags({2, 5}) marks
// types 2 and 5, and flags({}) marks none.
TypeFlags flags(std::initializer_list<int> types)
{
    TypeFlags f{};
    for (const int t : types)
        f[static_cast<std::size_t>(t)] = 1;
    return f;
}

// ---- Layout ----

struct LayoutCase {
    int module;
    // 0 here means the module has no lessons, so the expected count is 0 and lastRow is not used.
    int firstRow;
    int lastRow;
    // Each lesson's column is added up, so this is the number of lessons placed in the second
    // column.
    int secondColumnButtons; // typed-answer lessons
    const char* firstCaption;
    const char* headings[2];
    bool compact;
    bool whTypes;
    bool randomOrder;
    bool hintOptions;
};

class MenuLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MenuLayout, offersTheModulesLessonsInTheirColumns)
{
    const LayoutCase& c = GetParam();
    MenuWorld w(c.module);
    const MainMenuPresenter menu = w.menu();
    const auto& lessons = menu.lessons();
    // Rows run without gaps, e.g. module 2 with rows 9..15 gives 7 lessons, while module 15 with
    // firstRow 0 gives none.
    const int count = c.firstRow == 0 ? 0 : c.lastRow - c.firstRow + 1;
    ASSERT_EQ(static_cast<int>(lessons.size()), count);
    int second = 0;
    for (int i = 0; i < count; ++i) {
        const MenuLesson& lesson = lessons[static_cast<std::size_t>(i)];
        EXPECT_EQ(lesson.row, c.firstRow + i);
        // Buttons are numbered from 1 in lesson order, so button i + 1 must map to the i-th
        // lesson's row.
        EXPECT_EQ(menu.lessonRowOfButton(i + 1), lesson.row);
        EXPECT_EQ(lesson.caption.find(':'), std::string::npos) << lesson.title;
        // The caption must be the start of the title, e.g. "Letter Matching" for "Letter Matching:
        // Multiple Choice".
        EXPECT_EQ(lesson.title.rfind(lesson.caption, 0), 0u) << lesson.title;
        second += lesson.column;
    }
    EXPECT_EQ(second, c.secondColumnButtons);
    if (count > 0) {
        EXPECT_EQ(lessons.front().caption, c.firstCaption);
    }
    // Row 0 means no lesson: both the button before the first and the one after the last map to
    // it.
    EXPECT_EQ(menu.lessonRowOfButton(0), 0);
    EXPECT_EQ(menu.lessonRowOfButton(count + 1), 0);
    EXPECT_EQ(menu.columnHeading(0), c.headings[0]);
    EXPECT_EQ(menu.columnHeading(1), c.headings[1]);
    EXPECT_EQ(menu.compactCaptions(), c.compact);
    EXPECT_EQ(menu.asksWhTypes(), c.whTypes);
    EXPECT_EQ(menu.offersRandomOrder(), c.randomOrder);
    EXPECT_EQ(menu.offersHintOptions(), c.hintOptions);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryModule, MenuLayout, ::testing::Values(
    LayoutCase{1, 1, 8, 4, "Letter Matching", {"Multiple Choice", "Fill in the Blank"}, false, false, false, true},
    LayoutCase{2, 9, 15, 3, "Phrase Completion", {"Multiple Choice", "Fill in the Blank"}, false, false, false, true},
    LayoutCase{3, 16, 19, 0, "Level 1 -Single Paragraphs with Short Sentences", {"Lesson", ""}, false, false, false, false},
    LayoutCase{4, 21, 26, 0, "Reading Schedules", {"Multiple Choice", "Fill in the Blank"}, false, false, true, false},
    LayoutCase{11, 31, 45, 6, "1. Opposites", {"Multiple Choice", "Fill in the Blank"}, true, false, false, true},
    LayoutCase{15, 0, 0, 0, "", {"Multiple Choice", "Fill in the Blank"}, false, true, false, true}));
// clang-format on

// ---- The client's options shown when the menu opens ----

struct PreviousLessonCase {
    int module;
    int saved;
    int shown; // 0: nothing selected
    int kept;  // the option afterwards
};

class PreviousLesson : public ::testing::TestWithParam<PreviousLessonCase> {};

// A saved lesson within the module's buttons is selected and kept; any other value selects button
// 1 and resets the option to 1. A module with no lessons selects nothing and leaves the saved
// value alone. E.g. module 3 has 4 buttons, so a saved 5 becomes 1, while module 11 has 15 buttons
// and keeps 12.
TEST_P(PreviousLesson, isShownWhenThisModuleHasItAndElseTheFirst)
{
    const PreviousLessonCase& c = GetParam();
    MenuWorld w(c.module);
    w.options.gPreviousLesson = static_cast<std::int16_t>(c.saved);
    MainMenuPresenter menu = w.menu();
    menu.load();
    EXPECT_EQ(menu.selectedButton(), c.shown);
    const std::vector<int> expected = c.shown == 0 ? std::vector<int>{} : std::vector<int>{c.shown};
    // The view must get exactly one selectLesson call with the shown button, or none at all when
    // nothing is shown.
    EXPECT_EQ(w.view.selections, expected);
    EXPECT_EQ(w.options.gPreviousLesson, c.kept);
}

// The settings file is shared by the modules: module 11 may have saved a lesson beyond
// another module's buttons.
INSTANTIATE_TEST_SUITE_P(Table, PreviousLesson,
                         ::testing::Values(PreviousLessonCase{1, 5, 5, 5}, PreviousLessonCase{1, 8, 8, 8},
                                           PreviousLessonCase{1, 9, 1, 1}, PreviousLessonCase{1, 12, 1, 1},
                                           PreviousLessonCase{1, 0, 1, 1}, PreviousLessonCase{1, -3, 1, 1},
                                           PreviousLessonCase{11, 12, 12, 12}, PreviousLessonCase{11, 15, 15, 15},
                                           PreviousLessonCase{3, 5, 1, 1}, PreviousLessonCase{15, 12, 0, 12}));

struct HintsCase {
    int module;
    const char* saved; // "Options"/"Hints for Fillin" in the program settings; null: none
    // The client's option before load; the table shows that a saved setting overrides it in
    // modules 1, 2 and 11.
    int option;        // before the menu opens
    int kept;          // the option afterwards
    // A saved "7" is kept in the option, yet item 2 is the one checked, so the view gets a clamped
    // item while the option holds the raw value.
    int shown;         // the menu item checked
};

class HintsSetting : public ::testing::TestWithParam<HintsCase> {};

// Trace of the table: module 2 with nothing saved and option 2 ends at 1. Modules 3 and 4, which
// offer no hint options, end at 0 whatever was saved. Module 15 keeps its option 2 even though "0"
// is saved.
TEST_P(HintsSetting, comesFromTheSettingsOrIsOffForMultipleChoiceOnlyModules)
{
    const HintsCase& c = GetParam();
    MenuWorld w(c.module);
    // A null entry writes nothing, so the setting is absent rather than empty.
    if (c.saved)
        w.settings.SaveSetting("", "Options", "Hints for Fillin", c.saved);
    w.options.gHintsForFillin = static_cast<std::int16_t>(c.option);
    MainMenuPresenter menu = w.menu();
    menu.load();
    EXPECT_EQ(w.options.gHintsForFillin, c.kept);
    EXPECT_EQ(w.view.hintsItem, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, HintsSetting,
                         ::testing::Values(HintsCase{1, "0", 2, 0, 0}, HintsCase{2, nullptr, 2, 1, 1},
                                           HintsCase{11, "2", 0, 2, 2}, HintsCase{1, "7", 0, 7, 2},
                                           HintsCase{3, "2", 2, 0, 0}, HintsCase{4, nullptr, 1, 0, 0},
                                           // The WH module keeps what the client's options say.
                                           HintsCase{15, "0", 2, 2, 2}));

// Module 15 shows both the client's question types and random order, while module 4 shows random
// order only and never calls checkWhTypes.
TEST(MainMenuPresenter, showsTheClientsQuestionTypesAndRandomOrder)
{
    MenuWorld w(15);
    w.options.gWhTypes = flags({2, 5});
    w.options.randomQuestionOrder = true;
    MainMenuPresenter menu = w.menu();
    menu.load();
    EXPECT_EQ(w.view.whTypes, flags({2, 5}));
    EXPECT_EQ(menu.whTypesChecked(), flags({2, 5}));
    EXPECT_EQ(w.view.randomOrder, true);
    // Other modules have no question types to show.
    MenuWorld other(4);
    other.options.gWhTypes = flags({2, 5});
    other.options.randomQuestionOrder = false;
    MainMenuPresenter functional = other.menu();
    functional.load();
    EXPECT_FALSE(other.view.whTypes.has_value());
    EXPECT_EQ(other.view.randomOrder, false);
}

// ---- Choosing ----

TEST(MainMenuPresenter, aLessonClickIsRememberedAndAsksForStart)
{
    MenuWorld w(1);
    MainMenuPresenter menu = w.menu();
    menu.load();
    EXPECT_FALSE(w.view.startEmphasised);
    // A valid click selects the button, stores it as the previous lesson, asks for START and
    // emphasises the button.
    menu.lessonClicked(4);
    EXPECT_EQ(menu.selectedButton(), 4);
    EXPECT_EQ(w.options.gPreviousLesson, 4);
    EXPECT_EQ(w.view.nextStep, "Now click the START LESSON button");
    EXPECT_TRUE(w.view.startEmphasised);
    // A button this module does not have changes nothing.
    w.view.nextStep.clear();
    // Module 1 has buttons 1..8, so 9 and 0 are ignored and leave selection, option and message as
    // they were.
    menu.lessonClicked(9);
    menu.lessonClicked(0);
    EXPECT_EQ(menu.selectedButton(), 4);
    EXPECT_EQ(w.options.gPreviousLesson, 4);
    EXPECT_EQ(w.view.nextStep, "");
}

struct WhClickCase {
    const char* name;
    TypeFlags before;
    // The type clicked and its new checked state; the prompt depends on how many valid types are
    // checked after the click.
    int type;
    bool on;
    bool asksForStart;
};

class WhTypeClick : public ::testing::TestWithParam<WhClickCase> {};

// Traces: {1} plus 3 makes two, so it asks. {1,2,6} minus 6 leaves two, so it asks. {1,2} minus 2
// leaves one, so it does not. Type 7 is not counted, so {1} stays at one.
TEST_P(WhTypeClick, asksForStartOnceTwoTypesAreChecked)
{
    const WhClickCase& c = GetParam();
    MenuWorld w(15);
    w.options.gWhTypes = c.before;
    MainMenuPresenter menu = w.menu();
    menu.load();
    menu.whTypeChecked(c.type, c.on);
    EXPECT_EQ(w.view.nextStep, c.asksForStart ? "Click the [Start Lesson] button to begin the lesson" : "");
    EXPECT_EQ(w.view.startEmphasised, c.asksForStart);
    // Checking is not choosing: the client's types change only when a lesson starts.
    EXPECT_EQ(w.options.gWhTypes, c.before);
}

INSTANTIATE_TEST_SUITE_P(Table, WhTypeClick,
                         ::testing::Values(WhClickCase{"second", flags({1}), 3, true, true},
                                           WhClickCase{"first", flags({}), 1, true, false},
                                           WhClickCase{"downToOne", flags({1, 2}), 2, false, false},
                                           WhClickCase{"downToTwo", flags({1, 2, 6}), 6, false, true},
                                           WhClickCase{"third", flags({1, 2}), 4, true, true},
                                           WhClickCase{"noSuchType", flags({1}), 7, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuPresenter, hintSettingIsKeptInTheProgramSettings)
{
    MenuWorld w(1);
    MainMenuPresenter menu = w.menu();
    menu.load();
    // Choosing an item updates the option, the checked menu item and the program settings at once.
    menu.hintsSettingChosen(2);
    EXPECT_EQ(w.options.gHintsForFillin, 2);
    EXPECT_EQ(w.view.hintsItem, 2);
    EXPECT_EQ(w.setting("Options", "Hints for Fillin"), "2");
    // What was saved is what the next menu opens with.
    w.options.gHintsForFillin = 1;
    // The option is set to 1 before this, so reading 2 back proves load() takes the saved setting
    // over the option.
    MainMenuPresenter next = w.menu();
    next.load();
    EXPECT_EQ(w.options.gHintsForFillin, 2);
}

TEST(MainMenuPresenter, randomOrderClickSetsTheOption)
{
    MenuWorld w(4);
    MainMenuPresenter menu = w.menu();
    // Works without load(): the click writes straight into the options.
    menu.randomOrderChecked(true);
    EXPECT_TRUE(w.options.randomQuestionOrder);
    menu.randomOrderChecked(false);
    EXPECT_FALSE(w.options.randomQuestionOrder);
}

// ---- START LESSON ----

struct StartCase {
    int module;
    int button;
    // The catalogue row the button maps to, e.g. module 2 button 7 is row 15 (rows 9..15), whose
    // file stem is "tutor8".
    int row;
    const char* stem;
    bool wide;
};

class StartLesson : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartLesson, opensTheLessonShownSelected)
{
    const StartCase& c = GetParam();
    MenuWorld w(c.module);
    MainMenuPresenter menu = w.menu();
    menu.load();
    menu.lessonClicked(c.button);
    w.options.gPreviousLesson = 1; // changed behind the menu's back
    const auto lesson = menu.lessonToStart();
    ASSERT_TRUE(lesson.has_value());
    // The catalogue built from the same messages gives the expected title and multiple-choice flag
    // for each row.
    const LessonCatalogue catalogue(w.messages);
    EXPECT_EQ(lesson->Title, catalogue.lesson(c.row).Title);
    EXPECT_EQ(lesson->FileStem, c.stem);
    EXPECT_EQ(lesson->IsMultipleChoice, catalogue.lesson(c.row).IsMultipleChoice);
    EXPECT_EQ(lesson->WideLayout, c.wide ? 1 : 0);
    EXPECT_EQ(lesson->DataDir, w.app.gDataDir);
    EXPECT_EQ(w.options.gPreviousLesson, c.button);
    EXPECT_EQ(w.view.nextStep, "Select a Lesson...");
    // The window title is the product title, " : ", then the lesson title.
    EXPECT_EQ(menu.lessonWindowTitle(*lesson), "Tutor : " + lesson->Title);
}

// Module 11's last two lessons offer definitions as choices: only they get the wide layout.
INSTANTIATE_TEST_SUITE_P(Table, StartLesson,
                         ::testing::Values(StartCase{1, 3, 3, "tutor2", false}, StartCase{1, 8, 8, "tutor7", false},
                                           StartCase{2, 7, 15, "tutor8", false}, StartCase{3, 4, 19, "level4", false},
                                           StartCase{4, 6, 26, "funct6", false}, StartCase{11, 1, 31, "ant1", false},
                                           StartCase{11, 13, 43, "hom2", false}, StartCase{11, 14, 44, "hom3", true},
                                           StartCase{11, 15, 45, "hom4", true}));

TEST(MainMenuPresenter, startWithoutAClickOpensTheClientsPreviousLesson)
{
    MenuWorld w(1);
    // 12 is beyond module 1's 8 buttons, so load() falls back to button 1, and starting opens row
    // 1 and stores 1.
    w.options.gPreviousLesson = 12; // saved by module 11
    MainMenuPresenter menu = w.menu();
    menu.load();
    const auto lesson = menu.lessonToStart();
    ASSERT_TRUE(lesson.has_value());
    EXPECT_EQ(lesson->FileStem, "tutor1");
    EXPECT_EQ(lesson->Title, "Letter Matching:  Multiple Choice");
    EXPECT_EQ(w.options.gPreviousLesson, 1);
}

TEST(MainMenuPresenter, aModuleWithoutLessonsStartsNothing)
{
    // Module 7 has no lessons, so nothing is selected and there is nothing to start.
    MenuWorld w(7);
    MainMenuPresenter menu = w.menu();
    menu.load();
    EXPECT_FALSE(menu.lessonToStart().has_value());
    EXPECT_TRUE(w.view.selections.empty());
}

struct WhStartCase {
    const char* name;
    TypeFlags checked;
    const char* title; // null: refused
};

class WhStart : public ::testing::TestWithParam<WhStartCase> {};

TEST_P(WhStart, needsTwoTypesAndNamesThemInTheTitle)
{
    const WhStartCase& c = GetParam();
    MenuWorld w(15);
    // Every case starts from types 1 and 3 and then sets each of types 1..6 to the table's state
    // by clicks, so "none" unchecks both.
    const TypeFlags before = flags({1, 3});
    w.options.gWhTypes = before;
    MainMenuPresenter menu = w.menu();
    menu.load();
    for (int type = 1; type <= 6; ++type)
        menu.whTypeChecked(type, c.checked[static_cast<std::size_t>(type)] == 1);
    const auto lesson = menu.lessonToStart();
    // Fewer than two checked types refuses with an exclamation box, and leaves both the options
    // and the "Wh Types Last Used" section untouched.
    if (!c.title) {
        EXPECT_FALSE(lesson.has_value());
        ASSERT_FALSE(w.boxes.shown.empty());
        EXPECT_EQ(w.boxes.shown.back().text, "You must select at least 2 question types to contrast");
        EXPECT_EQ(w.boxes.shown.back().title, "Select 2 or more types");
        EXPECT_EQ(w.boxes.shown.back().style, vbExclamation);
        // The client's types stay as they were, and nothing is recorded as used.
        EXPECT_EQ(w.options.gWhTypes, before);
        for (int type = 1; type <= 6; ++type)
            EXPECT_EQ(w.setting("Wh Types Last Used", MainMenuPresenter::whTypeName(type)), "<unset>");
        return;
    }
    ASSERT_TRUE(lesson.has_value());
    EXPECT_TRUE(w.boxes.shown.empty());
    // The title names each checked type in the order 1..6, each followed by a space; e.g. {2, 6}
    // gives "What How ".
    EXPECT_EQ(lesson->Title, c.title);
    EXPECT_EQ(lesson->FileStem, "wh");
    EXPECT_EQ(lesson->IsGraphic, 0);
    EXPECT_EQ(lesson->IsMultipleChoice, 1);
    EXPECT_EQ(lesson->WideLayout, 0);
    EXPECT_EQ(lesson->Prompt, "the best answer to the question");
    EXPECT_EQ(lesson->DataDir, w.app.gDataDir);
    EXPECT_EQ(w.options.gWhTypes, c.checked);
    // Each started type is saved as "1" under its name, and unchecked types are not written at
    // all.
    for (int type = 1; type <= 6; ++type)
        EXPECT_EQ(w.setting("Wh Types Last Used", MainMenuPresenter::whTypeName(type)),
                  c.checked[static_cast<std::size_t>(type)] == 1 ? "1" : "<unset>")
            << MainMenuPresenter::whTypeName(type);
}

INSTANTIATE_TEST_SUITE_P(Table, WhStart,
                         ::testing::Values(WhStartCase{"none", flags({}), nullptr},
                                           WhStartCase{"one", flags({1}), nullptr},
                                           WhStartCase{"two", flags({1, 3}), "Who Where "},
                                           WhStartCase{"otherTwo", flags({2, 6}), "What How "},
                                           WhStartCase{"all", flags({1, 2, 3, 4, 5, 6}), "Who What Where Why When How "}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Around the lesson ----

TEST(MainMenuPresenter, soundTestAndClientListComeBeforeTheFirstLessonWhenMissing)
{
    MenuWorld w(1);
    MainMenuPresenter menu = w.menu();
    // These changes come after menu() yet still take effect, so the presenter reads the sound type
    // and client name when asked, not when built.
    w.app.soundType = "WAVE";
    EXPECT_FALSE(menu.soundTestFirst());
    EXPECT_FALSE(menu.clientChoiceFirst());
    w.app.soundType.clear();
    w.clientName.clear();
    EXPECT_TRUE(menu.soundTestFirst());
    EXPECT_TRUE(menu.clientChoiceFirst());
}

struct TipCase {
    int module;
    int multipleChoice;
    std::vector<std::string> headings; // empty: no tip
};

class LessonStartTip : public ::testing::TestWithParam<TipCase> {};

TEST_P(LessonStartTip, isOfferedOncePerRunForMultipleChoiceLessons)
{
    const TipCase& c = GetParam();
    MenuWorld w(c.module);
    MainMenuPresenter menu = w.menu();
    // Only IsMultipleChoice is set, so the module and that flag alone decide whether tips are
    // wanted.
    LessonInfo lesson;
    lesson.IsMultipleChoice = static_cast<std::int16_t>(c.multipleChoice);
    ASSERT_EQ(menu.wantsLessonStartTip(lesson), !c.headings.empty());
    if (c.headings.empty())
        return;
    std::vector<std::string> headings;
    for (const MenuCueCard& tip : menu.lessonStartTips())
        headings.push_back(tip.heading);
    EXPECT_EQ(headings, c.headings);
    // A tip that could not be shown (the user turned it off) leaves the next lesson to try.
    menu.lessonStartTipShown(false);
    EXPECT_TRUE(menu.wantsLessonStartTip(lesson));
    menu.lessonStartTipShown(true);
    EXPECT_FALSE(menu.wantsLessonStartTip(lesson));
}

INSTANTIATE_TEST_SUITE_P(Table, LessonStartTip,
                         ::testing::Values(TipCase{1, 1, {"You can use the keyboard"}},
                                           TipCase{1, 0, {}},
                                           TipCase{3, 1, {"Reading Cursor helps you read", "You can use the keyboard"}},
                                           TipCase{15, 1, {"You can use the keyboard"}}));

TEST(MainMenuPresenter, exerciseScreenSizeIsKeptUnlessItFilledTheScreen)
{
    MenuWorld w(1);
    MainMenuPresenter menu = w.menu();
    const WindowSize screen{1920, 1040};
    // Nothing is saved until a size is remembered.
    EXPECT_FALSE(menu.savedExerciseSize(screen).has_value());
    menu.rememberExerciseSize({1000, 700}, false, screen);
    EXPECT_EQ(menu.savedExerciseSize(screen), (WindowSize{1000, 700}));
    // A size remembered with the second argument true, here equal to the screen, drops the saved
    // size instead of storing it.
    menu.rememberExerciseSize({1920, 1040}, true, screen);
    EXPECT_FALSE(menu.savedExerciseSize(screen).has_value());
}

// ---- Another client ----

TEST(MainMenuPresenter, anotherClientBringsItsOwnChoices)
{
    MenuWorld w(1);
    w.options.gPreviousLesson = 3;
    w.options.randomQuestionOrder = false;
    MainMenuPresenter menu = w.menu();
    menu.load();
    const std::string clientFile = w.paths.appWriteDir + "/Client7.ini";
    // The incoming client's own file holds a different previous lesson and random order, which
    // clientChanged() must load.
    w.settings.SaveSetting(clientFile, "General", "Previous Lesson", "5");
    w.settings.SaveSetting(clientFile, "Options", "Random Question Order", "True");
    w.settings.SaveSetting(clientFile, "WH Words to Contrast", "wh2", "1");
    // Before the switch, the leaving client's previous lesson 3 is written to the current settings
    // file under "Previous Lesson 1".
    menu.clientChanging();
    // The client leaving keeps what it chose.
    EXPECT_EQ(w.settings.GetSetting(w.app.gIniFileName, "General", "Previous Lesson 1", ""), "3");
    w.app.gIniFileName = clientFile;
    w.view.selections.clear();
    menu.clientChanged();
    // After the switch, the saved 5 is selected and random order is turned on, and starting opens
    // button 5's lesson.
    EXPECT_EQ(w.view.selections, std::vector<int>{5});
    EXPECT_EQ(w.view.randomOrder, true);
    const auto lesson = menu.lessonToStart();
    ASSERT_TRUE(lesson.has_value());
    EXPECT_EQ(lesson->Title, "Picture-Word Matching, Nouns:  Multiple Choice");
}

// ---- Messages ----

TEST(MainMenuPresenter, instructionsSuitTheModule)
{
    struct Row {
        int module;
        const char* opening;
    };
    for (const Row r : {Row{1, "Select one lesson from the list to the left."},
                        Row{11, "Select one lesson from the list to the left."},
                        Row{15, "This program will ask 'Who, What, etc. ' questions."}}) {
        MenuWorld w(r.module);
        MainMenuPresenter menu = w.menu();
        menu.showInstructions();
        // Exactly one OK-only box titled "Instructions", whose text opens with the module's own
        // first sentence.
        ASSERT_EQ(w.boxes.shown.size(), 1u);
        EXPECT_EQ(w.boxes.shown[0].title, "Instructions");
        EXPECT_EQ(w.boxes.shown[0].style, vbOKOnly);
        EXPECT_EQ(w.boxes.shown[0].text.rfind(r.opening, 0), 0u) << r.module;
    }
}

TEST(MainMenuPresenter, showAllQuickTipsForgetsWhichTipsWereTurnedOff)
{
    MenuWorld w(1);
    w.settings.SaveSetting("", "CueCards", "You can use the keyboard", "0");
    w.settings.SaveSetting("", "Did You Know", "Tip 3", "0");
    w.settings.SaveSetting("", "Options", "Hints for Fillin", "2");
    MainMenuPresenter menu = w.menu();
    // The "CueCards" and "Did You Know" entries are removed, while other sections such as
    // "Options" keep their values.
    menu.showAllQuickTips();
    EXPECT_EQ(w.setting("CueCards", "You can use the keyboard"), "<unset>");
    EXPECT_EQ(w.setting("Did You Know", "Tip 3"), "<unset>");
    EXPECT_EQ(w.setting("Options", "Hints for Fillin"), "2");
    ASSERT_FALSE(w.boxes.shown.empty());
    EXPECT_EQ(w.boxes.shown.back().text, "All QuickTips now enabled.");
    EXPECT_EQ(w.boxes.shown.back().title, "QuickTips Enabled");
}

TEST(MainMenuPresenter, soundMethodChangesOnlyOnYes)
{
    for (const auto& [answer, changes] : {std::pair{vbYes, true}, std::pair{vbNo, false}}) {
        MenuWorld w(1);
        MainMenuPresenter menu = w.menu();
        // The queued answer is what the Yes/No question box returns; only vbYes lets the sound
        // method change.
        w.boxes.answers = {answer};
        EXPECT_EQ(menu.confirmSoundMethodChange(), changes);
        EXPECT_EQ(w.boxes.shown.back().style, vbYesNo | vbQuestion);
    }
}

} // namespace
} // namespace tutor
