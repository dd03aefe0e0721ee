#include "clients/ProgressRecord.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/PathRoutines.h"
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
    if (ends.empty())
        return record.substr(0, kTitleStart.size()) == kTitleStart ? 0 : record.size();
    std::size_t whole = ends.back();
    // The blank line that follows every block belongs to it; more blank space after it is
    // the start of a block a crash cut short (or was typed by hand) and goes too.
    if (record.substr(whole, 2) == "\r\n")
        whole += 2;
    else if (record.substr(whole, 1) == "\n")
        whole += 1;
    return whole;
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
        if (file.readAll(current, kMaxRepairBytes)) {
            const std::size_t whole = wholeLength(current);
            if (whole < current.size()) {
                // A crash cut the last block short: take that part away so the new block does
                // not join it. Earlier blocks are never touched.
                if (file.truncate(whole))
                    m_clients.messages().SysMsg("A progress record ended in a lesson block cut short; the incomplete "
                                                "block was removed: " + path,
                                                kLog);
            } else if (!current.empty() && current.back() != '\n' && current.back() != '\r') {
                // A file that ends mid-line (not ours, or edited by hand): start the block on a line of its own.
                file.append("\r\n");
            }
        }
        if (file.append(makeText(file.size() == 0) + "\r\n"))
            return true;
    }
    const int err = file.error();
    m_clients.messages().SysMsg(errorIn("AppendToFile", err, path + ": " + std::strerror(err)), kShow | kLog);
    return false;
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
            errorIn("WriteStatsToUserRecord", EINVAL, "the client number cannot name a record file"), kShow | kLog);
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
        if (!ok)
            m_clients.messages().SysMsg(errorIn("WriteStatsToUserRecord", error.number, error.text), kShow | kLog);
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
    if (!path.empty() && iFileExists(path)) {
        if (showFile)
            showFile(path);
        return Shown::Record;
    }
    m_clients.boxes().show("No records (progess notes) have been saved (with a Carvetta Software therapy program) for  '"
                               + name + "' .",
                           vbQuestion, "No data recorded for '" + name + "'");
    return Shown::NoRecord;
}

} // namespace tutor
