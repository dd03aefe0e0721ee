/*
 * Checks how lesson results become a report: the percent helpers, the captions, values and
 * visibility of the ten screen rows, the record text compared byte for byte with fixture files,
 * the hint column and the typed-error section. Most tests build a LessonResults by hand and pass
 * it to BuildLessonReport. The StatisticsTest fixture instead passes results to a
 * StatisticsPresenter, which can also save to the client's record. In the results,
 * CorrectAfterTries[k] counts answers that were right at attempt k, and report row k-1 shows it,
 * so row 3 carries slot 4 as '>3'.
 */
#include "clients/LessonReport.h"

#include <gtest/gtest.h>

#include "app/ModuleProfile.h"
#include "ClientsFixture.h"
#include "clients/ProgressRecord.h"
#include "clients/StatisticsPresenter.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// StatsText marks each line break with '~', and the fixtures hold real CR LF line ends. Turning
// every '~' into CR LF lets the two be compared directly.
std::string withLineBreaks(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c == '~' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Reads an expected-output file from the clients folder under the TUTOR_TEST_FIXTURES path.
std::string fixture(const std::string& name)
{
    return readFile(std::string(TUTOR_TEST_FIXTURES) + "/clients/" + name);
}

// Module 1, spoken variant: two of the four rows in use, words missed, memory and order options.
LessonResults moduleOnePlus()
{
    LessonResults r;
    r.ExercisesAnswered = 4;
    // Slot 1 holds 2 of the 4 answers and slot 2 holds 1. Rows 0 and 1 therefore read 50% and 25%,
    // rows 2 and 3 stay at 0% and are hidden, and the total is 3 of 4, which is 75%.
    r.CorrectAfterTries = {0, 2, 1, 0, 0};
    r.ExercisesWithSpokenCue = 1;
    r.ExercisesWithSpokenAnswer = 2;
    r.WordsMissed = "cat";
    r.WordsRightAfterMiss = "dog, hat";
    // Index 0 is left empty because row 0 shows 'No Hints Given' instead; rows 1 and 3 show
    // entries 1 and 3 in upper case as their hint captions.
    r.visualHintNames = {"", "Missing Letter(s)", "List of choices", "Answer highlighted in list"};
    r.WrittenHintsOn = true;
    r.TimeToDisplayPrompt = 5;
    r.randomQuestionOrder = false;
    // gPlus turns on the spoken rows 8 and 9. Their values here are 1 of 4 (25%) and 2 of 4 (50%).
    r.gPlus = true;
    r.module = ModuleProfile::forModule(1);
    r.lessonTitle = "Animals";
    return r;
}

// Module 11 with multiple choice (ChoicesType 1). Of 3 answers, 2 were right at once and 1 after
// more than three attempts, so every answer counts as correct and the total is 100%.
LessonResults moduleEleven()
{
    LessonResults r;
    r.ExercisesAnswered = 3;
    r.CorrectAfterTries = {0, 2, 0, 0, 1};
    r.ExercisesWithSpokenAnswer = 1;
    r.WordsRightAfterMiss = "big";
    r.ChoicesType = 1;
    r.ChoiceCount = 3;
    r.TimeToDisplayPrompt = 0;
    r.hideVisualCue = true;
    r.playSentenceCueAutomatically = true;
    r.gPlus = true;
    r.module = ModuleProfile::forModule(11);
    return r;
}

} // namespace

// Row percents truncate and the total percent rounds, with a half going up. For example, 1/8 is
// 12.5, which shows as 12% in a row and 13% as a total; 1/200 is 0.5, giving 0% and 1%.
TEST(LessonReport, row_percents_keep_the_whole_number_part_and_totals_round)
{
    struct Case {
        long long n, d;
        const char* row;
        const char* total;
    } cases[] = {
        {2, 3, "66%", "67%"}, {1, 3, "33%", "33%"}, {1, 8, "12%", "13%"}, {1, 200, "0%", "1%"},
        {0, 5, "0%", "0%"},   {5, 5, "100%", "100%"}, {7, 9, "77%", "78%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PercentText(c.n, c.d), c.row) << c.n << "/" << c.d;
        EXPECT_EQ(PercentFormat0(c.n, c.d), c.total) << c.n << "/" << c.d;
    }
}

TEST(LessonReport, the_report_text_of_a_spoken_module_1_lesson_has_its_exact_layout)
{
    const LessonReport report = BuildLessonReport(moduleOnePlus());
    EXPECT_EQ(withLineBreaks(report.StatsText), fixture("report_module1_plus.txt"));
}

TEST(LessonReport, the_screen_of_a_spoken_module_1_lesson)
{
    const LessonReport report = BuildLessonReport(moduleOnePlus());
    ASSERT_TRUE(report.hasStatistics);
    const auto& rows = report.rows;
    // Each caption pads the hint text to 35 characters after the step label. That means 21 spaces
    // before the 14 letters of 'No Hints Given', and 18 before the 17 of 'MISSING LETTER(S)'.
    EXPECT_EQ(rows[0].caption, "1" + std::string(21, ' ') + "No Hints Given");
    EXPECT_EQ(rows[1].caption, "2" + std::string(35 - 17, ' ') + "MISSING LETTER(S)");
    EXPECT_EQ(rows[3].caption, ">3" + std::string(35 - 26, ' ') + "ANSWER HIGHLIGHTED IN LIST");
    // Rows 2 and 3 are at 0% and hidden. Rows 4 to 7 are correct 3, missed 1, attempted 4 and
    // skipped 0, and rows 8 and 9 are the spoken cue and spoken answer percents.
    const bool visible[10] = {true, true, false, false, true, true, true, true, true, true};
    const char* values[10] = {"50%", "25%", "0%", "0%", "3", "1", "4", "0", "25%", "50%"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rows[i].captionVisible, visible[i]) << i;
        EXPECT_EQ(rows[i].value, values[i]) << i;
    }
    // barPercents covers only the four attempt rows, and the hidden rows keep a 0 there.
    EXPECT_EQ(report.barPercents, (std::array<int, 4>{50, 25, 0, 0}));
    EXPECT_EQ(report.totalPercent, "75%");
    EXPECT_TRUE(report.spokenLabelVisible);
    // No client name is set, so there is no title, and this module gets no column heading either.
    EXPECT_FALSE(report.title.has_value());
    EXPECT_FALSE(report.columnHeading.has_value());
}

TEST(LessonReport, module_11_hides_the_spoken_answer_row_but_still_reports_it)
{
    const LessonReport report = BuildLessonReport(moduleEleven());
    EXPECT_EQ(withLineBreaks(report.StatsText), fixture("report_module11.txt"));
    EXPECT_EQ(report.columnHeading, "Attempts Needed");
    // Row 9, the spoken answer, loses both its caption and its value on screen, while row 8, the
    // spoken cue, stays visible.
    EXPECT_FALSE(report.rows[9].captionVisible);
    EXPECT_FALSE(report.rows[9].valueVisible);
    EXPECT_TRUE(report.rows[8].captionVisible);
    // Multiple choice: no hint column on the screen.
    EXPECT_EQ(report.rows[0].caption, "1");
    EXPECT_EQ(report.rows[3].caption, ">3");
    // 2 of 3 at one attempt plus 1 after more than three attempts add up to 3 of 3.
    EXPECT_EQ(report.totalPercent, "100%");
}

TEST(LessonReport, hint_column_of_the_screen)
{
    LessonResults r;
    // Only step 1 has a hint name; the empty entry for step 0 falls back to 'No Hints Given'.
    r.visualHintNames = {"", "First Letter", "", ""};
    struct Case {
        bool writtenHintsOn;
        int choicesType;
        int step;
        std::string expected;
    } cases[] = {
        {true, 0, 1, std::string(23, ' ') + "FIRST LETTER"},
        {false, 0, 1, std::string(21, ' ') + "No Hints Given"},
        {true, 0, 0, std::string(21, ' ') + "No Hints Given"},
        {true, 1, 1, ""},
    };
    // The column shows the hint name only for typed answers with hints on. Hints off gives 'No
    // Hints Given', and multiple choice (ChoicesType 1) gives an empty string. 23 spaces plus the
    // 12 letters of 'FIRST LETTER' make 35.
    for (const auto& c : cases) {
        r.WrittenHintsOn = c.writtenHintsOn;
        r.ChoicesType = c.choicesType;
        EXPECT_EQ(HintColumn(r, c.step), c.expected) << c.step << c.writtenHintsOn << c.choicesType;
    }
}

TEST(LessonReport, rows_at_0_percent_are_hidden_and_left_out_even_between_visible_rows)
{
    LessonResults r;
    r.ExercisesAnswered = 2;
    // Slots 1 and 3 hold one answer each, so rows 0 and 2 are at 50%. Row 1, between them, is
    // hidden and gets no 'with 2 attempts' line in the text.
    r.CorrectAfterTries = {0, 1, 0, 1, 0};
    const LessonReport report = BuildLessonReport(r);
    EXPECT_TRUE(report.rows[0].captionVisible);
    EXPECT_FALSE(report.rows[1].captionVisible);
    EXPECT_TRUE(report.rows[2].captionVisible);
    EXPECT_FALSE(report.rows[3].captionVisible);
    EXPECT_NE(report.StatsText.find("50% correct with 3 attempts."), std::string::npos);
    EXPECT_EQ(report.StatsText.find("with 2 attempts"), std::string::npos);
    // Without the spoken variant, no spoken rows; outside modules 1, 2 and 11 no word lists.
    EXPECT_FALSE(report.rows[8].captionVisible);
    EXPECT_EQ(report.StatsText.find("VERBAL"), std::string::npos);
    EXPECT_EQ(report.StatsText.find("SPECIAL OPTIONS"), std::string::npos);
}

TEST(LessonReport, skipped_exercises_count_as_skipped_not_attempted)
{
    LessonResults r;
    r.ExercisesAnswered = 5;
    r.ExercisesSkipped = 2;
    // Of 5 answers, 2 were skipped, so 3 count as attempted. With 2 right, 1 is missed, and 2/3
    // reads 66% in its row but 67% as the total.
    r.CorrectAfterTries = {0, 2, 0, 0, 0};
    const LessonReport report = BuildLessonReport(r);
    EXPECT_EQ(report.rows[6].value, "3");
    EXPECT_EQ(report.rows[7].value, "2");
    EXPECT_EQ(report.rows[5].value, "1");
    EXPECT_EQ(report.rows[0].value, "66%");
    EXPECT_EQ(report.totalPercent, "67%");
}

TEST(LessonReport, the_record_names_written_hints_only_where_the_lesson_could_show_them)
{
    struct Case {
        const char* what;
        int choicesType;
        bool writtenHintsOn;
        bool hintNamed;
    } cases[] = {
        {"typed answers with written hints", 0, true, true},
        {"multiple choice (printed pages, stories, questions)", 1, false, false},
        {"multiple choice even with the hint switch left on", 1, true, false},
        {"typed answers with written hints off", 0, false, false},
    };
    // Each case starts from the spoken module 1 results and varies only the answer type and the
    // hint switch. The two-attempt answer is reported in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LessonResults r = moduleOnePlus();
        r.ChoicesType = c.choicesType;
        r.ChoiceCount = 4;
        r.WrittenHintsOn = c.writtenHintsOn;
        const LessonReport report = BuildLessonReport(r);
        // The wider search that follows shows that no other hint wording appears when the name is
        // left out.
        EXPECT_EQ(report.StatsText.find("with the following hint: MISSING LETTER(S)") != std::string::npos, c.hintNamed);
        EXPECT_EQ(report.StatsText.find("following hint") != std::string::npos, c.hintNamed);
        EXPECT_NE(report.StatsText.find("correct with 2 attempts"), std::string::npos);
    }
}

TEST(LessonReport, a_selected_client_names_the_title)
{
    LessonResults r = moduleOnePlus();
    r.clientName = "Ann Lee";
    // Two spaces separate the colon from the name.
    EXPECT_EQ(BuildLessonReport(r).title, "Lesson Results for:  Ann Lee");
}

// record is declared before screen, so it is built first and the presenter is handed an already
// constructed record.
struct StatisticsTest : ClientsFixture {
    ProgressRecord record{clients, clock};
    StatisticsPresenter screen{clients, record};
};

TEST_F(StatisticsTest, nothing_answered_gives_only_the_no_statistics_message)
{
    LessonResults r;
    r.ExercisesAnswered = 2;
    r.ExercisesSkipped = 2;
    // Both answers were skipped, so nothing was attempted. ShowLessonResults returns false and
    // shows a single message box instead of a report.
    EXPECT_FALSE(screen.ShowLessonResults(r));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Statistics are provided when at least one question has been answered.");
    EXPECT_EQ(boxes.shown[0].title, "No statistics yet");
}

TEST_F(StatisticsTest, printed_rows_are_the_rows_shown_then_the_total)
{
    ASSERT_TRUE(screen.ShowLessonResults(moduleEleven()));
    // printRows lists the visible rows in screen order, leaving out rows at 0% and the hidden
    // spoken-answer row, then appends the total as its last pair.
    const auto rows = screen.printRows();
    std::vector<std::string> captions;
    for (const auto& [caption, value] : rows)
        captions.push_back(caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"1", ">3", "Correct:", "Missed:", "Total Attempted:", "Skipped:",
                                                  "Hint", "Total Correct:"}));
    EXPECT_EQ(rows.back().second, "100%");
}

TEST_F(StatisticsTest, the_title_names_the_selected_client_and_keeps_its_own_text_without_one)
{
    // The title follows the client state at the time ShowLessonResults runs, since moduleOnePlus
    // sets no clientName. Clearing the state removes the title.
    clients.state() = {"Bo Day", "2"};
    ASSERT_TRUE(screen.ShowLessonResults(moduleOnePlus()));
    EXPECT_EQ(screen.report().title, "Lesson Results for:  Bo Day");
    clients.state() = {};
    ASSERT_TRUE(screen.ShowLessonResults(moduleOnePlus()));
    EXPECT_FALSE(screen.report().title.has_value());
}

TEST(LessonReport, typed_answers_judged_wrong_get_a_line_each_and_a_summary)
{
    LessonResults r = moduleOnePlus();
    r.ChoicesType = 0;
    // Each entry holds the word expected, the word typed, the error kind and a score. The lines
    // show the typed word and the kind, in input order.
    r.typedErrors = {{"table", "tabel", ErrorKind::Transposition, 0.6},
                     {"cat", "cap", ErrorKind::RealWord, 0.67},
                     {"chair", "chiar", ErrorKind::Transposition, 0.6}};
    const LessonReport report = BuildLessonReport(r);
    EXPECT_EQ(report.typedErrorLines, (std::vector<std::string>{"tabel \xE2\x80\x94 letters swapped",
                                                                "cap \xE2\x80\x94 another word",
                                                                "chiar \xE2\x80\x94 letters swapped"}));
    // The summary lists real words before letter swaps whatever the input order, and uses the
    // plural only for counts above one.
    EXPECT_EQ(report.typedErrorSummary, "Errors: 1 real word, 2 letter swaps");
    // In the record, after the words missed and before the totals.
    const std::string text = withLineBreaks(report.StatsText);
    // The section sits between the words list and the totals rule, with each line indented two
    // spaces.
    const std::string block = "\r\n\r\nTYPED ANSWERS THAT WERE WRONG:\r\n  tabel \xE2\x80\x94 letters swapped\r\n"
                              "  cap \xE2\x80\x94 another word\r\n  chiar \xE2\x80\x94 letters swapped\r\n"
                              "Errors: 1 real word, 2 letter swaps\r\n\r\n___________________\r\nTOTALS";
    const std::size_t at = text.find(block);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_LT(text.find("WORDS PATIENT MISSED, THEN GOT RIGHT WITH A HINT"), at);

    // Without wrong typed answers the record is as it always was.
    r.typedErrors.clear();
    const LessonReport plain = BuildLessonReport(r);
    EXPECT_TRUE(plain.typedErrorLines.empty());
    EXPECT_TRUE(plain.typedErrorSummary.empty());
    EXPECT_EQ(plain.StatsText.find("TYPED ANSWERS"), std::string::npos);
}

TEST_F(StatisticsTest, saved_results_carry_the_typed_error_lines_into_the_clients_record)
{
    // Client number 4 sends the save to c4.txt in the client directory.
    clients.state() = {"Ann Lee", "4"};
    LessonResults r = moduleOnePlus();
    r.typedErrors = {{"table", "tabel", ErrorKind::Transposition, 0.6}};
    ASSERT_TRUE(screen.ShowLessonResults(r));
    ASSERT_TRUE(screen.save("Good effort"));
    const std::string saved = readFile(clients.GetClientDirectory() + "c4.txt");
    EXPECT_NE(saved.find("\r\n  tabel \xE2\x80\x94 letters swapped\r\nErrors: 1 letter swap\r\n"), std::string::npos)
        << saved;
}
