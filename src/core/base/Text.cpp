/*
 * Small text helpers: trimming that returns views into the caller's text, letter case in ASCII or
 * the locale, '~' line breaks, and UTF-8-aware counting and shortening built on nextCharacter.
 */
#include "base/Text.h"

#include <cctype>

namespace tutor {

std::string_view trimAny(std::string_view text, std::string_view chars)
{
    const auto first = text.find_first_not_of(chars);
    // Text made only of chars, or empty text, gives an empty view; any other result points into
    // text and is valid only as long as text is.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::string_view trimSpaces(std::string_view text)
{
    return trimAny(text, " ");
}

std::string_view trimSpacesAndTabs(std::string_view text)
{
    return trimAny(text, " \t");
}

bool isBlank(std::string_view text)
{
    return trimSpacesAndTabs(text).empty();
}

char lowerCase(char c, LetterCase letters)
{
    if (letters == LetterCase::InLocale)
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperCase(char c, LetterCase letters)
{
    if (letters == LetterCase::InLocale)
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowerCase(std::string_view text, LetterCase letters)
{
    std::string out(text);
    for (char& c : out)
        c = lowerCase(c, letters);
    return out;
}

std::string upperCase(std::string_view text, LetterCase letters)
{
    std::string out(text);
    for (char& c : out)
        c = upperCase(c, letters);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b, LetterCase letters)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerCase(a[i], letters) != lowerCase(b[i], letters))
            return false;
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix, LetterCase letters)
{
    return suffix.size() <= text.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix, letters);
}

std::size_t findNoCase(std::string_view haystack, std::string_view needle, LetterCase letters, std::size_t from)
{
    if (from > haystack.size())
        return std::string_view::npos;
    // An empty needle matches at from, and a needle longer than the rest of haystack gives npos;
    // each position compares the whole needle.
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i)
        if (equalsNoCase(haystack.substr(i, needle.size()), needle, letters))
            return i;
    return std::string_view::npos;
}

std::string expandLineBreaks(std::string_view text)
{
    std::string out;
    // Reserves an eighth extra room for the two-byte "\r\n" that replaces each '~'.
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '~')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::string lowerAscii(std::string_view text)
{
    return lowerCase(text, LetterCase::Ascii);
}

std::string upperAscii(std::string_view text)
{
    return upperCase(text, LetterCase::Ascii);
}

namespace {

bool continuesCharacter(unsigned char c, unsigned char lead)
{
    // A continuation byte counts with its lead only after a UTF-8 lead byte.
    return (c & 0xC0) == 0x80 && lead >= 0xC2 && lead <= 0xF4;
}

// Where the character after the one at i starts.
std::size_t nextCharacter(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length comes from the lead byte, and the loop stops at the first byte that does not
    // continue it, so a cut-short sequence counts as one shorter character. The result is always
    // past i; for the bytes C3 A9 the length is 2 and j ends at i + 2.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    std::size_t j = i + 1;
    while (j < text.size() && j < i + length && continuesCharacter(static_cast<unsigned char>(text[j]), lead))
        ++j;
    return j;
}

} // namespace

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    // Counts characters, not bytes: "aé" is 3 bytes but 2 characters.
    for (std::size_t i = 0; i < text.size(); i = nextCharacter(text, i))
        ++count;
    return count;
}

std::string shortenedText(std::string_view text, std::size_t maxCharacters)
{
    std::size_t i = 0;
    for (std::size_t count = 0; i < text.size() && count < maxCharacters; ++count)
        i = nextCharacter(text, i);
    // Text of at most maxCharacters characters comes back unchanged. Longer text is cut after
    // maxCharacters characters and gets "...", which the limit does not count, so "abcdef" with 3
    // gives "abc...".
    if (i >= text.size())
        return std::string(text);
    return std::string(text.substr(0, i)) + "...";
}

} // namespace tutor
