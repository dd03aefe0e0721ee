/*
 * Finds and reads "key=value" items in semicolon-separated option strings, matching keys without
 * regard to letter case, and parses a leading decimal number from text. FindTagInString reports
 * 1-based positions, which GetTagString turns back into 0-based offsets.
 */
#include "app/OptionString.h"

#include <cctype>

namespace tutor {

namespace {

// 1-based position of the first occurrence of what in text at or after from, ignoring
// letter case; 0 when there is none.
std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from = 1)
{
    // An empty what, a from of 0, or text shorter than what finds nothing.
    if (what.empty() || from == 0)
        return 0;
    for (std::size_t i = from - 1; i + what.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t j = 0; j < what.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(text[i + j]))
                   == std::tolower(static_cast<unsigned char>(what[j]));
        if (same)
            return i + 1;
    }
    return 0;
}

} // namespace

bool FindTagInString(std::string_view text, std::string_view key, std::size_t& start, std::size_t& end)
{
    std::size_t p = findNoCase(text, key);
    if (p == 0)
        return false;
    // A hit at position 1 is used as it is. A later first hit is searched again as ";key", with p
    // set just past the ';'. In "xa=1;a=2" with key "a=", the first hit is 2, ";a=" is at 5, so p
    // becomes 6.
    if (p > 1) {
        // The first hit lies inside another item; the key proper follows a ";".
        const std::string withSeparator = ";" + std::string(key);
        const std::size_t q = findNoCase(text, withSeparator);
        if (q == 0)
            return false;
        p = q + 1;
    }
    // end is the 1-based position of the last character before ';', or the text length when no ';'
    // follows: 8 in that example.
    const std::size_t semicolon = text.find(';', p - 1);
    end = semicolon == std::string_view::npos ? text.size() : semicolon; // 1-based: the char before ';'
    start = p;
    return true;
}

std::string GetTagString(std::string_view text, std::string_view key)
{
    std::string fullKey(key);
    // Appending '=' keeps key "a" from matching an item "ab=...".
    if (fullKey.empty() || fullKey.back() != '=')
        fullKey += '=';
    std::size_t start = 0;
    std::size_t end = 0;
    if (!FindTagInString(text, fullKey, start, end))
        return {};
    // For "a=12;b=3" and key "a", start is 1 and end is 4; eq is 1, v is 3, and the value is "12".
    // "a=;b" gives empty.
    const std::size_t eq = text.find('=', start - 1);
    if (eq == std::string_view::npos || eq + 1 >= end) // 1-based e = eq + 1; nothing after "="
        return {};
    const std::size_t v = eq + 2; // 1-based position after "="
    if (text[v - 1] == ';')
        return {};
    return std::string(text.substr(v - 1, end - v + 1));
}

// Reads optional blanks, a sign, digits and an optional fraction, stopping at the first other
// character. " -2.5kg" gives -2.5, text with no digits gives 0, and an exponent is not read.
double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        value = value * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value += (text[i++] - '0') * scale;
            scale /= 10;
        }
    }
    return negative ? -value : value;
}

} // namespace tutor
