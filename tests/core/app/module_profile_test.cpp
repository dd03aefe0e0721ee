/*
 * Checks that ModuleProfile gives, for each module, the file names, titles, launcher entry,
 * catalogue rows, layout and report switches and exercise kind pinned in one table, run as one
 * parameterized case per module. Further tests cover the spoken-content variant, which changes
 * titles and one launcher entry but not the settings file name. They also check that a missing or
 * bad command-line number falls back to module 1. The last two check that the profile's exercise
 * kind matches the lesson engine's, and that each module's client settings prefix appears in the
 * published list.
 */
#include "app/ModuleProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/ExerciseType.h"

using namespace tutor;

namespace {

// Builds the inclusive range first..last, so rows(1, 8) gives the eight numbers 1 to 8; when last
// is below first the vector comes back empty.
std::vector<int> rows(int first, int last)
{
    std::vector<int> r;
    for (int i = first; i <= last; ++i)
        r.push_back(i);
    return r;
}

// One row per module as the program has always treated it; 7 stands for the numbers
// without a module of their own.
struct Case {
    // Fields follow the order of the accessors checked in the test body, and each brace
    // initializer in kCases fills them in exactly this order.
    int module;
    std::string appBaseName;
    std::string settingsFile;
    std::string productTitle;
    std::string fullProductTitle;
    std::string moduleTitle;
    std::string kindWord;
    std::string desktopEntry;
    std::string clientPrefix;
    // Compared as a whole vector, so both the order and the count of rows must match.
    std::vector<int> catalogueRows;
    std::string groupHeading;
    bool oneColumn;
    bool compact;
    bool whTypes;
    bool randomOrder;
    bool hintOptions;
    bool fillIn;
    // Zero in every row except module 11, whose wide layout starts at row 44.
    int wideFrom;
    bool readingCursor;
    MemoryInstructions memory;
    bool relations;
    bool hints;
    bool wordLists;
    bool spokenAnswers;
    std::string resultsHeading;
    bool spoken;
    // The exercise_kind_agrees_with_the_engine test below also checks this kind against the
    // engine's own mapping.
    ModuleExerciseKind kind;
};

using M = MemoryInstructions;
using K = ModuleExerciseKind;

// Aggregate initialization fills Case members by position, so a value put in the wrong slot of the
// long run of bools still compiles and only shows up as a failed expectation. Module 15 has the
// single catalogue row {27}, and module 7 has no rows and an empty desktop entry.
const Case kCases[] = {
    {1, "Tutor", "Tutor1.ini", "Lexavo Tutor 1", "Lexavo Tutor 1 :Words", "Tutor Module 1", "Words",
     "org.lexavo.tutor.module1", "P", rows(1, 8), "Letter/Word Level Reading and Writing", false, false, false, false,
     true, true, 0, false, M::LookAtCue, false, true, true, true, "", false, K::Matching},
    {2, "Tutor", "Tutor2.ini", "Lexavo Tutor 2", "Lexavo Tutor 2 :Sentences", "Tutor Module 2", "Sentences",
     "org.lexavo.tutor.module2", "C", rows(9, 15), "Phrase/Sentence Level Reading and Writing", false, false, false,
     false, true, true, 0, false, M::LookAtCue, false, true, true, true, "", false, K::Matching},
    {3, "Tutor", "Tutor3.ini", "Lexavo Tutor 3", "Lexavo Tutor 3 :Story Reading", "Tutor Module 3", "Story Reading",
     "org.lexavo.tutor.module3", "P", rows(16, 19), "Paragraph Reading", true, false, false, false, false, false, 0,
     true, M::ReadText, false, false, false, true, "", false, K::StoryReading},
    {4, "Tutor", "Tutor4.ini", "Lexavo Tutor 4", "Lexavo Tutor 4 :Functional Reading", "Tutor Module 4",
     "Functional Reading", "org.lexavo.tutor.module4", "C", rows(21, 26), "Functional Reading", false, false, false,
     true, false, false, 0, false, M::ReadText, false, false, false, true, "", false, K::FunctionalReading},
    {11, "Synonyms", "Synonyms.ini", "Synonyms, Antonyms, and Homonyms", "Synonyms, Antonyms, and Homonyms",
     "Synonyms, Antonyms, and Homonyms Plus", "", "org.lexavo.tutor.module11", "P", rows(31, 45),
     "Synonyms, Antonyms, and Homonyms", false, true, false, false, true, true, 44, false, M::None, true, false, true,
     false, "Attempts Needed", true, K::WordRelations},
    {15, "questns", "questns.ini", "Understanding Questions", "Understanding Questions", "Understanding Questions", "",
     "org.lexavo.tutor.module15", "P", {27}, "", false, false, true, false, true, false, 0, false, M::ReadText, false,
     false, false, true, "", false, K::WhQuestions},
    {7, "Tutor", "Tutor7.ini", "Lexavo Tutor 7", "Lexavo Tutor 7", "Tutor Module 7", "", "", "P", {}, "", false,
     false, false, false, true, false, 0, false, M::LookAtCue, false, false, false, true, "", false, K::Plain},
};

// Empty fixture: each instance only needs GetParam() to reach its Case.
class ModuleProfileTable : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ModuleProfileTable, answers_what_the_module_has_always_been)
{
    const Case& c = GetParam();
    // Called with the module number alone; of the table's rows, only module 11 still reports
    // spoken content this way.
    const ModuleProfile p = ModuleProfile::forModule(c.module);
    EXPECT_EQ(p.number(), c.module);
    EXPECT_EQ(p.appBaseName(), c.appBaseName);
    EXPECT_EQ(p.settingsFileName(), c.settingsFile);
    EXPECT_EQ(p.productTitle(), c.productTitle);
    EXPECT_EQ(p.fullProductTitle(), c.fullProductTitle);
    EXPECT_EQ(p.moduleTitle(), c.moduleTitle);
    EXPECT_EQ(p.kindWord(), c.kindWord);
    EXPECT_EQ(p.desktopEntry(), c.desktopEntry);
    EXPECT_EQ(p.clientSettingsPrefix(), c.clientPrefix);
    EXPECT_EQ(p.catalogueRows(), c.catalogueRows);
    EXPECT_EQ(p.lessonGroupHeading(), c.groupHeading);
    EXPECT_EQ(p.oneLessonColumn(), c.oneColumn);
    EXPECT_EQ(p.compactCaptions(), c.compact);
    EXPECT_EQ(p.asksWhTypes(), c.whTypes);
    EXPECT_EQ(p.offersRandomOrder(), c.randomOrder);
    EXPECT_EQ(p.offersHintOptions(), c.hintOptions);
    EXPECT_EQ(p.hasFillInLessons(), c.fillIn);
    EXPECT_EQ(p.firstWideLayoutRow(), c.wideFrom);
    EXPECT_EQ(p.hasReadingCursor(), c.readingCursor);
    EXPECT_EQ(p.memoryInstructions(), c.memory);
    EXPECT_EQ(p.explainsWordRelations(), c.relations);
    EXPECT_EQ(p.explainsHints(), c.hints);
    EXPECT_EQ(p.reportsWordLists(), c.wordLists);
    EXPECT_EQ(p.reportsSpokenAnswers(), c.spokenAnswers);
    EXPECT_EQ(p.resultsColumnHeading(), c.resultsHeading);
    EXPECT_EQ(p.spokenContent(), c.spoken);
    EXPECT_EQ(p.exerciseKind(), c.kind);
}

// Names each instance after its module number, so a failure reads as
// EveryModule/ModuleProfileTable.answers_what_the_module_has_always_been/module_11 rather than as
// an index.
INSTANTIATE_TEST_SUITE_P(EveryModule, ModuleProfileTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "module_" + std::to_string(info.param.module);
                         });

// The spoken-content variant changes the titles, and the story launcher; the word relations
// are always spoken and say nothing of it in their product title.
TEST(ModuleProfile, plus_marks_the_titles_and_the_story_launcher)
{
    // Lists only the values the variant is expected to change; modules 1 and 11 keep their plain
    // desktop entries, while module 3 switches to a separate entry ending in "plus".
    struct Plus {
        int module;
        std::string full;
        std::string moduleTitle;
        std::string desktopEntry;
    } cases[] = {
        {1, "Lexavo Tutor 1 :Words +Vizodud", "Tutor Module 1 Plus", "org.lexavo.tutor.module1"},
        {3, "Lexavo Tutor 3 :Story Reading +Vizodud", "Tutor Module 3 Plus", "org.lexavo.tutor.module3plus"},
        {11, "Synonyms, Antonyms, and Homonyms", "Synonyms, Antonyms, and Homonyms Plus", "org.lexavo.tutor.module11"},
        {15, "Understanding Questions +Vizodud", "Understanding Questions Plus", "org.lexavo.tutor.module15"},
        {7, "Lexavo Tutor 7 +Vizodud", "Tutor Module 7 Plus", ""},
    };
    for (const auto& c : cases) {
        // The second argument asks for the spoken-content variant.
        const ModuleProfile p = ModuleProfile::forModule(c.module, true);
        EXPECT_TRUE(p.spokenContent()) << c.module;
        EXPECT_EQ(p.fullProductTitle(), c.full) << c.module;
        EXPECT_EQ(p.moduleTitle(), c.moduleTitle) << c.module;
        EXPECT_EQ(p.desktopEntry(), c.desktopEntry) << c.module;
        // The names of files do not change with the variant.
        EXPECT_EQ(p.settingsFileName(), ModuleProfile::forModule(c.module).settingsFileName()) << c.module;
    }
}

// A missing or impossible module number on the command line runs module 1 (the user is
// told so at start-up).
TEST(ModuleProfile, a_bad_number_on_the_command_line_gives_module_one)
{
    // Covers empty text, zero, a number above the highest module, an out-of-range number followed
    // by a word, a negative, a fraction and a bare word; each must give module 1 with its own
    // settings file and rows 1 to 8.
    for (const char* line : {"", "0", "16", "99 plus", "-3", "15.5", "words"}) {
        const ModuleProfile p = ModuleProfile::fromCommandLine(ReadCommandLine(line));
        EXPECT_EQ(p.number(), 1) << line;
        EXPECT_EQ(p.settingsFileName(), "Tutor1.ini") << line;
        EXPECT_EQ(p.catalogueRows(), rows(1, 8)) << line;
    }
    // A valid number followed by "plus" selects the variant, which shows here as module 3's
    // separate desktop entry.
    EXPECT_EQ(ModuleProfile::fromCommandLine(ReadCommandLine("3 plus")).desktopEntry(), "org.lexavo.tutor.module3plus");
    // A default-constructed profile is module 1 as well.
    EXPECT_EQ(ModuleProfile().number(), 1);
    EXPECT_EQ(ModuleProfile().settingsFileName(), "Tutor1.ini");
}

// Until the lesson engine asks the profile for its kind, both must name the same kind.
TEST(ModuleProfile, exercise_kind_agrees_with_the_engine)
{
    // Walks every number from 1 to 15, not only the six modules in the table, so the numbers in
    // between are compared with the engine too.
    for (int module = 1; module <= 15; ++module) {
        const ExerciseKind engine = exerciseTypeForModule(module)->kind();
        ExerciseKind expected = ExerciseKind::Plain;
        // The two enums are distinct types, so each ModuleExerciseKind is translated to the
        // engine's ExerciseKind by hand; expected starts as Plain.
        switch (ModuleProfile::forModule(module).exerciseKind()) {
        case ModuleExerciseKind::Matching: expected = ExerciseKind::Matching; break;
        case ModuleExerciseKind::StoryReading: expected = ExerciseKind::StoryReading; break;
        case ModuleExerciseKind::FunctionalReading: expected = ExerciseKind::FunctionalReading; break;
        case ModuleExerciseKind::WordRelations: expected = ExerciseKind::WordRelations; break;
        case ModuleExerciseKind::WhQuestions: expected = ExerciseKind::WhQuestions; break;
        case ModuleExerciseKind::Plain: expected = ExerciseKind::Plain; break;
        }
        EXPECT_EQ(engine, expected) << module;
    }
}

TEST(ModuleProfile, every_client_settings_prefix_is_listed)
{
    for (const int module : {1, 2, 3, 4, 11, 15, 7}) {
        // std::find compares whole strings, so each module's prefix must appear verbatim in the
        // list.
        const auto& all = ModuleProfile::clientSettingsPrefixes();
        EXPECT_NE(std::find(all.begin(), all.end(), ModuleProfile::forModule(module).clientSettingsPrefix()), all.end())
            << module;
    }
}
