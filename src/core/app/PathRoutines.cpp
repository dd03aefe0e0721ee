/*
 * Path and file helpers that use '/' as the separator. Most work on the text alone; only the
 * existence and emptiness checks touch the disk, through POSIX stat and directory listing.
 */
#include "app/PathRoutines.h"

#include <dirent.h>
#include <sys/stat.h>

#include "base/Text.h"

namespace tutor {

std::string FetchApplicationPath(std::string_view path, std::string_view appDir)
{
    // An empty path falls back to appDir; either one gets a trailing '/' unless it already ends in
    // one.
    std::string result(path.empty() ? appDir : path);
    AppendIfNeeded(result, "/");
    return result;
}

void AppendIfNeeded(std::string& text, std::string_view suffix)
{
    if (!endsWithNoCase(text, suffix, LetterCase::InLocale))
        text.append(suffix);
}

std::string AddBackSlashIfNotPresent(std::string text, std::string_view suffix)
{
    AppendIfNeeded(text, suffix);
    return text;
}

std::string GetPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    // A slash at index 0 gives empty: "/file" yields "" while "/a/b" yields "/a/".
    if (slash == std::string_view::npos || slash == 0)
        return {};
    return std::string(path.substr(0, slash + 1));
}

bool iFileExists(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat st {};
    // stat follows symbolic links, so a link to a file counts as a file.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(std::string& path)
{
    if (path.empty())
        return false;
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DirEmpty(const std::string& path)
{
    const std::string folder = AddBackSlashIfNotPresent(path, "/");
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return true;
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name == ".tutor.lock") // the folder's own lock is no content
            continue;
        struct stat st {};
        // Folders are skipped; any other entry, including one that stat cannot read, makes the
        // folder non-empty.
        if (::stat((folder + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        empty = false;
        break;
    }
    ::closedir(dir);
    return empty;
}

std::int16_t OSVersion()
{
    return 0;
}

} // namespace tutor
