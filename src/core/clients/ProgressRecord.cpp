#include "clients/ProgressRecord.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/IniFile.h"
#include "app/MessageBoxes.h"
#include "app/PathRoutines.h"
#include "app/SystemMessages.h"
#include "clients/ClientListFile.h"
#include "clients/Clients.h"
#include "clients/DateTexts.h"

namespace tutor {

const std::string ProgressRecord::kRule(59, '_');
const std::string ProgressRecord::kEndRule(59, '.');

namespace {

std::string upper(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string tildesToLineBreaks(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '~')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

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

bool ProgressRecord::AppendToFile(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        m_clients.messages().SysMsg(errorIn("AppendToFile", err, std::strerror(err)), kShow | kLog);
        return false;
    }
    ::fchmod(fd, 0600); // whatever the umask, and for records made by older versions too
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    const std::string data = text + "\r\n";
    std::size_t done = 0;
    int err = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (err != 0 && sized && done > 0) {
        // Take back the part of the block that made it, so no half lesson stays in the record.
        if (::ftruncate(fd, st.st_size) == 0)
            ::fsync(fd);
    }
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        m_clients.messages().SysMsg(errorIn("AppendToFile", err, std::strerror(err)), kShow | kLog);
        return false;
    }
    return true;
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
        + upper(m_clients.app().gProductTitle) + "~" + "LESSON: " + lessonTitle + "~" + kRule + "~";

    const long long size = fileSize(path);
    std::string start = size >= 1 ? header + "~~~~" : title + "~" + header;
    bool eraseOld = false;
    if (size > kLargeFileBytes) {
        const int answer = m_clients.boxes().show(
            "The data file for this client is getting too large.  Would you like me to erase the current file "
            "before saving the data from this session?  (Click NO to keep the old data)",
            vbYesNo + vbQuestion + vbDefaultButton2, "Erase old data?");
        if (answer == vbYes) {
            eraseOld = true;
            start = title + "~" + header;
        }
    }
    const std::string block = tildesToLineBreaks(start + results + "~" + kEndRule + "~");

    bool ok = false;
    if (eraseOld) {
        // The new file replaces the old one in one step: a failure keeps the old data.
        IniFile::Error error;
        ok = IniFile::replaceFile(path, block + "\r\n", &error);
        if (!ok)
            m_clients.messages().SysMsg(errorIn("WriteStatsToUserRecord", error.number, error.text), kShow | kLog);
    } else {
        ok = AppendToFile(path, block);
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
