#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clients/LessonResults.h"

namespace tutor {

// What the statistics screen shows for one lesson, and the report text StatsText.
struct LessonReport {
    static constexpr int kRows = 10;

    struct Row {
        std::string caption; // what the row counts
        std::string value;   // its figure
        bool captionVisible = true;
        bool valueVisible = true;
    };

    // False when nothing was answered: the screen is not shown, only "No statistics yet".
    bool hasStatistics = false;

    std::array<Row, kRows> rows{};
    std::array<int, 4> barPercents{}; // rows 0..3, whole-number part, for the bar graph
    std::optional<std::string> title;         // the heading naming the client; none keeps the screen's own text
    std::optional<std::string> columnHeading; // over the results; none keeps the screen's own text
    std::string totalPercent;                 // the percentage right in all
    bool spokenLabelVisible = false;          // the heading over the spoken-hint rows
    std::string StatsText;                // "~" marks a line break
    // The word lists of the report, each with its heading, for the printed page.
    std::vector<std::pair<std::string, std::string>> wordLists;
    // A line for each typed answer judged wrong ("tabel — letters swapped"), and their kinds
    // counted ("Errors: 1 letter swap"); empty when there were none.
    std::vector<std::string> typedErrorLines;
    std::string typedErrorSummary;
};

// "Statistics are provided when at least one question has been answered.,,No statistics yet"
extern const char* const kNoStatisticsMessage;

// The whole-number part of (100 * numerator / denominator + 0.005), then "%".
std::string PercentText(long long numerator, long long denominator);
// The "0%" number format: 100 * numerator / denominator rounded to a whole number, then "%".
std::string PercentFormat0(long long numerator, long long denominator);

// The hint column of the rows 0..3 caption for step i.
std::string HintColumn(const LessonResults& results, int step);

// Builds the fields of the statistics screen and StatsText from the lesson's results.
LessonReport BuildLessonReport(const LessonResults& results);

} // namespace tutor
