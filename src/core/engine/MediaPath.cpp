/*
 * Resolves a media name from a lesson line to a path inside the media folder. Names that fail
 * mediaNameStaysInFolder give nothing. Backslashes become slashes, and the joined exact path is
 * tried first. Failing that, the folder is walked one name at a time, matching entries in any
 * letter case. mediaExists builds on that result and asks for a regular file.
 */
#include "engine/MediaPath.h"

#include "base/Text.h"
#include "content/MediaNames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tutor {

std::optional<std::string> mediaPath(const std::string& mediaFolder, const std::string& name)
{
    if (!mediaNameStaysInFolder(name))
        return std::nullopt;
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    std::size_t start = 0;

    std::string exact = mediaFolder + relative;
    std::error_code ec;
    // The error_code forms keep file-system failures from throwing; a failed check counts as the
    // file not existing.
    if (std::filesystem::exists(exact, ec))
        return exact;

    // Case-blind look-up, one folder level at a time.
    std::filesystem::path current(mediaFolder.empty() ? "." : mediaFolder);
    start = 0;
    // A trailing slash gives an empty last name, which is skipped, and then start moves past the
    // end and the loop stops. Empty and "." names are always skipped, so "a//./b" walks just a and
    // b.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string step = relative.substr(start, end - start);
        start = end + 1;
        if (step.empty() || step == ".")
            continue;
        bool found = false;
        // The first entry equal in any letter case wins. A folder that cannot be read ends the
        // scan as not found.
        for (std::filesystem::directory_iterator it(current, ec), last; !ec && it != last; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            if (equalsNoCase(entry, step, LetterCase::InLocale)) {
                current /= entry;
                found = true;
                break;
            }
        }
        // A name with no match gives back the exact path, not nothing.
        if (!found)
            return exact;
    }
    // For example, folder "m/" and name "Pics\Cat.PNG", with only m/pics/cat.png on disk, give
    // "m/pics/cat.png".
    return current.string();
}

bool mediaExists(const std::string& mediaFolder, const std::string& name)
{
    const auto path = mediaPath(mediaFolder, name);
    std::error_code ec;
    // Both a rejected name and a path that is not a regular file give false.
    return path && std::filesystem::is_regular_file(*path, ec);
}

} // namespace tutor
