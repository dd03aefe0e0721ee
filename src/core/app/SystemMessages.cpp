/*
 * Routes diagnostics and user messages: SysMsg splits a comma-delimited text into message, box
 * style and title, then shows boxes and writes log lines according to the level bits and debugging
 * mode. Log lines go through logOnce, which collapses long runs of one line, and then writeLine,
 * which stamps, trims and rotates the log file. The error-form helpers at the end build the texts
 * that SysMsg takes apart.
 */
#include "app/SystemMessages.h"

#include <cstdio>
#include <filesystem>

#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "base/CdvFields.h"
#include "base/SafeFile.h"

namespace tutor {

namespace {

constexpr std::size_t kMaxLogLine = 1000;
constexpr long long kMaxLogBytes = 20000;

struct MessageParts {
    std::string message;
    int style = 0;
    std::string title;
};

MessageParts split(std::string_view text)
{
    CDVFields fields;
    std::int16_t count = 0;
    iParseCDV(text, count, fields);
    MessageParts parts;
    // Fields 1 to 3 are message, style and title; a style that is not a number gives 0 through
    // atoi.
    parts.message = fields.field(1);
    parts.style = std::atoi(fields.field(2).c_str());
    parts.title = fields.field(3);
    return parts;
}

std::string twoDigits(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

SystemMessages::SystemMessages(MessageBoxes& boxes, const Clock& clock)
    : m_boxes(boxes)
    , m_clock(clock)
{
}

void SystemMessages::setLogFiles(std::string logPath, std::string oldLogPath)
{
    m_logPath = std::move(logPath);
    m_oldLogPath = std::move(oldLogPath);
}

void SystemMessages::SysMsg(std::string_view text, int level)
{
    MessageParts parts = split(text);
    // An error report ("Error in X : N,,reason") names its reason after the two commas; the
    // reason (often a file and what went wrong with it) belongs in the log line and the box.
    std::string reason;
    if (parts.message.starts_with("Error")) {
        // Example: errorIn("Load", 53, "no file") gives "Error in Load : 53,,no file", and the
        // reason is "no file". An empty text after ",," leaves the reason empty.
        const auto at = text.find(",,");
        if (at != std::string_view::npos && at + 2 < text.size())
            reason = std::string(text.substr(at + 2));
    }
    // Debugging mode shows every message, even one at kTrace only. The Yes/No buttons are added to
    // the message's own style, and answering No ends debugging mode for the messages that follow.
    if (m_debugMode || (level & kShow)) {
        if (m_debugMode) {
            const int answer = m_boxes.show(parts.message + "\r\n\r\nWant see more Debug messages?",
                                             parts.style + vbYesNo, parts.title);
            if (answer == vbNo)
                m_debugMode = false;
        } else {
            m_boxes.show(reason.empty() ? parts.message : parts.message + "\n\n" + reason, parts.style, parts.title);
        }
        logOnce(parts.message + (reason.empty() ? "" : " - " + reason) + ":UserMsg");
    }
    if (level & kLog)
        logOnce(parts.message + (reason.empty() ? "" : " - " + reason) + ": LogMsg");
    // kFatal shows its own box. The message's style is kept only when it has a title; otherwise
    // the exclamation style and a fixed title are used.
    if (level & kFatal) {
        int style = parts.style;
        std::string title = parts.title;
        if (title.empty()) {
            style = vbExclamation;
            title = "Please close this program";
        }
        m_boxes.show(parts.message, style, title);
    }
}

void SystemMessages::logOnce(const std::string& line)
{
    // A broken lesson may repeat one error thousands of times: log it a few times, then count
    // the rest in one line, so the log keeps its history.
    if (line == m_lastLogged) {
        // With k as kRepeatsLogged, the first line and k repeats are written; later repeats are
        // only counted until a different line comes.
        if (++m_repeats > kRepeatsLogged)
            return;
    } else {
        flushRepeats();
        m_lastLogged = line;
        m_repeats = 0;
    }
    writeLine(line);
}

void SystemMessages::flushRepeats()
{
    // Example: when k is 3 and a line came 10 times in a row (9 repeats), this reports 6 more.
    if (m_repeats > kRepeatsLogged)
        writeLine("(the message before was repeated " + std::to_string(m_repeats - kRepeatsLogged) + " more times)");
    m_repeats = 0;
    m_lastLogged.clear();
}

void SystemMessages::WriteLog(std::string_view text)
{
    // Writes only the message field and bypasses logOnce, so its lines are never collapsed or
    // counted.
    writeLine(split(text).message);
}

void SystemMessages::writeLine(const std::string& text)
{
    // Nothing is logged before setLogFiles has given a path.
    if (m_logPath.empty())
        return;
    const std::tm now = m_clock.localNow();
    // Example: 3 January at 9:05 gives "01-03  09:05 -" followed by the text.
    std::string line = twoDigits(now.tm_mon + 1) + "-" + twoDigits(now.tm_mday) + "  " + twoDigits(now.tm_hour)
        + ":" + twoDigits(now.tm_min) + " -" + text;
    if (line.size() > kMaxLogLine)
        line.resize(kMaxLogLine);
    line += "\r\n";

    std::error_code ec;
    // The program's folder may not exist yet on a first run.
    SafeFile::ensureFolder(SafeFile::folderOf(m_logPath), nullptr);
    const auto size = std::filesystem::file_size(m_logPath, ec);
    // A missing log file sets ec and skips rotation. Otherwise, once the new line would take the
    // file past 20000 bytes, the previous old log is removed and the current log becomes the old
    // one, so at most one earlier log is kept.
    if (!ec && static_cast<long long>(size) + static_cast<long long>(line.size()) > kMaxLogBytes) {
        std::filesystem::remove(m_oldLogPath, ec);
        std::filesystem::rename(m_logPath, m_oldLogPath, ec);
    }
    // Owner-only: messages may name files from a client's lessons. A log that cannot be
    // written fails silently.
    SafeFile::appendToFile(m_logPath, line, nullptr);
}

void SystemMessages::CodeOutline(double level, std::string_view text)
{
    char number[32];
    // %g writes 2 as "2" and 2.5 as "2.5". At kTrace alone the text reaches a box only in
    // debugging mode and is not logged.
    std::snprintf(number, sizeof number, "%g", level);
    SysMsg(std::string(number) + " " + std::string(text), kTrace);
}

std::string errorIn(std::string_view routine, int number, std::string_view text)
{
    return "Error in " + std::string(routine) + " : " + std::to_string(number) + ",," + std::string(text);
}

std::string errorInProcedure(int number, std::string_view text, std::string_view routine, bool isForm,
                             std::string_view container)
{
    // The text appears twice, and the copy after ",," is the part SysMsg shows as the reason.
    return "Error " + std::to_string(number) + " (" + std::string(text) + ") in procedure " + std::string(routine)
        + (isForm ? " of Form " : " of Module ") + std::string(container) + ",," + std::string(text);
}

std::string errorT(int routineCode, int number, std::string_view text)
{
    // This form has no ",,", so SysMsg finds no separate reason in it.
    return "Error T" + std::to_string(routineCode) + ":V" + std::to_string(number) + "-" + std::string(text);
}

} // namespace tutor
