#pragma once

#include <string>
#include <vector>

namespace tutor {

struct CommandLine;

// The exercises a module's lessons are made of.
enum class ModuleExerciseKind {
    Matching,          // letters, words and pictures; phrases, sentences and definitions
    StoryReading,      // questions on a story shown beside them
    FunctionalReading, // questions on a picture of everyday print
    WordRelations,     // synonyms, opposites and homonyms
    WhQuestions,       // who, what, where, why, when, how
    Plain,             // a number without a module of its own
};

// How the instructions explain the memory exercise.
enum class MemoryInstructions {
    None,      // not explained (the word-relation lessons)
    ReadText,  // read the text, then answer the question from memory
    LookAtCue, // look at the text or picture, then answer from memory
};

// Everything that differs between the modules one executable serves, fixed once from the
// command line. Code asks it a question by name instead of comparing module numbers, so
// what a module is lives here and nowhere else. A number without a module of its own
// (5-10, 12-14) gets the plain pattern: a settings file and titles of its own, no lessons.
class ModuleProfile {
public:
    // Module 1 without the spoken-content variant.
    ModuleProfile();
    static ModuleProfile forModule(int module, bool plus = false);
    static ModuleProfile fromCommandLine(const CommandLine& line);

    int number() const { return m_number; }
    // The spoken-content variant: asked for with "plus", always on for the word relations.
    bool spokenContent() const { return m_spokenContent; }
    ModuleExerciseKind exerciseKind() const { return m_exerciseKind; }

    // ---- Names ----
    // "Tutor", "questns" or "Synonyms": names the log and the help file.
    const std::string& appBaseName() const { return m_appBaseName; }
    // The module's own settings file: "Tutor1.ini", "questns.ini", "Synonyms.ini".
    const std::string& settingsFileName() const { return m_settingsFileName; }
    // The product title before its kind word: "Lexavo Tutor 3".
    const std::string& productTitle() const { return m_productTitle; }
    // The product title with its kind word and the spoken-content mark:
    // "Lexavo Tutor 3 :Story Reading +Vizodud".
    const std::string& fullProductTitle() const { return m_fullProductTitle; }
    // "Tutor Module 3", with " Plus" in the spoken-content variant; names the lesson folder
    // in the shared settings.
    const std::string& moduleTitle() const { return m_moduleTitle; }
    // "Words", "Sentences", "Story Reading", "Functional Reading", or empty.
    const std::string& kindWord() const { return m_kindWord; }
    // The desktop launcher whose entry and icon the windows belong to; empty for none.
    const std::string& desktopEntry() const { return m_desktopEntry; }
    // "P" (odd module) or "C" (even module): the first letter of a client's settings file.
    const std::string& clientSettingsPrefix() const { return m_clientSettingsPrefix; }
    // Every module's prefix: a client's settings are in one file of each.
    static const std::vector<std::string>& clientSettingsPrefixes();

    // ---- The main menu ----
    // The catalogue rows offered as lesson buttons, in order (the WH module: its one row).
    const std::vector<int>& catalogueRows() const { return m_catalogueRows; }
    // The heading above the lesson buttons; empty when there is none.
    const std::string& lessonGroupHeading() const { return m_lessonGroupHeading; }
    // All the buttons in one column headed "Lesson" (stories), instead of multiple choice
    // and fill in the blank side by side.
    bool oneLessonColumn() const { return m_oneLessonColumn; }
    // Long captions in two columns: drawn a little smaller, so none is cut off.
    bool compactCaptions() const { return m_compactCaptions; }
    // The WH lesson asks for question types instead of offering lesson buttons, and keeps
    // the chosen types in the client's settings.
    bool asksWhTypes() const { return m_asksWhTypes; }
    bool offersRandomOrder() const { return m_offersRandomOrder; }
    // Story and functional reading are all multiple choice: no typed-answer hints or cues.
    bool offersHintOptions() const { return m_offersHintOptions; }
    // Has typed-answer lessons, so the menu reads the client's typed-answer hint setting.
    bool hasFillInLessons() const { return m_hasFillInLessons; }
    // From this catalogue row on the choices are definitions and need the wide answer
    // layout; 0 when no row does.
    int firstWideLayoutRow() const { return m_firstWideLayoutRow; }

    // ---- Guidance ----
    // Stories have a reading cursor and pages: the tips and instructions explain both.
    bool hasReadingCursor() const { return m_hasReadingCursor; }
    MemoryInstructions memoryInstructions() const { return m_memoryInstructions; }
    // The instructions explain antonyms, synonyms and homonyms.
    bool explainsWordRelations() const { return m_explainsWordRelations; }
    // The instructions and the start-up tips explain the hint keys and settings.
    bool explainsHints() const { return m_explainsHints; }

    // ---- The results report ----
    // The words missed, and those right after a miss, are listed.
    bool reportsWordLists() const { return m_reportsWordLists; }
    // The row of answers spoken on request is shown (in the spoken-content variant).
    bool reportsSpokenAnswers() const { return m_reportsSpokenAnswers; }
    // The heading of the results column; empty keeps the screen's own.
    const std::string& resultsColumnHeading() const { return m_resultsColumnHeading; }

private:
    struct Blank {};
    explicit ModuleProfile(Blank) {}

    int m_number = 1;
    bool m_spokenContent = false;
    ModuleExerciseKind m_exerciseKind = ModuleExerciseKind::Plain;
    std::string m_appBaseName;
    std::string m_settingsFileName;
    std::string m_productTitle;
    std::string m_fullProductTitle;
    std::string m_moduleTitle;
    std::string m_kindWord;
    std::string m_desktopEntry;
    std::string m_clientSettingsPrefix;
    std::vector<int> m_catalogueRows;
    std::string m_lessonGroupHeading;
    bool m_oneLessonColumn = false;
    bool m_compactCaptions = false;
    bool m_asksWhTypes = false;
    bool m_offersRandomOrder = false;
    bool m_offersHintOptions = true;
    bool m_hasFillInLessons = false;
    int m_firstWideLayoutRow = 0;
    bool m_hasReadingCursor = false;
    MemoryInstructions m_memoryInstructions = MemoryInstructions::LookAtCue;
    bool m_explainsWordRelations = false;
    bool m_explainsHints = false;
    bool m_reportsWordLists = false;
    bool m_reportsSpokenAnswers = true;
    std::string m_resultsColumnHeading;
};

} // namespace tutor
