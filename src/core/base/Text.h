#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tutor {

// The string helpers of the whole program. Texts are bytes (lesson files, settings and lists
// are stored in single-byte code pages or UTF-8), so every helper works byte by byte.

// Without leading and trailing spaces (' ' only; tabs stay).
std::string_view trimSpaces(std::string_view text);
// Without leading and trailing spaces and tabs.
std::string_view trimSpacesAndTabs(std::string_view text);
// Without leading and trailing bytes that are any of chars.
std::string_view trimAny(std::string_view text, std::string_view chars);
// Empty, or nothing but spaces and tabs.
bool isBlank(std::string_view text);

// Which letters have another case. Every caller names one, because they differ:
enum class LetterCase {
    // Only A-Z and a-z; every other byte stays as it is. For names and keys in files, option
    // strings and file endings, which must read the same on every machine.
    Ascii,
    // The C library's toupper/tolower in the current locale, which the windowed program sets
    // from the user's environment: in a single-byte locale (Latin-1 and the like) accented
    // letters change too; in a UTF-8 or the "C" locale it is the same as Ascii. For words the
    // learner and the therapist type and read (answers, client names, captions).
    InLocale,
};

char lowerCase(char c, LetterCase letters);
char upperCase(char c, LetterCase letters);
std::string lowerCase(std::string_view text, LetterCase letters);
std::string upperCase(std::string_view text, LetterCase letters);
bool equalsNoCase(std::string_view a, std::string_view b, LetterCase letters);
bool endsWithNoCase(std::string_view text, std::string_view suffix, LetterCase letters);
// Position of needle in haystack at or after from, letter case ignored; npos when absent.
// An empty needle is found at from (when from is inside the text or at its end).
std::size_t findNoCase(std::string_view haystack, std::string_view needle, LetterCase letters,
                       std::size_t from = 0);

// Every '~' replaced by a line break ("\r\n"); "~~" gives an empty line. Lesson texts,
// messages and the progress record write their line breaks so.
std::string expandLineBreaks(std::string_view text);

// How many characters a person sees in text: UTF-8 sequences count once, any other byte (an
// older single-byte name) once. For limits on names people type.
std::size_t characterCount(std::string_view text);
// The first maxCharacters characters of text (never a part of a UTF-8 sequence), with "..."
// in place of the rest when there was more.
std::string shortenedText(std::string_view text, std::size_t maxCharacters);

// The option readers' shorthands.
std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

} // namespace tutor
