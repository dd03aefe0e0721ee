/*
 * Reads a client's text progress record back into sessions that carry only totals.
 * sessionsOfRecord splits the record into blocks through ProgressRecord and keeps each block that
 * sessionOfBlock can read. sessionOfBlock walks a block's lines in order: it needs a date line
 * right after a rule, then a "LESSON: " line, and it reads totals and the first-try percentage
 * only after both. The first-try count is rebuilt from the printed percentage by searching for the
 * smallest count that PercentText prints the same way.
 */
#include "history/RecordImport.h"

#include <cstdio>
#include <cstring>
#include <regex>

#include "clients/LessonReport.h"
#include "clients/ProgressRecord.h"
#include "history/HistoryText.h"

namespace tutor {

namespace {

// Splits on '\n' and drops a trailing '\r'. Because the loop runs while start <= size, text ending
// in '\n' yields a final empty line, and empty text yields one empty line.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// "March 07, 2026  9:05 am       Ann" -> "2026-03-07 09:05:00", as DateTexts::recordDate wrote it.
std::optional<std::string> recordDateTime(std::string_view line)
{
    // The time must be followed by whitespace or the end of the line, so a name may follow it.
    // Only the first match in the line is used.
    static const std::regex date(R"(^([A-Z][a-z]+) (\d{1,2}), (\d{4}) +(\d{1,2}):(\d{2}) (am|pm)(\s|$))");
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    std::cmatch m;
    if (!std::regex_search(line.data(), line.data() + line.size(), m, date))
        return std::nullopt;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (m[1].str() == kMonths[i])
            month = i + 1;
    const int day = std::stoi(m[2].str());
    const int year = std::stoi(m[3].str());
    int hour = std::stoi(m[4].str());
    const int minute = std::stoi(m[5].str());
    // An unknown month name leaves month at 0 and is rejected. The day is checked only against
    // 1-31, not against its month.
    if (month == 0 || day < 1 || day > 31 || hour < 1 || hour > 12 || minute > 59)
        return std::nullopt;
    // Converts the 12-hour clock: 12 am gives 0, 9 am gives 9, 12 pm gives 12 and 1 pm gives 13.
    hour = hour % 12 + (m[6].str() == "pm" ? 12 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:00", year, month, day, hour, minute);
    return std::string(buffer);
}

// Matches the caption after any leading spaces, then reads the digits after it. Digit reading
// stops once the value reaches a million, so the int cannot overflow. The result is empty when no
// digit follows the caption.
std::optional<int> numberAfter(std::string_view line, std::string_view caption)
{
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos || line.substr(i, caption.size()) != caption)
        return std::nullopt;
    i += caption.size();
    while (i < line.size() && line[i] == ' ')
        ++i;
    int value = 0;
    bool any = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && value < 1000000; ++i) {
        value = value * 10 + (line[i] - '0');
        any = true;
    }
    return any ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<ImportedSession> sessionOfBlock(std::string_view block)
{
    const auto lines = linesOf(block);
    ImportedSession session;
    bool dated = false;
    bool titled = false;
    std::optional<int> attempted;
    int skipped = 0;
    std::optional<int> firstTryPercent;
    bool tallied = false; // the block has the report's list of tries
    static const std::regex firstTry(R"(^\s*(\d{1,3})% correct with 1 attempts)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // The header: the rule, the date line, the product line, the lesson line, the rule.
        if (!dated && i > 0 && lines[i - 1] == ProgressRecord::kRule) {
            if (auto when = recordDateTime(line)) {
                session.startedAt = *when;
                dated = true;
                continue;
            }
        }
        if (dated && !titled && line.substr(0, 8) == "LESSON: ") {
            session.lessonTitle = history::toUtf8(line.substr(8));
            titled = true;
            continue;
        }
        // Lines before the lesson line are skipped, so header text is never read as totals.
        if (!titled)
            continue;
        if (auto n = numberAfter(line, "Total Attempted:"))
            attempted = n;
        else if (auto s = numberAfter(line, "Skipped:"))
            skipped = *s;
        if (line == "EXERCISES ANSWERED CORRECTLY")
            tallied = true;
        std::cmatch m;
        // Only the first matching line sets the percentage.
        if (!firstTryPercent && std::regex_search(line.data(), line.data() + line.size(), m, firstTry))
            firstTryPercent = std::stoi(m[1].str());
    }
    if (!dated || !titled)
        return std::nullopt;
    // A block with no "Total Attempted:" line counts as 0 attempted and gets no first-try count.
    const int answered = attempted.value_or(0);
    session.exercises = answered + skipped;
    if (answered > 0 && tallied) {
        // The record gives the share as a whole-number percentage of the attempted
        // exercises; the count is the smallest that the report would print as that share.
        // A lesson where nobody was right the first time has no such line: 0.
        const int percent = firstTryPercent.value_or(0);
        int count = 0;
        // Counts up from 0 until PercentText(count, answered) prints the recorded percentage,
        // stopping at answered. If no count from 0 to answered matches, firstTryCorrect stays
        // unset.
        while (count < answered && PercentText(count, answered) != std::to_string(percent) + "%")
            ++count;
        if (PercentText(count, answered) == std::to_string(percent) + "%")
            session.firstTryCorrect = count;
    }
    return session;
}

std::vector<ImportedSession> sessionsOfRecord(std::string_view record)
{
    std::vector<ImportedSession> sessions;
    // Only the part of the record up to ProgressRecord::wholeLength is split into blocks.
    for (const std::string_view block : ProgressRecord::blocks(record.substr(0, ProgressRecord::wholeLength(record))))
        if (auto s = sessionOfBlock(block))
            sessions.push_back(std::move(*s));
    return sessions;
}

} // namespace tutor
