/*
 * Builds a module's profile. forModule fills a blank profile with the plain pattern derived from
 * the module number, then a switch overrides only what modules 1, 2, 3, 4, 11 and 15 change. The
 * combined titles are worked out last, from whatever the switch left. The default constructor and
 * fromCommandLine both go through forModule.
 */
#include "app/ModuleProfile.h"

#include "app/CommandLine.h"

namespace tutor {

namespace {

// Inclusive at both ends: range(9, 15) gives seven rows, and first > last gives none.
std::vector<int> range(int first, int last)
{
    std::vector<int> rows;
    for (int i = first; i <= last; ++i)
        rows.push_back(i);
    return rows;
}

} // namespace

ModuleProfile::ModuleProfile()
    : ModuleProfile(forModule(1))
{
}

const std::vector<std::string>& ModuleProfile::clientSettingsPrefixes()
{
    // Built once on first use; a client has one settings file for each prefix.
    static const std::vector<std::string> prefixes{"P", "C"};
    return prefixes;
}

ModuleProfile ModuleProfile::fromCommandLine(const CommandLine& line)
{
    return forModule(line.module, line.plus);
}

// Every module starts from the plain pattern of modules 1-4 and the numbers without a
// module of their own; each case then says only where its module differs.
ModuleProfile ModuleProfile::forModule(int module, bool plus)
{
    // The Blank constructor keeps only the field defaults; the public default constructor would
    // call forModule again and recurse.
    ModuleProfile p{Blank{}};
    // Set only by a module whose content is spoken whatever plus says; it keeps the "+Vizodud"
    // mark off that module's full title.
    bool alwaysSpoken = false;
    const std::string number = std::to_string(module);
    p.m_number = module;
    p.m_spokenContent = plus;
    p.m_appBaseName = "Tutor";
    p.m_settingsFileName = "Tutor" + number + ".ini";
    p.m_productTitle = "Lexavo Tutor " + number;
    p.m_moduleTitle = "Tutor Module " + number;
    // Odd numbers get "P" and even ones "C", so modules 11 and 15 both get "P".
    p.m_clientSettingsPrefix = module % 2 == 0 ? "C" : "P";

    switch (module) {
    case 1:
        p.m_exerciseKind = ModuleExerciseKind::Matching;
        p.m_kindWord = "Words";
        p.m_desktopEntry = "org.lexavo.tutor.module1";
        p.m_catalogueRows = range(1, 8);
        p.m_lessonGroupHeading = "Letter/Word Level Reading and Writing";
        p.m_hasFillInLessons = true;
        p.m_explainsHints = true;
        p.m_reportsWordLists = true;
        break;
    case 2:
        p.m_exerciseKind = ModuleExerciseKind::Matching;
        p.m_kindWord = "Sentences";
        p.m_desktopEntry = "org.lexavo.tutor.module2";
        p.m_catalogueRows = range(9, 15);
        p.m_lessonGroupHeading = "Phrase/Sentence Level Reading and Writing";
        p.m_hasFillInLessons = true;
        p.m_explainsHints = true;
        p.m_reportsWordLists = true;
        break;
    case 3:
        p.m_exerciseKind = ModuleExerciseKind::StoryReading;
        p.m_kindWord = "Story Reading";
        // The spoken-content stories have a launcher of their own.
        p.m_desktopEntry = plus ? "org.lexavo.tutor.module3plus" : "org.lexavo.tutor.module3";
        p.m_catalogueRows = range(16, 19);
        p.m_lessonGroupHeading = "Paragraph Reading";
        p.m_oneLessonColumn = true;
        p.m_offersHintOptions = false;
        p.m_hasReadingCursor = true;
        p.m_memoryInstructions = MemoryInstructions::ReadText;
        break;
    case 4:
        p.m_exerciseKind = ModuleExerciseKind::FunctionalReading;
        p.m_kindWord = "Functional Reading";
        p.m_desktopEntry = "org.lexavo.tutor.module4";
        p.m_catalogueRows = range(21, 26);
        p.m_lessonGroupHeading = "Functional Reading";
        p.m_offersRandomOrder = true;
        p.m_offersHintOptions = false;
        p.m_memoryInstructions = MemoryInstructions::ReadText;
        break;
    case 11:
        p.m_exerciseKind = ModuleExerciseKind::WordRelations;
        // Module 11 turns spoken content on even without plus, so its module title always ends in
        // " Plus".
        p.m_spokenContent = alwaysSpoken = true;
        p.m_appBaseName = "Synonyms";
        p.m_settingsFileName = "Synonyms.ini";
        p.m_productTitle = p.m_moduleTitle = "Synonyms, Antonyms, and Homonyms";
        p.m_desktopEntry = "org.lexavo.tutor.module11";
        p.m_catalogueRows = range(31, 45);
        p.m_lessonGroupHeading = "Synonyms, Antonyms, and Homonyms";
        p.m_compactCaptions = true;
        p.m_hasFillInLessons = true;
        p.m_firstWideLayoutRow = 44;
        p.m_memoryInstructions = MemoryInstructions::None;
        p.m_explainsWordRelations = true;
        p.m_reportsWordLists = true;
        p.m_reportsSpokenAnswers = false;
        p.m_resultsColumnHeading = "Attempts Needed";
        break;
    case 15:
        p.m_exerciseKind = ModuleExerciseKind::WhQuestions;
        p.m_appBaseName = "questns";
        p.m_settingsFileName = "questns.ini";
        p.m_productTitle = p.m_moduleTitle = "Understanding Questions";
        p.m_desktopEntry = "org.lexavo.tutor.module15";
        // Module 15 leaves the kind word empty, so its full title has no " :" part.
        p.m_catalogueRows = {27};
        p.m_asksWhTypes = true;
        p.m_memoryInstructions = MemoryInstructions::ReadText;
        break;
    // Numbers 5-10 and 12-14, and any other value, zero and negatives included, keep the plain
    // pattern: kind Plain, no catalogue rows and no desktop entry.
    default:
        break;
    }

    // Module 3 with plus gives "Lexavo Tutor 3 :Story Reading +Vizodud"; module 11 with plus gives
    // just its product title, since its kind word is empty and alwaysSpoken blocks the mark.
    p.m_fullProductTitle = p.m_productTitle;
    if (!p.m_kindWord.empty())
        p.m_fullProductTitle += " :" + p.m_kindWord;
    // The word relations always speak: their title carries no mark for it.
    if (plus && !alwaysSpoken)
        p.m_fullProductTitle += " +Vizodud";
    // Read after the switch, so module 11's forced spoken content counts here too.
    if (p.m_spokenContent)
        p.m_moduleTitle += " Plus";
    return p;
}

} // namespace tutor
