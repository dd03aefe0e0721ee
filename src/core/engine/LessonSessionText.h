#pragma once

#include <algorithm>
#include <cctype>
#include <string>

// The lesson session's text helpers, shared by its pieces (one copy for the engine).
namespace tutor::sessiontext {

// Without the blanks at either end (spaces only, as lesson fields are padded).
inline std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

inline std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// prefix is given in lower case.
inline bool startsWithNoCase(const std::string& text, const char* prefix)
{
    const std::string p(prefix);
    return text.size() >= p.size() && lowerCase(text.substr(0, p.size())) == p;
}

} // namespace tutor::sessiontext
