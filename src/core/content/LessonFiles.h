#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "content/Cipher.h"
#include "content/LessonLines.h"

namespace tutor {

class SystemMessages;

// Largest lesson file read as one block (CipheredFileGet, fGetFile).
inline constexpr std::size_t kMaxLessonFileBytes = 65000;
// Lines shorter than this end a lesson read by CipheredFileGet.
inline constexpr std::size_t kMinCipheredLineLength = 5;
// FileGet reads line by line with no limit of its own; past this size a file can't be a
// lesson or a client list, and reading it whole would only exhaust memory.
inline constexpr std::size_t kMaxLineFileBytes = 16u * 1024u * 1024u;

// Reads a text file line by line: a line ends at CR LF, CR or LF; every line counts, empty
// ones too; lines past 1,000 are dropped with a log message each. A missing file is reported
// and leaves lines unchanged.
void FileGet(SystemMessages& messages, const std::string& path, LessonLines& lines);

// Reads a plain or enciphered ("?" + hex) lesson file of at most 65,000 bytes. Lines end at
// CR LF or LF; the first line shorter than 5 bytes ends the lesson. A missing file is reported
// and leaves lines unchanged; an oversized one is reported and gives no lines.
void CipheredFileGet(SystemMessages& messages, const std::string& path, LessonLines& lines,
                     std::string_view key = kDefaultCipherKey);

// The whole file, or empty text when it is 65,001 bytes or more (with a message box) or
// cannot be read (logged).
std::string fGetFile(SystemMessages& messages, const std::string& path);

// The text of a lesson file's content: deciphered when it starts with "?", as it is otherwise.
// Trailing blanks and line breaks after the hex are ignored (an editor may have added them).
// *hexValid is cleared when the hex part holds something other than hex digits.
std::string lessonText(std::string_view content, std::string_view key, bool* hexValid = nullptr);

// Splits lesson text the way CipheredFileGet does, appending to lines (at most 1,000; the
// number of lines past that is returned in *dropped). Returns the offset in text where
// reading stopped (text.size() when it read to the end).
std::size_t splitCipheredText(std::string_view text, LessonLines& lines, std::size_t* dropped = nullptr);

} // namespace tutor
