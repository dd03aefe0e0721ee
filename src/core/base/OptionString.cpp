/*
 * Reads and writes "key=value;" option strings. FindTagInString finds an item by key and gives its
 * 1-based start and end, which GetTagString and SetTagString use to read or replace the value.
 * leadingNumber, tagNumber and numberText turn values into numbers and back, reading absent keys
 * as empty or zero.
 */
#include "base/OptionString.h"

#include <charconv>
#include <cmath>

namespace tutor {

bool FindTagInString(std::string_view text, std::string_view key, std::size_t& start, std::size_t& end)
{
    std::size_t p = findNoCase(text, key, LetterCase::Ascii);
    if (p == std::string_view::npos)
        return false;
    // A first match at position 0 is an item at the start of the text; any later first match is
    // searched again as ";key" so the key only counts at an item boundary.
    if (p > 0) {
        // Found inside another item ("ration=" in "expiration=10"): only an item that
        // starts after a ';' counts.
        std::string withSeparator = ";" + std::string(key);
        const std::size_t q = findNoCase(text, withSeparator, LetterCase::Ascii);
        if (q == std::string_view::npos)
            return false;
        p = q + 1;
    }
    const std::size_t semi = text.find(';', p);
    start = p + 1;
    // The 0-based index of the ';' is also the 1-based position of the item's last character: in
    // "top=.5;left=.7" the key "top=" gives start 1 and end 6.
    end = semi == std::string_view::npos ? text.size() : semi; // 1-based last character
    return true;
}

std::string GetTagString(std::string_view text, std::string_view key)
{
    std::string k(key);
    if (k.empty() || k.back() != '=')
        k += '=';
    std::size_t start = 0;
    std::size_t end = 0;
    if (!FindTagInString(text, k, start, end))
        return {};
    // Searching from start - 1, the item's first character counted from 0, finds the item's own
    // '='. With "top=.5;left=.7", eq is 3, e is 4, v is 5, and the value is the 2 characters ".5".
    const std::size_t eq = text.find('=', start - 1); // 0-based
    if (eq == std::string_view::npos)
        return {};
    const std::size_t e = eq + 1; // 1-based
    if (e >= end)
        return {};
    const std::size_t v = e + 1;
    if (text[v - 1] == ';')
        return {};
    return std::string(text.substr(v - 1, end - v + 1));
}

void SetTagString(std::string& text, std::string_view key, std::string_view value)
{
    std::string k(key);
    if (!k.empty() && k.back() == '=')
        k.pop_back();
    std::size_t start = 0;
    std::size_t end = 0;
    if (FindTagInString(text, k + "=", start, end)) {
        // Keeps the text before the item and, since end is the 0-based index of its ';', that ';'
        // and everything after it; the item is rewritten with the caller's spelling of the key.
        text = text.substr(0, start - 1) + k + "=" + std::string(value) + text.substr(end);
        return;
    }
    if (!text.empty() && text.back() != ';')
        text += ';';
    text += k + "=" + std::string(value) + ";";
}

double leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // Only the unsigned digits go to from_chars, which does not accept a leading '+'; the sign is
    // applied at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    std::size_t numberEnd = i;
    // An exponent is taken only when a digit follows it, so "2e" and "2e+" both read 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            numberEnd = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + numberStart, text.data() + numberEnd, value);
    if (result.ec != std::errc())
        return 0.0; // out of range
    return negative ? -value : value;
}

double tagNumber(std::string_view text, std::string_view key)
{
    return leadingNumber(GetTagString(text, key));
}

std::string numberText(double value)
{
    // Whole values below 1e15 in size go through long long, so 3.0 writes "3" and -0.0 writes "0";
    // other values get the shortest to_chars form, such as "0.5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace tutor
