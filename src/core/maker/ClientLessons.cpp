/*
 * Keeps each client's made lessons as folders under one parent folder for that client. It names
 * folders from titles, and creates, lists, filters and deletes them; it also collects single words
 * from the bundled lessons to use as distractors. Every function here that takes a path first
 * builds the parent with clientLessonsFolder and stops when that is empty, so a client number that
 * fails validation never reaches the file system. Listing reads each folder through
 * readMadeLesson, and deletion compares the folder's real path with the real parent before it
 * removes anything.
 */
#include "maker/ClientLessons.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <sys/stat.h>

#include "app/RegularFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "catalogue/LessonCatalogue.h"
#include "clients/ClientNumbers.h"
#include "content/Cdv.h"
#include "content/LessonFiles.h"

namespace tutor {

namespace {

namespace fs = std::filesystem;

// This counts bytes of the built name, which holds only ASCII letters, digits and '-'.
constexpr std::size_t kMaxFolderName = 40;

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// A single word of letters (a hyphen or apostrophe inside it is fine).
bool singleWord(std::string_view w)
{
    if (w.empty())
        return false;
    // Digits, blanks, commas, quotes and underscores rule a word out; every other byte passes,
    // non-ASCII letters included.
    for (const char c : w)
        if (c == ' ' || c == '\t' || c == ',' || c == '"' || c == '_' || (c >= '0' && c <= '9'))
            return false;
    return true;
}

} // namespace

std::string clientLessonsFolder(const std::string& clientsFolder, std::string_view clientNumber)
{
    if (clientsFolder.empty() || !ClientNumbers::IsValidClientNumber(clientNumber))
        return {};
    return withSlash(clientsFolder) + "lessons/" + std::string(clientNumber) + "/";
}

std::string folderNameForTitle(std::string_view title)
{
    std::string name;
    bool dash = false;
    for (const char c : title) {
        const char l = lowerCase(c, LetterCase::Ascii);
        if ((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9')) {
            // A dash goes in only between kept characters, so leading and trailing runs leave
            // none: "  My Cat's Day!" gives "my-cat-s-day".
            if (dash && !name.empty())
                name += '-';
            dash = false;
            name += l;
            // The length is checked after each kept character, so the name stops at exactly 40.
            if (name.size() >= kMaxFolderName)
                break;
        } else {
            dash = true;
        }
    }
    return name.empty() ? std::string("lesson") : name;
}

std::optional<std::string> createLessonFolder(const std::string& clientsFolder, std::string_view clientNumber,
                                              std::string_view title, MakerError* error)
{
    auto fail = [&](const std::string& text) -> std::optional<std::string> {
        if (error)
            error->text = text;
        return std::nullopt;
    };
    const std::string parent = clientLessonsFolder(clientsFolder, clientNumber);
    if (parent.empty())
        return fail("The client number \"" + std::string(clientNumber) + "\" cannot name a folder.");
    SafeFile::Error fileError;
    if (!SafeFile::ensureFolder(parent, &fileError))
        return fail("The folder " + parent + " cannot be made: " + fileError.text);
    const std::string base = folderNameForTitle(title);
    // The first try is the bare name, then "<name>-2" and so on up to "<name>-999"; mkdir reports
    // a taken name as EEXIST. The umask narrows mkdir's mode, so chmod sets owner-only access
    // exactly.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = parent + (n == 1 ? base : base + "-" + std::to_string(n));
        // mkdir, not a check then a make: two copies of the program never share a folder.
        if (::mkdir(path.c_str(), 0700) == 0) {
            ::chmod(path.c_str(), 0700);
            return path + "/";
        }
        // Any error other than a taken name ends the search at once.
        if (errno != EEXIST)
            return fail("The folder " + path + " cannot be made: " + std::strerror(errno));
    }
    return fail("The client has too many lessons called \"" + std::string(title) + "\".");
}

std::vector<MadeLessonEntry> listClientLessons(const std::string& clientsFolder, std::string_view clientNumber)
{
    std::vector<MadeLessonEntry> entries;
    const std::string parent = clientLessonsFolder(clientsFolder, clientNumber);
    if (parent.empty())
        return entries;
    std::error_code ec;
    // Errors go into ec instead of being thrown, so a folder that cannot be read or has vanished
    // gives an empty or partial list.
    for (fs::directory_iterator it(parent, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        // Hidden folders are imports in progress (or left by a crash), not lessons.
        if (!it->is_directory(typeEc) || it->is_symlink(typeEc) || it->path().filename().string().starts_with("."))
            continue;
        const std::string folder = withSlash(it->path().string());
        MakerError error;
        // The note alone says title and kind; the lesson file must be there to be played.
        const auto made = readMadeLesson(folder, kDefaultCipherKey, &error);
        if (!made)
            continue;
        entries.push_back({made->title, made->kind, folder});
    }
    // Titles that are equal ignoring case are ordered by folder, so the order stays the same from
    // one listing to the next.
    std::sort(entries.begin(), entries.end(), [](const MadeLessonEntry& a, const MadeLessonEntry& b) {
        const std::string la = lowerCase(a.title, LetterCase::InLocale);
        const std::string lb = lowerCase(b.title, LetterCase::InLocale);
        return la != lb ? la < lb : a.folder < b.folder;
    });
    return entries;
}

std::vector<MadeLessonEntry> lessonsPlayedIn(const std::vector<MadeLessonEntry>& lessons, int module)
{
    std::vector<MadeLessonEntry> played;
    for (const MadeLessonEntry& entry : lessons)
        if (lessonShape(entry.kind).module == module)
            played.push_back(entry);
    return played;
}

LessonInfo madeLessonInfo(const MadeLessonEntry& entry)
{
    // Starts from the kind's prompt, module name and file stem, then points the row at this
    // lesson's own folder.
    LessonInfo info = lessonShape(entry.kind).info;
    info.Title = entry.title;
    info.DataDir = withSlash(entry.folder);
    return info;
}

bool deleteClientLesson(const std::string& clientsFolder, std::string_view clientNumber, const std::string& folder,
                        MakerError* error)
{
    auto fail = [&](const std::string& text) {
        if (error)
            error->text = text;
        return false;
    };
    const std::string parent = clientLessonsFolder(clientsFolder, clientNumber);
    if (parent.empty())
        return fail("The client number \"" + std::string(clientNumber) + "\" cannot name a folder.");
    std::error_code ec;
    std::string trimmed = folder;
    // Trailing slashes are dropped so that is_symlink looks at a link itself and not at what it
    // points to; a lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const fs::path target(trimmed);
    if (fs::is_symlink(target, ec))
        return fail(folder + " is a link, not one of the client's lessons.");
    const fs::path real = fs::canonical(target, ec);
    std::error_code parentEc;
    // The parent ends in '/', which is cut off so that canonical gives a path that can be compared
    // with parent_path().
    const fs::path realParent = fs::canonical(fs::path(parent.substr(0, parent.size() - 1)), parentEc);
    // Only a real directory whose canonical parent is the client's canonical lessons folder
    // passes. A path that leads through a link to somewhere else, or a folder nested deeper, fails
    // here.
    if (ec || parentEc || real.parent_path() != realParent || !fs::is_directory(real, ec))
        return fail(folder + " is not one of the client's lessons.");
    fs::remove_all(real, ec);
    if (ec)
        return fail("The lesson " + folder + " could not be removed: " + ec.message());
    return true;
}

std::vector<std::string> libraryWords(SystemMessages& messages, const std::string& libraryFolder, std::string_view key)
{
    const LessonCatalogue catalogue(messages);
    std::set<std::string> stems;
    // Only the catalogue rows of modules 1 and 2 are read, and each file is read once even when
    // several rows share a stem.
    for (const int module : {1, 2})
        for (const int row : LessonCatalogue::rowsForModule(module))
            stems.insert(catalogue.lesson(row).FileStem);
    std::set<std::string> seen;
    std::vector<std::string> words;
    for (const std::string& stem : stems) {
        std::string content;
        if (!readRegularFile(withSlash(libraryFolder) + stem + ".txt", kMaxLessonFileBytes, content))
            continue;
        LessonLines lines;
        splitCipheredText(lessonText(content, key), lines);
        for (int n = 1; n <= lines.Count; ++n) {
            CDVFields f;
            std::int16_t count = 0;
            iParseCDV(lines.line(n), count, f);
            // Fields 2 to 5 hold the answer and up to three wrong choices, in the layout
            // lineValues writes.
            for (int i = 2; i <= 5; ++i) {
                // Each word is kept in the spelling first met; a later word that matches it
                // ignoring case is dropped through the seen set.
                const std::string w(trimSpacesAndTabs(f.field(i)));
                // Letters alone are too short to confuse anyone with a word.
                if (w.size() >= 2 && singleWord(w) && seen.insert(lowerCase(w, LetterCase::InLocale)).second)
                    words.push_back(w);
            }
        }
    }
    return words;
}

} // namespace tutor
