#include "clients/ProgressRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/PathRoutines.h"
#include "app/RegularFile.h"
#include "app/SystemMessages.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "clients/ClientListFile.h"
#include "clients/Clients.h"
#include "clients/DateTexts.h"

namespace tutor {

const std::string ProgressRecord::kRule(59, '_');
const std::string ProgressRecord::kEndRule(59, '.');

namespace {

// -1 when the file is missing or cannot be examined.
long long fileSize(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

} // namespace

ProgressRecord::ProgressRecord(Clients& clients, const Clock& clock)
    : m_clients(clients)
    , m_clock(clock)
{
}

namespace {

constexpr std::string_view kTitleStart = "SPEECH THERAPY TREATMENT STATISTICS FOR ---";
constexpr std::size_t kMaxRepairBytes = 64u * 1024u * 1024u;

bool isEndLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line == ProgressRecord::kEndRule;
}

// Whether text is, to its end, how a block of ours begins (start), or that beginning cut short.
bool beginsAsBlock(std::string_view text, std::string_view start)
{
    const std::size_t n = std::min(text.size(), start.size());
    return n > 0 && text.substr(0, n) == start.substr(0, n);
}

bool onlyLineBreaks(std::string_view s)
{
    return s.find_first_not_of("\r\n \t") == std::string_view::npos;
}

// Offsets just past each end line (its line break included when there is one).
std::vector<std::size_t> endLineEnds(std::string_view record)
{
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    while (start < record.size()) {
        auto nl = record.find('\n', start);
        const std::size_t lineEnd = nl == std::string_view::npos ? record.size() : nl;
        if (isEndLine(record.substr(start, lineEnd - start)))
            ends.push_back(nl == std::string_view::npos ? record.size() : nl + 1);
        start = lineEnd + 1;
    }
    return ends;
}

} // namespace

std::size_t ProgressRecord::wholeLength(std::string_view record)
{
    if (onlyLineBreaks(record))
        return record.size();
    const auto ends = endLineEnds(record);
    std::size_t from = 0;
    if (ends.empty()) {
        if (beginsAsBlock(record, kTitleStart))
            return 0; // the first block, cut short
    } else {
        from = ends.back();
        // The blank line that follows every block belongs to it.
        if (record.substr(from, 2) == "\r\n")
            from += 2;
        else if (record.substr(from, 1) == "\n")
            from += 1;
    }
    // A block a crash cut short begins as every later block begins, at the start of a line;
    // it goes, with all after it. Anything else after the last block (a note the therapist
    // typed into the record) is theirs and stays.
    const std::string laterBlock = "\r\n" + kRule + "\r\n";
    for (std::size_t at = from; at < record.size();) {
        if (beginsAsBlock(record.substr(at), laterBlock)) {
            // Blank lines just before it go too: left at the end, the first of them would read
            // as such a beginning the next time, and a second look would cut again.
            while (at >= from + 2 && record.substr(at - 2, 2) == "\r\n" && (at - 2 == from || record[at - 3] == '\n'))
                at -= 2;
            return at;
        }
        const auto nl = record.find('\n', at);
        if (nl == std::string_view::npos)
            break;
        at = nl + 1;
    }
    return record.size();
}

std::string ProgressRecord::separatorAfter(std::string_view kept)
{
    if (kept.empty())
        return {};
    std::string separator;
    // A last line without its line break (cut between its CR and LF, or typed so): finish
    // it, or the next block's first line would join it, and an end line would stop being one.
    if (kept.back() == '\r')
        separator = "\n";
    else if (kept.back() != '\n')
        separator = "\r\n";
    // A block that lost the blank line after it gets it back.
    const std::string_view text = kept.substr(0, kept.find_last_not_of("\r\n") + 1);
    const auto lastBreak = text.rfind('\n');
    const std::string_view lastLine = text.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
    const auto breaks = std::count(kept.begin() + static_cast<std::ptrdiff_t>(text.size()), kept.end(), '\n')
        + std::count(separator.begin(), separator.end(), '\n');
    if (breaks < 2 && isEndLine(lastLine))
        separator += "\r\n";
    return separator;
}

std::vector<std::string_view> ProgressRecord::blocks(std::string_view record)
{
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (const std::size_t end : endLineEnds(record)) {
        out.push_back(record.substr(from, end - from));
        from = end;
    }
    return out;
}

std::string ProgressRecord::guardEndLines(const std::string& results)
{
    std::string out;
    std::size_t start = 0;
    while (start <= results.size()) {
        auto end = results.find_first_of("~\r\n", start);
        if (end == std::string::npos)
            end = results.size();
        // A blank in front, not behind: a crash that cuts the line right after its dots must
        // not leave a line that reads as the block's end.
        if (std::string_view(results).substr(start, end - start).substr(0, kEndRule.size()) == kEndRule)
            out += ' ';
        out.append(results, start, end - start);
        if (end < results.size())
            out += results[end];
        start = end + 1;
    }
    return out;
}

bool ProgressRecord::appendBlock(const std::string& path, const std::function<std::string(bool empty)>& makeText)
{
    // Two copies of the program saving for one client take turns; the lock goes with the file.
    SafeFile::AppendFile file(path, 0600);
    if (file.isOpen()) {
        std::string current;
        std::string separator;
        if (file.readAll(current, kMaxRepairBytes)) {
            const std::size_t whole = wholeLength(current);
            if (whole < current.size()) {
                // A crash cut the last block short: take that part away so the new block does
                // not join it. Earlier blocks, and notes typed after them, are never touched.
                if (file.truncate(whole)) {
                    m_clients.messages().SysMsg("A progress record ended in a lesson block cut short; the incomplete "
                                                "block was removed: " + path,
                                                kLog);
                    current.resize(whole);
                }
            }
            separator = separatorAfter(current);
        }
        // One write: a crash leaves the record as it was, or with a torn block the next save cuts.
        if (file.append(separator + makeText(file.size() == 0) + "\r\n"))
            return true;
    }
    const int err = file.error() ? file.error() : EIO;
    m_clients.messages().SysMsg(errorIn("AppendToFile", err, path + ": " + std::strerror(err)), kLog);
    tellNotSaved(path, err);
    return false;
}

void ProgressRecord::tellNotSaved(const std::string& path, int error)
{
    // The log has the technical line; the therapist reads what happened and what to do.
    std::string text;
    if (error == ENOSPC || error == EDQUOT)
        text = "The disk is full: the results could not be saved to " + path
            + ".\n\nFree some space and press Save again.";
    else
        text = "The results could not be saved to " + path + ": " + regularFileProblem(error)
            + ".\n\nThe progress notes saved before are unchanged. Press Save again; if it fails again, ask whoever "
              "looks after this computer to look at that file.";
    m_clients.boxes().show(text, vbExclamation, "Results not saved");
}

bool ProgressRecord::readRecord(const std::string& path, std::string& out, int* error)
{
    return readRegularFile(path, kMaxRepairBytes, out, error);
}

bool ProgressRecord::AppendToFile(const std::string& path, const std::string& text)
{
    return appendBlock(path, [&](bool) { return text; });
}

bool ProgressRecord::WriteStatsToUserRecord(std::string& results, const std::string& lessonTitle)
{
    const std::string path = m_clients.ClientRecordPath();
    if (path.empty()) {
        m_clients.messages().SysMsg(
            errorIn("WriteStatsToUserRecord", EINVAL, "the client number cannot name a record file"), kLog);
        m_clients.boxes().show("The results could not be saved: the client's number (" + m_clients.state().ClientNumber
                                   + ") cannot name a file.\n\nChoose the client again in the client list, then "
                                     "press Save again.",
                               vbExclamation, "Results not saved");
        return false;
    }
    // A name from an older, hand-edited list may still hold a "~" or a control character,
    // which would break the record's title and header lines.
    const std::string name = ClientListFile::SanitizeClientName(m_clients.state().ClientName);
    const std::string title = "SPEECH THERAPY TREATMENT STATISTICS FOR ---" + name + "---";
    const std::string header = "~" + kRule + "~" + DateTexts::recordDate(m_clock.localNow()) + "       " + name + "~"
        + upperCase(m_clients.app().gProductTitle, LetterCase::InLocale) + "~" + "LESSON: " + lessonTitle + "~" + kRule
        + "~";

    const long long size = fileSize(path);
    bool eraseOld = false;
    if (size > kLargeFileBytes) {
        const int answer = m_clients.boxes().show(
            "The data file for this client is getting too large.  Would you like me to erase the current file "
            "before saving the data from this session?  (Click NO to keep the old data)",
            vbYesNo + vbQuestion + vbDefaultButton2, "Erase old data?");
        eraseOld = answer == vbYes;
    }
    const std::string guarded = guardEndLines(results);
    auto blockFor = [&](bool first) {
        return expandLineBreaks((first ? title + "~" + header : header + "~~~~") + guarded + "~" + kEndRule + "~");
    };

    bool ok = false;
    std::string block;
    if (eraseOld) {
        // The new file replaces the old one in one step: a failure keeps the old data.
        block = blockFor(true);
        SafeFile::Error error;
        ok = SafeFile::replaceFileCreatingFolder(path, block + "\r\n", &error);
        if (!ok) {
            m_clients.messages().SysMsg(errorIn("WriteStatsToUserRecord", error.number, error.text), kLog);
            tellNotSaved(path, error.number ? error.number : EIO);
        }
    } else {
        ok = appendBlock(path, [&](bool empty) {
            block = blockFor(empty);
            return block;
        });
    }
    if (ok)
        results = block;
    return ok;
}

ProgressRecord::Shown ProgressRecord::ShowProgressData(const std::function<void()>& selectClient,
                                                       const std::function<void(const std::string& path)>& showFile)
{
    if (m_clients.state().ClientName.empty() && selectClient)
        selectClient();
    const std::string name = m_clients.state().ClientName;
    if (name.empty()) {
        m_clients.boxes().show("No name selected.  No file to display", vbInformation,
                               "You did not specify a client name");
        return Shown::NoName;
    }
    const std::string path = m_clients.ClientRecordPath();
    int error = ENOENT;
    const int fd = path.empty() ? -1 : openRegularFile(path, &error);
    if (fd >= 0) {
        ::close(fd);
        if (showFile)
            showFile(path);
        return Shown::Record;
    }
    if (error != ENOENT) {
        // Something is there that cannot be shown (a pipe or a device in the record's place
        // would hang or flood the viewer): say which file, and why.
        m_clients.messages().SysMsg(errorIn("ShowProgressData", error, path + ": " + regularFileProblem(error)), kLog);
        m_clients.boxes().show("The progress notes of '" + name + "' cannot be shown: the file " + path + " is where "
                                   "they are kept, and " + regularFileProblem(error)
                                   + ".\n\nAsk whoever looks after this computer to look at that file.",
                               vbExclamation, "Progress notes cannot be shown");
        return Shown::Unreadable;
    }
    m_clients.boxes().show("No records (progess notes) have been saved (with a Carvetta Software therapy program) for  '"
                               + name + "' .",
                           vbQuestion, "No data recorded for '" + name + "'");
    return Shown::NoRecord;
}

} // namespace tutor
