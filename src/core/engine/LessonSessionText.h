#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"

// The lesson session's names for the text helpers, with the letter-case rule the lesson texts
// use: the user's locale, as for every word a person types or reads.
namespace tutor::sessiontext {

// Without the blanks at either end (spaces only, as lesson fields are padded).
inline std::string trim(const std::string& text) { return std::string(trimSpaces(text)); }

inline std::string lowerCase(const std::string& text) { return tutor::lowerCase(text, LetterCase::InLocale); }

// prefix is given in lower case.
inline bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           equalsNoCase(std::string_view(text).substr(0, prefix.size()), prefix, LetterCase::InLocale);
}

} // namespace tutor::sessiontext
