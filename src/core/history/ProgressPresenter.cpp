/*
 * Builds the text, choice lists and chart data for one client's progress screen from a
 * HistoryQueries source. The constructor reads the client's lessons once, and those lessons feed
 * the module and lesson choices and the lesson titles used in captions. deleteSession reads them
 * again after a successful delete. charts and errorKindChart query the history for each filter and
 * shape the results into series: imported sessions are kept apart from recorded ones, lists of
 * weeks are cut to kWeeksShown, and trends are moving averages. m_hasHistory is set by the
 * constructor and updated by deleteSession and by an unfiltered charts call.
 */
#include "history/ProgressPresenter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/ModuleProfile.h"
#include "base/Text.h"
#include "diagnosis/TypedErrors.h"

namespace tutor {

namespace {

// This week's practice as a reader takes it: whole minutes, or seconds while under a
// minute, so a short first lesson never reads as nothing.
std::string doneText(double minutes)
{
    // Zero or negative practice reads "0 minutes" rather than falling into the seconds branch.
    if (minutes <= 0)
        return "0 minutes";
    const long long seconds = std::llround(minutes * 60);
    if (seconds < 60) {
        // 0.005 minutes rounds to 0 seconds, and the floor of 1 shows it as "1 second". 0.25
        // minutes gives "15 seconds".
        const long long shown = std::max(1LL, seconds);
        return std::to_string(shown) + (shown == 1 ? " second" : " seconds");
    }
    // 0.995 minutes rounds to 60 seconds, so it reaches this branch and shows as "1 minute". 2.4
    // minutes gives "2 minutes".
    const long long whole = std::max(1LL, std::llround(minutes));
    return std::to_string(whole) + (whole == 1 ? " minute" : " minutes");
}

} // namespace

std::string practiceDoseLine(double minutes, int goalMinutes)
{
    if (goalMinutes <= 0)
        return "This week: " + doneText(minutes);
    const std::string goal = std::to_string(goalMinutes) + (goalMinutes == 1 ? " minute" : " minutes");
    // Under a minute of practice: "35 seconds of 60 minutes".
    if (minutes > 0 && std::llround(minutes * 60) < 60)
        return "This week: " + doneText(minutes) + " of " + goal;
    // 12.6 minutes against a 60-minute goal reads "This week: 13 of 60 minutes". Negative minutes
    // are raised to 0 first.
    return "This week: " + std::to_string(std::llround(std::max(0.0, minutes))) + " of " + goal;
}

std::string historyDate(const std::tm& t)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

double minutesThisWeek(const std::vector<WeekMinutes>& weeks)
{
    // Reads the last entry of weeks; an empty list gives 0.
    return weeks.empty() ? 0.0 : weeks.back().minutes;
}

ProgressPresenter::ProgressPresenter(HistoryQueries& history, std::string clientNumber, std::string clientName)
    : m_history(history)
    , m_client(std::move(clientNumber))
    , m_clientName(std::move(clientName))
    , m_lessons(history.lessons(m_client))
    , m_hasHistory(!m_lessons.empty())
{
}

std::vector<SessionChoice> ProgressPresenter::sessionChoices(const HistoryFilter& filter) const
{
    std::vector<SessionChoice> choices;
    const std::vector<SessionPoint> sessions = m_history.sessions(filter);
    // Walks the sessions from last to first, so the choices list them in the reverse of the order
    // sessions() returns. Each caption has the form "YYYY-MM-DD HH:MM  title (3 exercises)".
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
        const SessionPoint& s = *it;
        std::string caption = shortTime(s.startedAt) + "  " + (s.lessonTitle.empty() ? s.lessonFile : s.lessonTitle);
        caption += s.imported ? " (from the earlier progress notes)"
                              : " (" + std::to_string(s.exercises) + (s.exercises == 1 ? " exercise)" : " exercises)");
        choices.push_back({s.runId, caption});
    }
    return choices;
}

std::string ProgressPresenter::deleteQuestion(const SessionChoice& session) const
{
    return "Delete this session from " + m_clientName + "'s progress over time?\n\n" + session.caption +
           "\n\nIts exercises and answers are removed for good and leave the charts and the exports. "
           "The progress notes are not changed.";
}

std::string ProgressPresenter::deleteFailureText()
{
    return "The session could not be deleted. Another program may be using the history, or the clients folder "
           "cannot be written; try again in a moment.";
}

bool ProgressPresenter::deleteSession(long long runId)
{
    if (!m_history.deleteSession(runId))
        return false;
    // Only a successful delete refreshes the lesson list. Afterwards the client still has history
    // if a lesson remains or the unfiltered session list is not empty.
    m_lessons = m_history.lessons(m_client);
    m_hasHistory = !m_lessons.empty() || !m_history.sessions(filter(0, {})).empty();
    return true;
}

std::string ProgressPresenter::title() const
{
    return "Progress over time: " + m_clientName;
}

std::string ProgressPresenter::moduleCaption(int module)
{
    if (module == 0)
        return "All modules";
    const ModuleProfile names = ModuleProfile::forModule(module);
    // Uses the module's kind word, or its product title when the kind word is empty, followed by
    // "(module N)".
    const std::string name = names.kindWord().empty() ? names.productTitle() : names.kindWord();
    return name + " (module " + std::to_string(module) + ")";
}

std::vector<FilterChoice> ProgressPresenter::moduleChoices() const
{
    std::vector<FilterChoice> choices{{0, {}, moduleCaption(0)}};
    // The set removes duplicates and sorts the modules in ascending order after the "All modules"
    // entry, which has module 0.
    std::set<int> modules;
    for (const HistoryLesson& l : m_lessons)
        modules.insert(l.module);
    for (int m : modules)
        choices.push_back({m, {}, moduleCaption(m)});
    return choices;
}

std::vector<FilterChoice> ProgressPresenter::lessonChoices(int module) const
{
    // The "All lessons" entry carries the selected module with an empty file name, so choosing it
    // filters by module alone.
    std::vector<FilterChoice> choices{{module, {}, "All lessons"}};
    std::vector<HistoryLesson> lessons;
    for (const HistoryLesson& l : m_lessons)
        if (module == 0 || l.module == module)
            lessons.push_back(l);
    std::stable_sort(lessons.begin(), lessons.end(), [](const HistoryLesson& a, const HistoryLesson& b) {
        // Sorts by module, then by title. Lessons with no title compare as empty strings and come
        // first within their module.
        return a.module != b.module ? a.module < b.module : a.lessonTitle < b.lessonTitle;
    });
    for (const HistoryLesson& l : lessons) {
        std::string caption = l.lessonTitle.empty() ? l.lessonFile : l.lessonTitle;
        // With every module listed, two modules may share a title.
        if (module == 0)
            caption += " (module " + std::to_string(l.module) + ")";
        choices.push_back({l.module, l.lessonFile, caption});
    }
    return choices;
}

HistoryFilter ProgressPresenter::filter(int module, const std::string& lessonFile) const
{
    return {m_client, module, lessonFile};
}

ProgressCharts ProgressPresenter::charts(const HistoryFilter& filter, const std::string& today) const
{
    ProgressCharts charts;
    for (const SessionPoint& s : m_history.sessions(filter)) {
        // Imported sessions go only into the hollow first-try series, because they have no cue
        // data.
        if (s.imported) {
            charts.firstTryImported.push_back({s.startedAt, s.firstTryCorrectPercent, s.lessonTitle});
            continue;
        }
        // A run ended before its first exercise has nothing to chart.
        if (s.exercises <= 0)
            continue;
        const std::string lesson = s.lessonTitle.empty() ? s.lessonFile : s.lessonTitle;
        charts.firstTry.push_back({s.startedAt, s.firstTryCorrectPercent, lesson});
        charts.cueLevel.push_back({s.startedAt, s.averageCueLevel, lesson});
    }
    // The threshold counts imported and recorded points together. The merged list is sorted on the
    // time text, which sorts chronologically in the "YYYY-MM-DD HH:MM:SS" form, and stable_sort
    // keeps imported points ahead of recorded ones that have the same time.
    if (charts.firstTry.size() + charts.firstTryImported.size() >= static_cast<std::size_t>(kTrendFrom)) {
        // The trend runs through every lesson with a score, those from the text record too.
        std::vector<ChartPoint> all = charts.firstTryImported;
        all.insert(all.end(), charts.firstTry.begin(), charts.firstTry.end());
        std::stable_sort(all.begin(), all.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.at < b.at; });
        charts.firstTryTrend = trend(all, kTrendLessons);
    }
    if (charts.cueLevel.size() >= static_cast<std::size_t>(kTrendFrom))
        charts.cueTrend = trend(charts.cueLevel, kTrendLessons);
    // Only the unfiltered view can show that the client has no history at all; a filtered view
    // that finds nothing says nothing about other lessons.
    if (filter.module == 0 && filter.lessonFile.empty())
        m_hasHistory = charts.sessionCount() > 0;
    charts.weeks = m_history.weeklyMinutes(filter, today);
    if (charts.weeks.size() > static_cast<std::size_t>(kWeeksShown))
        charts.weeks.erase(charts.weeks.begin(), charts.weeks.end() - kWeeksShown);
    charts.goalMinutes = m_history.weeklyGoalMinutes(m_client);
    return charts;
}

ErrorKindChart ProgressPresenter::errorKindChart(const HistoryFilter& filter) const
{
    ErrorKindChart chart;
    const std::vector<WeekErrorCount> counts = m_history.weeklyErrorKinds(filter);
    for (const WeekErrorCount& c : counts)
        if (chart.weeks.empty() || chart.weeks.back() != c.weekStart)
            chart.weeks.push_back(c.weekStart);
    if (chart.weeks.size() > static_cast<std::size_t>(kWeeksShown))
        chart.weeks.erase(chart.weeks.begin(), chart.weeks.end() - kWeeksShown);
    // Goes through the kinds by their integer values from NoResponse to Neologism, so every kind
    // in that range gets a series in enum order.
    for (int k = static_cast<int>(ErrorKind::NoResponse); k <= static_cast<int>(ErrorKind::Neologism); ++k) {
        const auto kind = static_cast<ErrorKind>(k);
        ErrorKindChart::Kind series{kind, std::string(errorKindCounted(kind, true)), std::vector<int>(chart.weeks.size(), 0)};
        bool any = false;
        for (const WeekErrorCount& c : counts) {
            ErrorKind named;
            if (!errorKindFromName(c.kind, named) || named != kind)
                continue;
            const auto week = std::find(chart.weeks.begin(), chart.weeks.end(), c.weekStart);
            // Counts for weeks cut off by the kWeeksShown trim find no column and are skipped.
            if (week == chart.weeks.end())
                continue;
            series.counts[static_cast<std::size_t>(week - chart.weeks.begin())] += c.count;
            any = any || c.count > 0;
        }
        // A kind with no count above 0 gets no series. When no kind has one, the weeks are cleared
        // too, so the text reports that nothing was recorded.
        if (any)
            chart.kinds.push_back(std::move(series));
    }
    if (chart.kinds.empty())
        chart.weeks.clear();
    return chart;
}

std::string ProgressPresenter::errorKindChartText(const ErrorKindChart& chart)
{
    if (chart.weeks.empty())
        return "No wrong typed answers recorded";
    std::string text;
    for (std::size_t w = 0; w < chart.weeks.size(); ++w) {
        std::string week;
        for (const ErrorKindChart::Kind& kind : chart.kinds) {
            const int n = kind.counts[w];
            // Kinds with zero in a week are left out, and a week with no counts at all is left out
            // entirely. A week with two of one kind and one of another reads as its week label, a
            // colon, then "2 …, 1 …".
            if (n == 0)
                continue;
            week += week.empty() ? "" : ", ";
            week += std::to_string(n) + " " + std::string(errorKindCounted(kind.kind, n != 1));
        }
        if (week.empty())
            continue;
        text += text.empty() ? "" : "; ";
        text += weekLabel(chart.weeks[w]) + ": " + week;
    }
    return text;
}

// A moving average over at most `window` points, with fewer at the start. With window 3, the
// values 60, 90, 30, 60 give 60, 75, 60, 60: the fourth point subtracts the first, so the sum is
// 180 over 3 points.
std::vector<ChartPoint> ProgressPresenter::trend(const std::vector<ChartPoint>& points, int window)
{
    std::vector<ChartPoint> out;
    out.reserve(points.size());
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        sum += points[i].value;
        if (i >= static_cast<std::size_t>(window))
            sum -= points[i - static_cast<std::size_t>(window)].value;
        const std::size_t n = std::min(i + 1, static_cast<std::size_t>(window));
        out.push_back({points[i].at, sum / static_cast<double>(n), {}});
    }
    return out;
}

std::string ProgressPresenter::lessonTitle(int module, const std::string& lessonFile) const
{
    // Takes the first matching lesson that has a title; with none, the file name stands in.
    for (const HistoryLesson& l : m_lessons)
        if (l.module == module && l.lessonFile == lessonFile && !l.lessonTitle.empty())
            return l.lessonTitle;
    return lessonFile;
}

std::string ProgressPresenter::shortTime(const std::string& at)
{
    // "YYYY-MM-DD HH:MM:SS": the minutes are enough.
    if (at.size() == 19 && at[10] == ' ' && at[16] == ':')
        return at.substr(0, 16);
    return at;
}

std::vector<TroubleRow> ProgressPresenter::troubleRows(const HistoryFilter& filter) const
{
    std::vector<TroubleRow> rows;
    for (const TroubleItem& item : m_history.troubleItems(filter, kTroubleRows)) {
        rows.push_back({itemCue(item.cue, item.answer), item.answer, lessonTitle(item.module, item.lessonFile),
                        std::to_string(item.timesSeen), std::to_string(item.timesMissed),
                        std::to_string(item.timesCued), shortTime(item.lastSeen),
                        item.lastRight.empty() ? "never" : shortTime(item.lastRight)});
    }
    return rows;
}

std::string ProgressPresenter::emptyText() const
{
    return "There is nothing to show for " + m_clientName +
           " yet.\n\nEvery lesson " + m_clientName +
           " does from now on is kept here, exercise by exercise. Choose a lesson in the main "
           "menu and click START LESSON; the charts start with the first lesson finished.";
}

std::string ProgressPresenter::emptyFilterText()
{
    return "No lessons match this choice. Choose \"All modules\" and \"All lessons\" to see every lesson.";
}

std::string ProgressPresenter::summary(const ProgressCharts& charts)
{
    const int all = charts.sessionCount();
    std::string text = std::to_string(all) + (all == 1 ? " lesson" : " lessons");
    const int imported = static_cast<int>(charts.firstTryImported.size());
    if (imported > 0)
        text += ", of which " + std::to_string(imported) +
                " from the earlier progress record (totals only: hollow points, no cue data)";
    return text + ".";
}

std::string ProgressPresenter::pointTip(const ChartPoint& point, ChartKind kind)
{
    std::string text = shortTime(point.at) + "\n" + (point.lesson.empty() ? std::string("(lesson not named)") : point.lesson) + "\n";
    if (kind == ChartKind::FirstTry)
        return text + std::to_string(std::lround(point.value)) + "% correct on the first try";
    char average[16];
    std::snprintf(average, sizeof average, "%.1f", point.value);
    // An average of 2.6 shows as "2.6", and the level named is 3, limited to the range 0..5.
    const int nearest = std::clamp(static_cast<int>(std::lround(point.value)), 0, 5);
    return text + "Average cue needed: " + average + " (about: " + cueLevelName(static_cast<CueLevel>(nearest)) + ")";
}

std::string ProgressPresenter::weekLabel(const std::string& monday)
{
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    // Text that does not parse, or that gives an impossible date, is returned as it is.
    if (std::sscanf(monday.c_str(), "%d-%u-%u", &y, &m, &d) != 3)
        return monday;
    const year_month_day first{year{y}, month{m}, day{d}};
    if (!first.ok())
        return monday;
    // Adding 6 days through sys_days carries over into the next month or year. Within one month
    // the label is "d-e Mon"; across two months the first month is named as well: "d Mon-e Mon".
    const year_month_day last{sys_days{first} + days{6}};
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    auto monthName = [](const year_month_day& date) { return std::string(kMonths[static_cast<unsigned>(date.month()) - 1]); };
    const std::string to = std::to_string(static_cast<unsigned>(last.day())) + " " + monthName(last);
    if (first.month() == last.month())
        return std::to_string(d) + "-" + to;
    return std::to_string(d) + " " + monthName(first) + "-" + to;
}

std::string ProgressPresenter::itemCue(const std::string& cue, const std::string& answer)
{
    std::string_view name = trimSpacesAndTabs(cue);
    // A cue may start with "p:" or "f:" in either case, with the tag checked after surrounding
    // spaces and tabs are trimmed; the rest is then trimmed again.
    const char tag = name.size() >= 2 && name[1] == ':' ? lowerCase(name[0], LetterCase::Ascii) : '\0';
    const bool tagged = tag == 'p' || tag == 'f';
    if (tagged)
        name = trimSpacesAndTabs(name.substr(2));
    auto endsWith = [&](std::initializer_list<const char*> endings) {
        for (const char* e : endings)
            if (endsWithNoCase(name, e, LetterCase::Ascii))
                return true;
        return false;
    };
    // A picture wins over a sound, and a sound over a text. A tagged cue is never a sound:
    // "f:bell.wav" shows as text.
    const bool picture = tag == 'p' || endsWith({".bmp", ".jpg", ".jpeg", ".png", ".gif", ".svg"});
    const bool sound = !tagged && endsWith({".wav"});
    const bool text = tag == 'f' || endsWith({".txt"});
    // An untagged cue ending so with a space in it is a question about a file, not its name.
    if (!tagged && (!(picture || sound || text) || name.find(' ') != std::string_view::npos))
        return cue;
    return std::string("(") + (picture ? "picture" : sound ? "sound" : "text") + ") " + answer;
}

std::string ProgressPresenter::goalCaption(int goalMinutes)
{
    return goalMinutes > 0 ? "Goal: " + std::to_string(goalMinutes) + (goalMinutes == 1 ? " minute" : " minutes")
                           : "No weekly goal set";
}

std::string ProgressPresenter::filterCaption(const HistoryFilter& filter) const
{
    std::string text = moduleCaption(filter.module);
    text += ", ";
    text += filter.lessonFile.empty() ? std::string("all lessons") : lessonTitle(filter.module, filter.lessonFile);
    return text;
}

int ProgressPresenter::weeklyGoal() const
{
    return m_history.weeklyGoalMinutes(m_client);
}

bool ProgressPresenter::setWeeklyGoal(int minutes)
{
    // The minutes are clamped before saving, so -5 is stored as 0, which goalCaption shows as "No
    // weekly goal set".
    return m_history.setWeeklyGoalMinutes(m_client, std::clamp(minutes, 0, kMaxGoalMinutes));
}

bool ProgressPresenter::exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const
{
    // Clearing the error first stops an earlier message from being shown, and the fallback fills
    // in when the query failed without giving a reason.
    error.clear();
    if (m_history.exportCsv(filter, path, error))
        return true;
    if (error.empty())
        error = "the file could not be written";
    return false;
}

std::string ProgressPresenter::csvFailureText(const std::string& path, const std::string& error)
{
    return "The answers could not be saved to\n" + path + "\n\nWhat went wrong: " + error +
           "\n\nNothing was changed. Choose another folder (for example your home folder) or free some "
           "disk space, and try Export to CSV again.";
}

} // namespace tutor
