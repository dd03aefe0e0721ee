#include "content/MediaNames.h"

namespace tutor {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithNoCase(std::string_view s, std::string_view suffix)
{
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (lower(s[s.size() - suffix.size() + i]) != suffix[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> mediaNameIn(std::string_view field)
{
    const std::string_view f = trimmed(field);
    if (f.size() >= 2 && f[1] == ':' && (lower(f[0]) == 'p' || lower(f[0]) == 'f'))
        return std::string(trimmed(f.substr(2)));
    if (endsWithNoCase(f, ".bmp") || endsWithNoCase(f, ".wav") || endsWithNoCase(f, ".txt"))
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
