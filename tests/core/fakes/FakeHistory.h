#pragma once

// A client's exercise history held in memory: the sessions and items a test lays down,
// answered through the same questions the real store answers. Weeks run Monday to Sunday.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "history/HistoryQueries.h"

namespace tutor::testing {

class FakeHistory : public HistoryQueries {
public:
    // One stored session together with the client number it belongs to, kept as text so it
    // compares directly with HistoryFilter::clientNumber.
    struct Session {
        std::string client = "1";
        SessionPoint point;
    };
    struct Item {
        std::string client = "1";
        TroubleItem item;
    };
    // One answer of the export: its session's run and the answer's text.
    struct Answer {
        std::string client = "1";
        long long runId = 0;
        std::string text;
    };

    // Kept in insertion order; sessions() sorts only its own copy.
    std::vector<Session> recorded;
    std::vector<Item> items;
    std::vector<Answer> answers;
    std::map<std::string, int> goals;
    std::vector<std::pair<std::string, int>> goalsSet; // every setWeeklyGoalMinutes call
    std::string exportError;                   // set: exportCsv fails with it
    // Mutable so the const query methods can still log what they were asked.
    mutable std::vector<HistoryFilter> asked;  // every filter sessions() was asked with
    // add() pre-increments this, so the first run is 1 unless a test sets a starting value.
    long long lastRunId = 0;

    // A session of `client` on `day` ("YYYY-MM-DD") at `time`.
    SessionPoint& add(int client, int module, const std::string& lesson, const std::string& day,
                      double percent, double cue, double minutes, bool imported = false,
                      const std::string& time = "10:00:00")
    {
        // The client number becomes decimal text, so client 7 matches a filter whose clientNumber
        // is "7".
        return add(std::to_string(client), module, lesson, day, percent, cue, minutes, imported, time);
    }
    SessionPoint& add(const std::string& client, int module, const std::string& lesson, const std::string& day,
                      double percent, double cue, double minutes, bool imported = false,
                      const std::string& time = "10:00:00")
    {
        SessionPoint p;
        p.runId = ++lastRunId;
        // The day comes first in startedAt, so string order is time order and the first ten
        // characters are the day that weeklyMinutes buckets; endedAt equals the start, so a
        // session has no span.
        p.startedAt = day + " " + time;
        p.endedAt = p.startedAt;
        // Sessions brought in from the text record name neither module nor lesson file.
        p.module = imported ? 0 : module;
        p.lessonFile = imported ? std::string() : lesson;
        p.lessonTitle = "Title of " + lesson;
        p.exercises = 10;
        // Out of the fixed 10 exercises, percent 85 gives 8, since the cast truncates 8.5.
        p.firstTryCorrect = static_cast<int>(percent / 10);
        p.firstTryCorrectPercent = percent;
        // Imported sessions carry no cue level, whatever cue was passed.
        p.averageCueLevel = imported ? 0 : cue;
        p.minutesOnTask = minutes;
        p.imported = imported;
        recorded.push_back({client, p});
        // The returned reference lets a test adjust the point, but it is valid only until the next
        // add, since push_back may move the vector's elements.
        return recorded.back().point;
    }

    // A filter module of 0 or an empty lesson file matches anything, but the client must match
    // exactly; imported sessions (module 0, no lesson file) therefore drop out once the filter
    // names a module or a lesson.
    static bool matches(const HistoryFilter& f, const std::string& client, int module, const std::string& lesson)
    {
        return client == f.clientNumber && (f.module == 0 || module == f.module) &&
               (f.lessonFile.empty() || lesson == f.lessonFile);
    }

    std::vector<SessionPoint> sessions(const HistoryFilter& filter) const override
    {
        // Logged before filtering, so even a query that matches nothing is recorded.
        asked.push_back(filter);
        std::vector<SessionPoint> out;
        for (const Session& s : recorded)
            if (matches(filter, s.client, s.point.module, s.point.lessonFile))
                out.push_back(s.point);
        // Text order on "YYYY-MM-DD HH:MM:SS" is chronological; stable_sort keeps sessions with
        // equal starts in the order they were added.
        std::stable_sort(out.begin(), out.end(),
                         [](const SessionPoint& a, const SessionPoint& b) { return a.startedAt < b.startedAt; });
        return out;
    }

    static std::chrono::sys_days day(const std::string& text)
    {
        int y = 0, m = 0, d = 0;
        std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d);
        return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    }
    static std::chrono::sys_days monday(std::chrono::sys_days d)
    {
        // c_encoding runs Sunday 0 to Saturday 6, so adding 6 mod 7 counts days since Monday:
        // Sunday gives 6, Monday 0, Wednesday 2.
        const unsigned fromMonday = (std::chrono::weekday{d}.c_encoding() + 6) % 7;
        return d - std::chrono::days{fromMonday};
    }
    static std::string text(std::chrono::sys_days d)
    {
        const std::chrono::year_month_day ymd{d};
        char out[16];
        std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
        return out;
    }

    // Sums minutes per Monday, then lists every week from the earliest one with a session through
    // the week containing today, with 0 for weeks without sessions. For example, 30 minutes in one
    // week, 15 two weeks later and today one week after that gives 30, 0, 15, 0.
    std::vector<WeekMinutes> weeklyMinutes(const HistoryFilter& filter, const std::string& today) const override
    {
        std::map<std::chrono::sys_days, double> byWeek;
        for (const SessionPoint& s : sessions(filter))
            byWeek[monday(day(s.startedAt.substr(0, 10)))] += s.minutesOnTask;
        std::vector<WeekMinutes> out;
        // With no matching sessions the answer is empty, whatever today is.
        if (byWeek.empty())
            return out;
        const auto last = monday(day(today));
        // If the earliest session's Monday falls after today's Monday, the loop never runs and the
        // result is empty.
        for (auto w = byWeek.begin()->first; w <= last; w += std::chrono::days{7}) {
            const auto it = byWeek.find(w);
            out.push_back({text(w), it == byWeek.end() ? 0.0 : it->second});
        }
        return out;
    }

    std::vector<WeekErrorCount> errorKinds; // what weeklyErrorKinds answers, whatever the filter
    std::vector<WeekErrorCount> weeklyErrorKinds(const HistoryFilter&) const override { return errorKinds; }

    // Returns matching items with the most missed first, ties broken by most cued and then by the
    // larger lastSeen, cut to at most limit entries.
    std::vector<TroubleItem> troubleItems(const HistoryFilter& filter, int limit) const override
    {
        std::vector<TroubleItem> out;
        for (const Item& i : items)
            if (matches(filter, i.client, i.item.module, i.item.lessonFile))
                out.push_back(i.item);
        std::stable_sort(out.begin(), out.end(), [](const TroubleItem& a, const TroubleItem& b) {
            if (a.timesMissed != b.timesMissed)
                return a.timesMissed > b.timesMissed;
            if (a.timesCued != b.timesCued)
                return a.timesCued > b.timesCued;
            return a.lastSeen > b.lastSeen;
        });
        if (out.size() > static_cast<std::size_t>(limit))
            out.resize(static_cast<std::size_t>(limit));
        return out;
    }

    // Lists each distinct module and lesson file pair of the client in first-seen order, skipping
    // sessions without a lesson file (imported ones); the title comes from the first session seen.
    std::vector<HistoryLesson> lessons(const std::string& clientNumber) const override
    {
        std::vector<HistoryLesson> out;
        for (const Session& s : recorded) {
            if (s.client != clientNumber || s.point.lessonFile.empty())
                continue;
            const bool known = std::any_of(out.begin(), out.end(), [&](const HistoryLesson& l) {
                return l.module == s.point.module && l.lessonFile == s.point.lessonFile;
            });
            if (!known)
                out.push_back({s.point.module, s.point.lessonFile, s.point.lessonTitle});
        }
        return out;
    }

    int weeklyGoalMinutes(const std::string& clientNumber) const override
    {
        const auto it = goals.find(clientNumber);
        // A client with no stored goal reads as 0.
        return it == goals.end() ? 0 : it->second;
    }
    bool setWeeklyGoalMinutes(const std::string& clientNumber, int minutes) override
    {
        // Every call is logged, repeats included, and it always succeeds.
        goalsSet.emplace_back(clientNumber, minutes);
        goals[clientNumber] = minutes;
        return true;
    }

    bool exportCsv(const HistoryFilter& filter, const std::string& path, std::string& error) const override
    {
        // A preset error fails the export before any file is opened or created.
        if (!exportError.empty()) {
            error = exportError;
            return false;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "the file could not be created";
            return false;
        }
        // Rows follow the sessions' start order; for each run, every answer of the filter's client
        // with that run id is written, with its text as stored.
        out << "run,answer\n";
        for (const SessionPoint& s : sessions(filter))
            for (const Answer& a : answers)
                if (a.client == filter.clientNumber && a.runId == s.runId)
                    out << a.runId << ',' << a.text << '\n';
        // Success is the stream's state after the flush.
        return static_cast<bool>(out.flush());
    }

    bool deleteFails = false;         // set: deleteSession fails
    std::vector<long long> deleted;   // every run deleteSession removed
    bool deleteSession(long long runId) override
    {
        if (deleteFails)
            return false;
        const auto before = recorded.size();
        // Answers of the run are erased even when no session had that id; only a removed session
        // makes the call succeed and land in deleted.
        std::erase_if(recorded, [runId](const Session& s) { return s.point.runId == runId; });
        std::erase_if(answers, [runId](const Answer& a) { return a.runId == runId; });
        if (recorded.size() == before)
            return false;
        deleted.push_back(runId);
        return true;
    }
};

} // namespace tutor::testing
