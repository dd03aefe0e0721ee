/*
 * Builds what the statistics screen shows, and the "~"-separated report text, from one lesson's
 * LessonResults. Rows 0..3 hold the share answered correct on the 1st, 2nd, 3rd and later try.
 * Rows 4..7 hold the totals, and rows 8..9 hold the spoken-hint shares shown only for gPlus.
 * Percentages are computed in integer arithmetic whenever the tallies are non-negative. StatsText
 * is assembled from the same row values and visibility flags, so it mirrors what the screen shows.
 */
#include "clients/LessonReport.h"

#include <cmath>

#include "base/Text.h"

namespace tutor {

const char* const kNoStatisticsMessage =
    "Statistics are provided when at least one question has been answered.,,No statistics yet";

namespace {

std::string blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// Exact integer arithmetic for the usual case; a tally that went negative falls back to the
// floating-point formula rather than guessing.
long long wholePart(long long n, long long d)
{
    if (n >= 0 && d > 0)
        return (100000 * n + 5 * d) / (1000 * d);
    return static_cast<long long>(std::floor(100.0 * static_cast<double>(n) / static_cast<double>(d) + 0.005));
}

long long rounded(long long n, long long d)
{
    // This equals floor(100n/d + 0.5). For 1 of 8: 208 / 16 = 13, so 12.5 rounds up.
    if (n >= 0 && d > 0)
        return (200 * n + d) / (2 * d); // halves round up, as the number format does
    return std::llround(100.0 * static_cast<double>(n) / static_cast<double>(d));
}

} // namespace

std::string PercentText(long long numerator, long long denominator)
{
    // A zero denominator gives "0%" rather than dividing by zero.
    if (denominator == 0)
        return "0%";
    return std::to_string(wholePart(numerator, denominator)) + "%";
}

std::string PercentFormat0(long long numerator, long long denominator)
{
    if (denominator == 0)
        return "0%";
    return std::to_string(rounded(numerator, denominator)) + "%";
}

std::string HintColumn(const LessonResults& results, int step)
{
    // Multiple-choice lessons have no hint column: the caption is just the try count.
    if (results.ChoicesType != 0)
        return {};
    // at() throws for a step outside 0..3.
    const std::string name =
        upperCase(results.visualHintNames.at(static_cast<std::size_t>(step)), LetterCase::InLocale);
    if (!name.empty() && results.WrittenHintsOn)
        return blanks(name.size() < 35 ? 35 - name.size() : 0) + name;
    // Twenty-one blanks plus the 14 characters of the text fill the same 35 columns.
    return blanks(21) + "No Hints Given";
}

LessonReport BuildLessonReport(const LessonResults& r)
{
    LessonReport report;
    auto& rows = report.rows;

    static const char* const kTries[4] = {"1", "2", "3", ">3"};
    for (int i = 0; i < 4; ++i)
        rows[static_cast<std::size_t>(i)].caption = kTries[i] + HintColumn(r, i);
    rows[4].caption = "Correct:";
    rows[5].caption = "Missed:";
    rows[6].caption = "Total Attempted:";
    rows[7].caption = "Skipped:";
    rows[8].caption = "Hint";
    rows[9].caption = "Answer ";
    // The spoken rows belong to the spoken-content variant only.
    for (const int i : {8, 9})
        rows[static_cast<std::size_t>(i)].captionVisible = rows[static_cast<std::size_t>(i)].valueVisible = false;

    // Skipped exercises are not counted as answered. With nothing answered, only the captions are
    // returned and hasStatistics stays false, so no percentage ever divides by zero.
    const long long answered = static_cast<long long>(r.ExercisesAnswered) - r.ExercisesSkipped;
    if (answered <= 0)
        return report;
    report.hasStatistics = true;

    if (!r.clientName.empty())
        report.title = "Lesson Results for:  " + r.clientName;

    long long correct = 0;
    for (int i = 0; i < 4; ++i) {
        // Slot 0 of CorrectAfterTries is unused, so try i + 1 sits at slot i + 1.
        const long long slot = r.CorrectAfterTries[static_cast<std::size_t>(i + 1)];
        correct += slot;
        auto& row = rows[static_cast<std::size_t>(i)];
        row.value = PercentText(slot, answered);
        report.barPercents[static_cast<std::size_t>(i)] = static_cast<int>(wholePart(slot, answered));
        // A row that rounds to "0%" is hidden, even if a few answers fell in it. For example, 1 of
        // 300000 gives 0.
        row.captionVisible = row.valueVisible = row.value != "0%";
    }
    rows[4].value = std::to_string(correct);
    rows[5].value = std::to_string(answered - correct);
    rows[6].value = std::to_string(answered);
    rows[7].value = std::to_string(r.ExercisesSkipped);
    // The total rounds halves up, while the row values truncate after adding 0.005, so the rows
    // need not add up to it. With 1 of 8, the row shows "12%" and the total shows "13%".
    report.totalPercent = PercentFormat0(correct, answered);

    // Only the gPlus variant fills and shows the spoken rows, row 6's value and the label above
    // them.
    if (r.gPlus) {
        rows[8].value = PercentFormat0(r.ExercisesWithSpokenCue, answered);
        rows[9].value = PercentFormat0(r.ExercisesWithSpokenAnswer, answered);
        for (const int i : {8, 9})
            rows[static_cast<std::size_t>(i)].captionVisible = rows[static_cast<std::size_t>(i)].valueVisible = true;
        rows[6].valueVisible = true;
        report.spokenLabelVisible = true;
    }

    std::string& text = report.StatsText;
    text = "~EXERCISES ANSWERED CORRECTLY~";
    static const char* const kTriesText[4] = {"1", "2", "3", "more than 3"};
    for (int i = 0; i < 4; ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        if (!row.captionVisible)
            continue;
        text += "~  " + row.value + " correct with " + kTriesText[i] + " attempts";
        // Written hints belong to typed answers; a record of a multiple-choice lesson (printed
        // pages, stories, questions) must not claim hints the patient never saw.
        const bool hintsShown = r.ChoicesType == 0 && r.WrittenHintsOn;
        const std::string hint = hintsShown
            ? upperCase(r.visualHintNames[static_cast<std::size_t>(i)], LetterCase::InLocale)
            : std::string();
        if (hint.empty())
            text += ".";
        else
            text += " with the following hint: " + hint;
    }
    if (r.gPlus) {
        text += "~~HOW OFTEN VERBAL HINTS WERE NEEDED";
        for (const int i : {8, 9})
            text += "~     " + rows[static_cast<std::size_t>(i)].caption + " spoken for "
                + rows[static_cast<std::size_t>(i)].value + " of the exercises";
    }
    // The module profile decides whether the word lists appear at all; an empty list adds no
    // heading.
    if (r.module.reportsWordLists()) {
        if (!r.WordsMissed.empty()) {
            text += "~~WORDS THAT WERE MISSED ENTIRELY:  " + r.WordsMissed + "~";
            report.wordLists.emplace_back("WORDS THAT WERE MISSED ENTIRELY:", r.WordsMissed);
        }
        if (!r.WordsRightAfterMiss.empty()) {
            text += "~~WORDS PATIENT MISSED, THEN GOT RIGHT WITH A HINT: " + r.WordsRightAfterMiss + "~";
            report.wordLists.emplace_back("WORDS PATIENT MISSED, THEN GOT RIGHT WITH A HINT:", r.WordsRightAfterMiss);
        }
    }
    if (!r.typedErrors.empty()) {
        text += "~~TYPED ANSWERS THAT WERE WRONG:";
        for (const TypedError& error : r.typedErrors) {
            report.typedErrorLines.push_back(typedErrorLine(error));
            text += "~  " + report.typedErrorLines.back();
        }
        report.typedErrorSummary = typedErrorSummary(r.typedErrors);
        text += "~" + report.typedErrorSummary + "~";
    }
    if (!r.module.resultsColumnHeading().empty())
        report.columnHeading = r.module.resultsColumnHeading();
    // This hides row 9 on the screen only; the verbal-hint lines written above are already in
    // StatsText.
    if (!r.module.reportsSpokenAnswers())
        rows[9].captionVisible = rows[9].valueVisible = false;
    text += "~___________________~TOTALS";
    for (int i = 4; i <= 7; ++i) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        if (!row.captionVisible)
            continue;
        // Captions are padded to 25 columns, so "Correct:" (8 characters) gets 17 blanks before
        // its figure.
        text += "~     " + row.caption + blanks(row.caption.size() < 25 ? 25 - row.caption.size() : 0) + row.value;
    }

    std::string options;
    // A value of -1 (memory training off) adds nothing here.
    if (r.TimeToDisplayPrompt == 0)
        options += "Memory training: Cue (text or picture) was displayed until patient was ready to respond.  "
                   "They then responded from memory.  ";
    else if (r.TimeToDisplayPrompt > 0)
        options += "Memory setting used - Cue (text or picture) was displayed for "
            + std::to_string(r.TimeToDisplayPrompt)
            + " seconds or until patient was ready to respond.  They then responded from memory.  ";
    if (!r.randomQuestionOrder)
        options += "Exercises were displayed in sequence (rather than the usual random order).  ";
    if (r.hideVisualCue)
        options += "The visual cue was not displayed for the exercises.  ";
    if (r.playSentenceCueAutomatically)
        options += "The auditory (spoken) cue was played automatically before each exercise.  ";
    if (r.ChoicesType != 0)
        options += "Response Modality was MULTIPLE CHOICE with " + std::to_string(r.ChoiceCount)
            + " choices presented for each exercise.  ";
    // This section is joined with CRLF pairs, not "~", and is only added when at least one option
    // applied.
    if (!options.empty())
        text += "\r\n\r\nSPECIAL OPTIONS USED:  " + options;
    return report;
}

} // namespace tutor
