/*
 * Loads lesson and list files, either as lines in a LessonLines or as one string. FileGet splits
 * any text file at every kind of line break, CipheredFileGet reads a lesson that may be "?" plus
 * hex, deciphers it and cuts it at the first short line, and fGetFile returns the bytes as they
 * are. All three read through readFile, which opens the file with openRegularFile and checks its
 * size with fstat before reading. It reads at most one byte past the limit and turns errno into
 * the program's numbered error texts through fileErrorFrom. Stored lines go into slots 1 upward
 * through storeLine, and slot 0 stays empty.
 */
#include "content/LessonFiles.h"

#include "app/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"

namespace tutor {

namespace {

// The error numbers and texts the program's reports use for file failures.
struct FileError {
    int number = 0;
    std::string text;
};

// Maps an errno value to a report number and a text. Several causes share one number: EISDIR,
// ENODEV and every errno not listed all give 75, and only the text tells them apart.
FileError fileErrorFrom(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return {53, "File not found"};
    case EACCES:
    case EPERM:
        return {70, "Permission denied"};
    case EIO:
        return {57, "Device I/O error"};
    case ENOMEM:
        return {7, "Out of memory"};
    case EISDIR:
        return {75, "It is a folder, not a file"};
    case ENODEV:
        return {75, "It is not a regular file (a pipe or device)"};
    default:
        return {75, "Path/File access error"};
    }
}

// A lesson path names a file; a folder of that name does not count.
bool fileExists(const std::string& path)
{
    // Any stat failure counts as missing, a missing parent folder or a denied search permission
    // alike, so callers report it as not found rather than as an access error.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Failed always comes with error filled in. TooBig leaves error untouched, so each caller picks
// its own message for it.
enum class ReadResult { Ok, TooBig, Failed };

// Reads the whole file unless it is larger than maxBytes; size receives its length.
ReadResult readFile(const std::string& path, std::size_t maxBytes, std::string& out, std::size_t& size,
                    FileError& error)
{
    // Resetting first means every path that does not return Ok leaves out empty.
    out.clear();
    size = 0;
    int openError = 0;
    const int fd = openRegularFile(path, &openError); // never waits on a pipe or device
    if (fd < 0) {
        error = fileErrorFrom(openError);
        return ReadResult::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = fileErrorFrom(errno);
        ::close(fd);
        return ReadResult::Failed;
    }
    // A folder is refused here with the EISDIR text, checked on the open descriptor rather than on
    // the path.
    if (S_ISDIR(st.st_mode)) {
        error = fileErrorFrom(EISDIR);
        ::close(fd);
        return ReadResult::Failed;
    }
    // On TooBig, size keeps the length fstat gave, which CipheredFileGet prints. Only after a full
    // read does it become the count of bytes read.
    size = static_cast<std::size_t>(st.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return ReadResult::TooBig;
    }
    // Read up to one byte past the limit, so a file that grows meanwhile is still caught.
    out.resize(maxBytes + 1 < size + 1 ? maxBytes + 1 : size + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size())
            break;
        // Reads until the buffer is full or read returns 0 at end of file. A short read just
        // loops, and an interrupted call (EINTR) is retried rather than treated as a failure.
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = fileErrorFrom(errno);
            ::close(fd);
            out.clear();
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Shrinks the buffer to what was actually read, in case the file got shorter after fstat.
    out.resize(got);
    size = got;
    // got can only pass maxBytes when the buffer had maxBytes + 1 bytes and all of them were
    // filled. For example, a 65,000-byte limit and a stat size of 65,000 give a 65,001-byte
    // buffer, and reading 65,001 bytes means the file grew past the limit.
    if (got > maxBytes) {
        out.clear();
        return ReadResult::TooBig;
    }
    return ReadResult::Ok;
}

// Used by FileGet and CipheredFileGet when fileExists fails. It passes kShow as well as kLog,
// while their read failures pass only kLog.
void reportMissing(SystemMessages& messages, const std::string& path)
{
    messages.SysMsg("Error:  Can not find \r\n\" " + path + "\"\n\r ,16, File Not Found", kShow | kLog);
}

void storeLine(LessonLines& lines, std::string_view line)
{
    lines.Lines.emplace_back(line);
    ++lines.Count;
}

} // namespace

// The existence check comes before the read, so a missing file leaves lines untouched, while a
// read failure or an oversized file clears them. A file over kMaxLineFileBytes is logged as error
// 7 with the out-of-memory text.
void FileGet(SystemMessages& messages, const std::string& path, LessonLines& lines)
{
    if (!fileExists(path)) {
        reportMissing(messages, path);
        return;
    }
    std::string content;
    std::size_t size = 0;
    FileError error;
    const ReadResult result = readFile(path, kMaxLineFileBytes, content, size, error);
    if (result == ReadResult::TooBig) {
        error = {7, "Out of memory"};
    }
    if (result != ReadResult::Ok) {
        messages.SysMsg("Error in FileGet() reading: '" + path + "'  error=" + std::to_string(error.number) + ",,"
                            + error.text,
                        kLog);
        lines.clear();
        return;
    }

    lines.clear();
    // Reserves slot 0 plus a guess of one line per 16 bytes, never more than kCapacity lines.
    lines.Lines.reserve(1 + (content.size() / 16 < LessonLines::kCapacity ? content.size() / 16 : LessonLines::kCapacity));
    const std::string_view text(content);
    std::size_t pos = 0;
    int n = 0;
    // Example: "a\r\n\r\nb" gives "a", "" and "b", since CR LF is taken as one break, while "\n\r"
    // counts as two breaks. A break at the very end adds no empty line, because the loop stops
    // once pos reaches the end.
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                pos += 2;
            else
                ++pos;
        }
        // n counts every line found, stored or not. Each line past kCapacity therefore gets its
        // own log message while the rest of the file is still scanned.
        ++n;
        if (n > LessonLines::kCapacity)
            messages.SysMsg("Error:  Lines in file '" + path + "' exceed what FileGet can read", kLog);
        else
            storeLine(lines, line);
    }
}

// hexValid is set to true first, so plain content reports valid. For "?" content only the marker
// is dropped and trailing space, tab, CR and LF are trimmed here; decipherHex gets the rest with
// the given key.
std::string lessonText(std::string_view content, std::string_view key, bool* hexValid)
{
    if (hexValid)
        *hexValid = true;
    if (content.empty() || content.front() != '?')
        return std::string(content);
    std::string_view hex = content.substr(1);
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' ' || hex.back() == '\t'))
        hex.remove_suffix(1);
    return decipherHex(hex, key, hexValid);
}

// Only LF ends a line: a CR just before it is dropped, but a lone CR stays inside the line. The
// length test runs before the capacity test, so a short line, a blank one included, stops the
// split even after 1,000 lines are stored. Example: "Hello\r\nab\nWorld" stores "Hello", stops at
// "ab" and returns 7.
std::size_t splitCipheredText(std::string_view text, LessonLines& lines, std::size_t* dropped)
{
    std::size_t pos = 0;
    std::size_t over = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        if (lf != std::string_view::npos && end > pos && text[end - 1] == '\r')
            --end;
        if (end - pos < kMinCipheredLineLength)
            break;
        // Lines past capacity are still scanned, only counted, so the caller can log each one.
        if (lines.Count < LessonLines::kCapacity)
            storeLine(lines, text.substr(pos, end - pos));
        else
            ++over;
        pos = next;
    }
    if (dropped)
        *dropped = over;
    return pos < text.size() ? pos : text.size();
}

// A missing file returns before lines are cleared. An oversized or unreadable file empties content
// and carries on, so the lesson ends up cleared with no lines.
void CipheredFileGet(SystemMessages& messages, const std::string& path, LessonLines& lines, std::string_view key)
{
    if (!fileExists(path)) {
        reportMissing(messages, path);
        return;
    }
    std::string content;
    std::size_t size = 0;
    FileError error;
    const ReadResult result = readFile(path, kMaxLessonFileBytes, content, size, error);
    if (result == ReadResult::TooBig) {
        // The log keeps the technical line; the therapist reads what happened and what to do.
        messages.SysMsg("Error in 'CipheredFileGet '-'" + path + "' is too big", kLog);
        messages.boxes().show("The lesson file " + path + " is too big to open: a lesson file holds at most "
                                  + std::to_string(kMaxLessonFileBytes) + " bytes, and this one has "
                                  + std::to_string(size) + ".\n\nIt may be damaged, or not be a lesson file. Choose "
                                  "another lesson, or ask whoever made this one for a good copy.",
                              vbExclamation, "Lesson not opened");
        content.clear();
    } else if (result == ReadResult::Failed) {
        messages.SysMsg(errorIn("CipheredFileGet", error.number, path + ": " + error.text), kLog);
        content.clear();
    }

    bool hexValid = true;
    std::string text = lessonText(content, key, &hexValid);
    if (!hexValid)
        messages.SysMsg(errorIn("HexToBinary", 13, "Type mismatch"), kLog);
    if (!content.empty() && content.front() == '?' && !looksLikeLessonText(text)) {
        // A key that does not fit would give an empty lesson and a bare "Congratulations";
        // lessons enciphered with the built-in key still open, and a lesson that no key opens
        // is reported.
        std::string withBuiltIn;
        // When key already is the built-in key, withBuiltIn stays empty and the lesson is reported
        // as unreadable without a second attempt.
        if (key != kDefaultCipherKey)
            withBuiltIn = lessonText(content, kDefaultCipherKey);
        if (!withBuiltIn.empty() && looksLikeLessonText(withBuiltIn)) {
            messages.SysMsg("Error in CipheredFileGet : the Cipher Key of the shared settings does not open '" + path
                                + "'; the built-in key was used",
                            kLog);
            text = std::move(withBuiltIn);
        } else {
            messages.SysMsg("The lesson file '" + path
                                + "' could not be deciphered.  Check the Cipher Key in the [Lessons] section of the "
                                  "shared settings file (carvetta.ini).,48,Lesson cannot be read",
                            kShow | kLog);
            text.clear();
        }
    }

    // Clearing here, after every check, is what gives an empty lesson for oversized, unreadable or
    // undecipherable files. The 24 bytes per line is only a guess for the reservation.
    lines.clear();
    lines.Lines.reserve(1 + text.size() / 24);
    std::size_t dropped = 0;
    splitCipheredText(text, lines, &dropped);
    // One log line per dropped line, as FileGet does.
    for (std::size_t i = 0; i < dropped; ++i)
        messages.SysMsg("Error:  Lines in file '" + path + "' exceed what CipheredFileGet can read", kLog);
}

// Unlike the two loaders there is no fileExists check, so a missing file goes through readFile's
// failure path and is only logged.
std::string fGetFile(SystemMessages& messages, const std::string& path)
{
    std::string content;
    std::size_t size = 0;
    FileError error;
    switch (readFile(path, kMaxLessonFileBytes, content, size, error)) {
    case ReadResult::Ok:
        return content;
    case ReadResult::TooBig:
        messages.boxes().show("Error, file is greater than 65Kbytes", 0, "");
        return {};
    case ReadResult::Failed:
        messages.SysMsg("Error reading file : '" + std::string("' in fGetFile() reading file: ' ") + path
                            + " '. Error=" + std::to_string(error.number) + ",," + error.text,
                        kLog);
        return {};
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

} // namespace tutor
