#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "diagnosis/ErrorDiagnosis.h"
#include "history/HistoryQueries.h"

namespace tutor {

// The main menu's line about this week's practice: "This week: 25 of 60 minutes", or
// "This week: 25 minutes" when no goal is set.
std::string practiceDoseLine(double minutesThisWeek, int goalMinutes);

// A day as the history's queries take it ("YYYY-MM-DD").
std::string historyDate(const std::tm& localTime);

// The minutes of the week holding today: weeklyMinutes runs up to that week, so it is the
// last week of the answer (none: no practice yet).
double minutesThisWeek(const std::vector<WeekMinutes>& weeks);

// One point of a chart: when the session started, its value, and the lesson it was.
struct ChartPoint {
    std::string at;
    double value = 0;
    std::string lesson;
};

// Which chart a point is on, for the words of its tooltip.
enum class ChartKind { FirstTry, CueLevel };

// What the three charts draw for one filter.
struct ProgressCharts {
    std::vector<ChartPoint> firstTry;         // sessions recorded exercise by exercise
    std::vector<ChartPoint> firstTryImported; // sessions brought in from the text record: totals only
    std::vector<ChartPoint> cueLevel;         // recorded sessions only: imported ones have no cue data
    // The average of the latest kTrendLessons lessons at each lesson, once there are enough
    // lessons for single ones to drown the trend (empty before).
    std::vector<ChartPoint> firstTryTrend;
    std::vector<ChartPoint> cueTrend;
    std::vector<WeekMinutes> weeks;           // the most recent weeks, oldest first
    int goalMinutes = 0;
    int sessionCount() const { return static_cast<int>(firstTry.size() + firstTryImported.size()); }
};

// The chart of typed errors: for each week with any (the latest few), how many of each kind.
struct ErrorKindChart {
    std::vector<std::string> weeks; // Mondays, "YYYY-MM-DD", oldest first
    struct Kind {
        ErrorKind kind = ErrorKind::Neologism;
        std::string caption;     // "letter swaps"
        std::vector<int> counts; // one per week
    };
    std::vector<Kind> kinds; // only those that occur, in the order of the kinds
};

// An entry of the screen's module or lesson filter.
struct FilterChoice {
    int module = 0;
    std::string lessonFile; // empty: every lesson
    std::string caption;
};

// A session the therapist may delete (one entered by mistake).
struct SessionChoice {
    long long runId = 0;
    std::string caption; // "2026-03-05 10:00  Fruit (10 exercises)"
};

// One row of the table of items to work on, as text, in the table's column order.
struct TroubleRow {
    std::string cue, answer, lesson, seen, missed, cued, lastSeen, lastRight;
};

// The rules of the progress screen, without Qt: what the filters offer, what the charts and the
// table hold, and what the screen says. The screen draws what this answers.
class ProgressPresenter {
public:
    // The weekly bars: the last two months, each week named under its bar even on a 1280-pixel
    // screen; older weeks stay in the exports.
    static constexpr int kWeeksShown = 8;
    static constexpr int kTrendLessons = 10;
    static constexpr int kTrendFrom = 20; // lessons before a trend line is drawn
    // The trailing average of the points' values over `window` points (fewer at the start).
    static std::vector<ChartPoint> trend(const std::vector<ChartPoint>& points, int window);
    static constexpr int kTroubleRows = 30;
    static constexpr const char* kColumns[8] = {"Cue", "Answer", "Lesson", "Seen", "Missed", "Cued", "Last seen", "Last right"};

    ProgressPresenter(HistoryQueries& history, std::string clientNumber, std::string clientName);

    const std::string& clientNumber() const { return m_client; }
    std::string title() const;

    // "All modules", then each module the client has history in.
    std::vector<FilterChoice> moduleChoices() const;
    // "All lessons", then the lessons with history of the module (of every module for 0).
    std::vector<FilterChoice> lessonChoices(int module) const;
    static std::string moduleCaption(int module);

    HistoryFilter filter(int module, const std::string& lessonFile) const;
    ProgressCharts charts(const HistoryFilter& filter, const std::string& today) const;
    std::vector<TroubleRow> troubleRows(const HistoryFilter& filter) const;
    ErrorKindChart errorKindChart(const HistoryFilter& filter) const;
    // What a reader hears of that chart: each week's errors counted, or that there are none.
    static std::string errorKindChartText(const ErrorKindChart& chart);

    // Whether the client has any history at all (known for sure once the charts of every
    // lesson were asked for: sessions brought in from the text record name no lesson), and
    // what the screen says when not.
    bool hasHistory() const { return m_hasHistory; }
    std::string emptyText() const;
    // What the screen says when the filter leaves nothing.
    static std::string emptyFilterText();
    // A line under the title: how many sessions, and which of them are totals only.
    static std::string summary(const ProgressCharts& charts);
    // What a point of a chart says when pointed at: when, which lesson, and its score.
    static std::string pointTip(const ChartPoint& point, ChartKind kind);
    // A week's name under its bar: the days it runs, Monday to Sunday ("7-13 Dec",
    // "28 Dec-3 Jan"), from its Monday ("YYYY-MM-DD").
    static std::string weekLabel(const std::string& monday);
    // An item's cue as the table shows it: a cue that is a file (a picture, a sound, a text)
    // names the file, which says nothing to a reader; the answer stands in for it.
    static std::string itemCue(const std::string& cue, const std::string& answer);
    // The weekly chart's name for its goal line.
    static std::string goalCaption(int goalMinutes);
    // The line of the exports and the printout saying what is shown.
    std::string filterCaption(const HistoryFilter& filter) const;

    int weeklyGoal() const;
    bool setWeeklyGoal(int minutes);
    static constexpr int kMaxGoalMinutes = 7 * 24 * 60;

    bool exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const;

    // The sessions of the filter, newest first, to choose the one to delete.
    std::vector<SessionChoice> sessionChoices(const HistoryFilter& filter) const;
    // The question asked before a session is deleted, and what is said when it could not be.
    std::string deleteQuestion(const SessionChoice& session) const;
    static std::string deleteFailureText();
    // Deletes the session; the filters are refilled from what is left.
    bool deleteSession(long long runId);
    // The message of a failed CSV export: what went wrong and what to do.
    static std::string csvFailureText(const std::string& path, const std::string& error);

    // "2026-03-04 14:20:05" -> "2026-03-04 14:20" (the seconds say nothing to a reader).
    static std::string shortTime(const std::string& at);

private:
    std::string lessonTitle(int module, const std::string& lessonFile) const;

    HistoryQueries& m_history;
    std::string m_client;
    std::string m_clientName;
    std::vector<HistoryLesson> m_lessons;
    mutable bool m_hasHistory = false;
};

} // namespace tutor
