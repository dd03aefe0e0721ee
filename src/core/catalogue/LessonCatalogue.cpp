/*
 * Builds the fixed lesson table once, at construction, from a constant array of rows: each row
 * passes through PopulateLesson, which turns its one-letter graphic and choice codes into the 0/1
 * flags of the LessonInfo slot at the row's index. Slots the array does not name keep
 * default-constructed values, so they read as empty rows. The slots are afterwards only read,
 * through Lessons and lesson. The static helpers need no catalogue: module rows come from
 * ModuleProfile, and button captions and column headings are taken from a row's title and choice
 * flag. Only a reference to the SystemMessages is kept, so it must outlive the catalogue.
 */
#include "catalogue/LessonCatalogue.h"

#include "app/ModuleProfile.h"
#include "app/SystemMessages.h"

namespace tutor {

namespace {

// True only for a one-byte text equal to upper or to its lower case, which is found by offset ('G'
// - 'A' + 'a' gives 'g'), so upper must be an ASCII capital; "", "GG" and "x" give false.
bool isLetter(std::string_view text, char upper)
{
    return text.size() == 1 && (text[0] == upper || text[0] == static_cast<char>(upper - 'A' + 'a'));
}

// Module names shared by the rows; PopulateLesson copies the one a row points to into its slot's
// ModuleName.
constexpr const char* kModule1 = "Tutor Module 1";
constexpr const char* kModule2 = "Tutor Module 2";
constexpr const char* kModule3 = "Tutor Module 3";
constexpr const char* kModule4 = "Tutor Module 4";
constexpr const char* kWh = "Understanding Questions";
constexpr const char* kRelations = "Synonyms, Antonyms, and Homonyms";

// Prompt endings shared by several rows.
constexpr const char* kOpposite = "a word that is the opposite of the word shown above";
constexpr const char* kSame = "a word with the same (or nearly same) meaning as the word shown above";
constexpr const char* kSoundsLike = "a word that sounds like the word shown above";
constexpr const char* kAnswer = "the most appropriate answer";
constexpr const char* kQuestion = "the correct answer to the question";

// One table entry, its fields in PopulateLesson's argument order; graphic is "G" or empty, choice
// is "M" or "F".
struct Row {
    int index;
    const char* module;
    const char* stem;
    const char* title;
    const char* graphic;
    const char* choice;
    const char* prompt;
};

// clang-format off
constexpr Row kRows[] = {
    {1, kModule1, "tutor1", "Letter Matching:  Multiple Choice", "", "M", "the letter displayed at the top of the screen."},
    {2, kModule1, "tutor1", "Letter Copying", "", "F", "the letter displayed at the top of the screen"},
    {3, kModule1, "tutor2", "Word Matching:  Multiple Choice", "", "M", "the matching word"},
    {4, kModule1, "tutor2", "Word Copying", "", "F", "the word displayed at the top of the screen"},
    {5, kModule1, "tutor6", "Picture-Word Matching, Nouns:  Multiple Choice", "G", "M", "the word which matches the picture"},
    {6, kModule1, "tutor6", "Picture Naming, Nouns:  Fill-in", "G", "F", "the name of the picture"},
    {7, kModule1, "tutor7", "Picture-Word Matching, Verbs:  Multiple Choice", "G", "M", "the word matching the pictured action"},
    {8, kModule1, "tutor7", "Picture Naming, Verbs:  Fill-in", "G", "F", "the name of the the pictured action"},
    {9, kModule2, "tutor5", "Phrase Completion:  Multiple Choice", "", "M", "the word which best completes the phrase"},
    {10, kModule2, "tutor5", "Phrase Completion:  Fill-in", "", "F", "a word which best completes the phrase"},
    {11, kModule2, "tutor3a", "Sentence Completion:  Multiple Choice", "", "M", "the word which best completes the sentence"},
    {12, kModule2, "tutor3a", "Sentence Completion:  Fill-in", "", "F", "a word which best completes the sentence"},
    {13, kModule2, "tutor4a", "Definition Completion:  Multiple Choice", "", "M", "the word which best fits the definition"},
    {14, kModule2, "tutor4a", "Definition Completion:  Fill-in", "", "F", "the word which best fits the definition"},
    {15, kModule2, "tutor8", "Sentence-Picture Matching", "G", "M", "the sentence which best matches the pictured activity"},
    {16, kModule3, "level1", "Level 1 -Single Paragraphs with Short Sentences", "G", "M", kAnswer},
    {17, kModule3, "level2", "Level 2 -Single Paragraphs with Longer Sentences", "G", "M", kAnswer},
    {18, kModule3, "level3", "Level 3 -Multiple Paragraphs with Long Sentences", "G", "M", kAnswer},
    {19, kModule3, "level4", "Level 4 -Multi-page Stories with Long Sentences", "G", "M", kAnswer},
    {21, kModule4, "funct1", "Reading Schedules", "G", "M", kQuestion},
    {22, kModule4, "funct2", "Reading Newspaper Ads", "G", "M", kQuestion},
    {23, kModule4, "funct3", "Reading Bills", "G", "M", kQuestion},
    {24, kModule4, "funct4", "Locating Services", "G", "M", kQuestion},
    {25, kModule4, "funct5", "Reading Product Warning Labels", "G", "M", kQuestion},
    {26, kModule4, "funct6", "Reading About Food", "G", "M", kQuestion},
    {27, kWh, "vesk", "Understanding Stories", "", "M", "the best answer to the question"},
    {31, kRelations, "ant1", "1. Opposites", "", "M", kOpposite},
    {32, kRelations, "ant1", "2. Opposites", "", "F", kOpposite},
    {33, kRelations, "ant2", "3. Opposites", "", "M", kOpposite},
    {34, kRelations, "ant2", "4. Opposites", "", "F", kOpposite},
    {35, kRelations, "syn1", "5. Words with same meaning", "", "M", kSame},
    {36, kRelations, "syn1", "6. Words with same meaning", "", "F", kSame},
    {37, kRelations, "syn2", "7. Words with same meaning (Hard)", "", "M", kSame},
    {38, kRelations, "syn2", "8. Words with same meaning (Hard)", "", "F", kSame},
    {39, kRelations, "syn3", "9. Words with same meaning (Hardest)", "", "M", kSame},
    {40, kRelations, "syn3", "10. Words with same meaning (Hardest)", "", "F", kSame},
    {41, kRelations, "hom1", "11. Words that sound alike", "", "M", kSoundsLike},
    {42, kRelations, "hom1", "12. Words that sound alike", "", "F", kSoundsLike},
    {43, kRelations, "hom2", "13. Words that sound alike - Hard", "", "M", "the word that sounds like the defined word, but is spelled differently."},
    {44, kRelations, "hom3", "14. Words that sound alike - Harder", "", "M", "the definition of the word that sounds like the word above"},
    {45, kRelations, "hom4", "15. Words that sound alike - Hardest", "", "M", "the definition of the word that sounds like the word defined above"},
};
// clang-format on

} // namespace

// m_lessons starts default-constructed, so any slot no row names keeps empty strings and 0 flags.
LessonCatalogue::LessonCatalogue(SystemMessages& messages)
    : m_messages(messages)
{
    // Rows are applied in array order; a later row with the same index would overwrite an earlier
    // one.
    for (const Row& row : kRows)
        PopulateLesson(row.index, row.module, row.stem, row.title, row.graphic, row.choice, row.prompt);
}

void LessonCatalogue::PopulateLesson(int index, std::string_view moduleName, std::string_view fileStem,
                                     std::string_view title, std::string_view graphicLetter,
                                     std::string_view choiceLetter, std::string_view prompt)
{
    // The slot is left untouched and the problem goes to the log, so one bad row does not stop the
    // rest of the table from loading.
    if (index < 0 || index >= kSlots) {
        m_messages.SysMsg(errorInProcedure(9, "Subscript out of range", "PopulateLesson", true, "frmStartUp"), kLog);
        return;
    }
    // The check above limits index to 0..60, so the cast keeps its value.
    LessonInfo& slot = m_lessons[static_cast<std::size_t>(index)];
    slot.ModuleName = moduleName;
    slot.FileStem = fileStem;
    slot.Title = title;
    // Any graphic code other than "G" or "g", including an empty one, gives 0.
    slot.IsGraphic = isLetter(graphicLetter, 'G') ? 1 : 0;
    // With an unknown choice code the rest of the slot is still filled and IsMultipleChoice keeps
    // its value, which is 0 (typed answer) for a fresh slot.
    if (isLetter(choiceLetter, 'M'))
        slot.IsMultipleChoice = 1;
    else if (isLetter(choiceLetter, 'F'))
        slot.IsMultipleChoice = 0;
    else
        m_messages.SysMsg("Error in PopulateLesson:  invalid Choice:" + std::string(choiceLetter), kTrace);
    slot.Prompt = prompt;
}

// Every out-of-range call gets the same static empty record, so the returned reference stays valid
// for the whole run.
const LessonInfo& LessonCatalogue::lesson(int index) const
{
    static const LessonInfo empty;
    if (index < 0 || index >= kSlots)
        return empty;
    return m_lessons[static_cast<std::size_t>(index)];
}

// Works on the module number alone, with no catalogue instance.
std::vector<int> LessonCatalogue::rowsForModule(int module)
{
    return ModuleProfile::forModule(module).catalogueRows();
}

// When there is no colon, find gives npos and substr(0, npos) keeps the whole title: "Word
// Matching:  Multiple Choice" gives "Word Matching", and "Word Copying" stays as it is.
std::string LessonCatalogue::buttonCaption(std::string_view title)
{
    return std::string(title.substr(0, title.find(':')));
}

// The one-column check comes first, so in such a module the row's choice flag plays no part.
std::string LessonCatalogue::columnHeading(const ModuleProfile& module, const LessonInfo& row)
{
    if (module.oneLessonColumn())
        return kParagraphColumn;
    return row.IsMultipleChoice ? kMultipleChoiceColumn : kFillInColumn;
}

} // namespace tutor
