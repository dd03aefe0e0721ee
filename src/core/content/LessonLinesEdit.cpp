/*
 * Reorders and capitalises the lines of a LessonLines in place. The shuffle draws from a
 * RandomNumbers and leaves slot 0 where it is. The capitaliser checks each line for well-formed
 * UTF-8 and picks one of two byte-level upper-casing rules to match, so lines in either encoding
 * can share one lesson.
 */
#include "content/LessonLinesEdit.h"

#include <string>
#include <vector>

#include "base/RandomNumbers.h"
#include "base/Text.h"

namespace tutor {

namespace {

// Checks byte structure only. A lead byte C2–DF, E0–EF or F0–F4 must be followed by that many
// 10xxxxxx bytes. C0, C1, F5–FF or a continuation byte in lead position make the line fail, and so
// does a sequence cut off by the end of the string.
bool isValidUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        if (extra > 0 && i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

void upperUtf8(std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = upperCase(s[i], LetterCase::Ascii);
        // U+00E0..U+00FE except U+00F7 (division sign) are C3 A0..C3 BE.
        if (static_cast<unsigned char>(s[i]) == 0xC3 && i + 1 < s.size()) {
            // Example: "é" is C3 A9 and becomes C3 89, "É".
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                s[i + 1] = static_cast<char>(next - 0x20);
            // Skips the second byte of the pair, so it is never passed to upperCase on its own.
            ++i;
        }
    }
}

void upperWindows1252(std::string& s)
{
    for (char& ch : s) {
        ch = upperCase(ch, LetterCase::Ascii);
        const auto c = static_cast<unsigned char>(ch);
        // Windows-1252 places most small letters 0x20 above their capitals (0xE9 to 0xC9), with
        // 0xF7 being the division sign. Three letters sit 0x10 apart (0x9A to 0x8A), and 0xFF
        // pairs with 0x9F.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            ch = static_cast<char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
}

} // namespace

void RandomizeArrayOfStrings(LessonLines& lines, RandomNumbers& random)
{
    // count is capped at Lines.size() - 1, so a Count larger than the stored lines cannot index
    // past the end.
    const int count = lines.Count < static_cast<int>(lines.Lines.size()) ? lines.Count
                                                                          : static_cast<int>(lines.Lines.size()) - 1;
    if (count <= 0)
        return;
    // Free slots are tracked by position, not by a marker text, so a line that happens to
    // read like the marker can't be overwritten.
    std::vector<int> freeSlots(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        freeSlots[static_cast<std::size_t>(i)] = i + 1;
    std::vector<std::string> shuffled(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const int remaining = count - i + 1;
        const int k = random.fRandom(1, static_cast<std::int16_t>(remaining));
        const auto at = freeSlots.begin() + (k - 1);
        shuffled[static_cast<std::size_t>(*at)] = std::move(lines.Lines[static_cast<std::size_t>(i)]);
        freeSlots.erase(at);
    }
    for (int i = 1; i <= count; ++i)
        lines.Lines[static_cast<std::size_t>(i)] = std::move(shuffled[static_cast<std::size_t>(i)]);
}

void UpperCaseLines(LessonLines& lines)
{
    // A negative Count is treated as 0. Slot 0 is upper-cased too, and each line picks its
    // encoding on its own.
    const std::size_t last = static_cast<std::size_t>(lines.Count < 0 ? 0 : lines.Count);
    for (std::size_t i = 0; i <= last && i < lines.Lines.size(); ++i) {
        std::string& line = lines.Lines[i];
        if (isValidUtf8(line))
            upperUtf8(line);
        else
            upperWindows1252(line);
    }
}

} // namespace tutor
