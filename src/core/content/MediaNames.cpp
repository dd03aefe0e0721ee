/*
 * Finds the media file a lesson field names, and checks that such a name cannot point outside the
 * lesson folder.
 */
#include "content/MediaNames.h"

#include "base/Text.h"

namespace tutor {

std::optional<std::string> mediaNameIn(std::string_view field)
{
    const std::string_view f = trimSpacesAndTabs(field);
    const char kind = f.empty() ? '\0' : lowerCase(f[0], LetterCase::Ascii);
    // The cue is tested before the extensions, so "p: x.txt" yields "x.txt". A bare "p:" yields an
    // empty name, not nullopt.
    if (f.size() >= 2 && f[1] == ':' && (kind == 'p' || kind == 'f'))
        return std::string(trimSpacesAndTabs(f.substr(2)));
    if (endsWithNoCase(f, ".bmp", LetterCase::Ascii) || endsWithNoCase(f, ".wav", LetterCase::Ascii)
        || endsWithNoCase(f, ".txt", LetterCase::Ascii))
        return std::string(f);
    return std::nullopt;
}

bool mediaNameStaysInFolder(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    if (name.front() == '/' || name.front() == '\\')
        return false;
    // A drive letter and colon, as names written on other systems may carry.
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t start = 0;
    // Splits on both / and \. The <= bound also checks the empty piece after a trailing separator.
    // Only a piece exactly ".." is refused, so "a..b" and "..." pass.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace tutor
