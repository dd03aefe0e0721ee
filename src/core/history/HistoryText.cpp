/*
 * Converts lesson bytes to UTF-8 for the history, writes broken-down times as text and builds CSV
 * cells. toUtf8 first checks the whole string with validUtf8, which walks it one sequence at a
 * time through utf8Length. Only a string that fails is re-encoded byte by byte through
 * appendCodePoint: bytes 0x80..0x9F are read through kCp1252High, and every other byte becomes the
 * code point of the same value.
 */
#include "history/HistoryText.h"

#include <cstdio>

namespace tutor::history {

namespace {

// The length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned min = 0;
    if (c < 0x80)
        return 1;
    // The lead byte gives the length n and the smallest code point that length may carry, so an
    // overlong form such as 0xC0 0x80 decodes to 0, falls below min 0x80 and is rejected.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    // 0x7F >> n keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For 0xC3 0xA9: (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so the length is 2.
    unsigned cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Surrogate halves and values past the Unicode range are refused even when well formed.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8Length(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

void appendCodePoint(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 at 0x80..0x9F; the five unassigned bytes keep their C1 code points.
constexpr unsigned kCp1252High[32] = {
    0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
    0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178,
};

} // namespace

std::string toUtf8(std::string_view bytes)
{
    // A single invalid sequence sends the whole string down the Windows-1252 path, so any valid
    // multi-byte sequences in it are also converted byte by byte.
    if (validUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        appendCodePoint(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
    }
    return out;
}

std::string timeText(const std::tm& t)
{
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::string csvCell(std::string_view text)
{
    std::string cell;
    // The check looks only at the first character: "=SUM(A1)" becomes "'=SUM(A1)", while "a=b" is
    // left as it is.
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t'
                          || text[0] == '\r'))
        cell = "'";
    cell += text;
    // The apostrophe is added before the quoting test, so "-3,5" comes out as "'-3,5" wrapped in
    // quotes, and say "hi" becomes "say ""hi""" in quotes.
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace tutor::history
