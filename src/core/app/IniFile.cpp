/*
 * Reads and rewrites settings files of "[section]" and "key=value" lines by loading the whole
 * file, splitting it into lines and scanning them. read and write share the same helpers.
 * splitLines turns bytes into lines, findSection and sectionEnd bound a section as a half-open
 * range of line indices, and keyOf picks out key lines, so both agree on what counts as a section
 * or a key. write loads the file while holding the folder lock, edits the line list in memory and
 * hands the whole new text to SafeFile::replaceFile; read takes no lock.
 */
#include "app/IniFile.h"

#include "app/RegularFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace tutor {

namespace {

using Lines = std::vector<std::string>;

// A null error is allowed; the caller then sees only the failure result.
void fail(IniFile::Error* error, int number, std::string text)
{
    if (error) {
        error->number = number;
        error->text = std::move(text);
    }
}

// The name of a "[section]" line, or nothing for other lines.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    // Leading blanks before "[" are allowed, and a line with no closing "]" still names a section:
    // "[abc" gives "abc".
    line = trimSpacesAndTabs(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const auto close = line.find(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    return trimSpacesAndTabs(line);
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> keyOf(std::string_view line)
{
    // Splitting at the first '=' lets values hold '='; a line whose trimmed start is ';' or '[' is
    // never a key, even if it holds '='.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const auto key = trimSpacesAndTabs(line.substr(0, eq));
    if (key.empty() || key.front() == ';' || key.front() == '[')
        return std::nullopt;
    return key;
}

// Lines end in CR LF, LF or a lone CR (files saved by older editors); a UTF-8 byte-order
// mark that an editor put at the start is not part of the first line.
Lines splitLines(std::string_view content)
{
    // Every mark, not just one: a rewrite drops the first, and a second one behind it must
    // not change how the first line reads.
    while (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    // A final line break adds no empty line: "a\r\nb\rc\n" gives "a", "b", "c", and empty content
    // gives no lines at all.
    Lines lines;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = content.size();
        lines.emplace_back(content.substr(start, end - start));
        // CR LF counts as one break; a CR followed by anything else, or a lone LF, ends the line
        // by itself.
        if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// A value in one pair of matching quotes reads without them, as other readers of these
// files do: clients="/srv/Therapy Clients" names that folder.
std::string_view unquoted(std::string_view value)
{
    // Quotes are removed only when both ends hold the same quote character; 'x" and a lone quote
    // stay as written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Missing covers a file or folder on the path that does not exist: read then gives def, and write
// starts from an empty file.
enum class Load { Ok, Missing, Failed };

Load loadFile(const std::string& path, std::string& content, IniFile::Error* error)
{
    int err = 0;
    // Only ENOENT and ENOTDIR count as absent; every other failure fills error, so an unreadable
    // file is never mistaken for an empty one.
    if (readRegularFile(path, IniFile::kMaxFileBytes, content, &err))
        return Load::Ok;
    if (err == ENOENT || err == ENOTDIR)
        return Load::Missing;
    fail(error, err, "Cannot read settings file " + path + ": " + regularFileProblem(err));
    return Load::Failed;
}

// Index of the first header matching section (ASCII case ignored), or lines.size() when there is
// none; later duplicate headers are never reached.
std::size_t findSection(const Lines& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (name && equalsNoCase(*name, section, LetterCase::Ascii))
            return i;
    }
    return lines.size();
}

// One past the section's last line: the next header's index or lines.size(), so [header + 1, end)
// is the section body, blank lines included.
std::size_t sectionEnd(const Lines& lines, std::size_t header)
{
    std::size_t i = header + 1;
    while (i < lines.size() && !sectionOf(lines[i]))
        ++i;
    return i;
}

// Keeps at most buffer - 1 bytes: a 1500-byte value with kValueBuffer 1024 comes back as its first
// 1023 bytes.
std::string cut(std::string text, std::size_t buffer)
{
    if (text.size() > buffer - 1)
        text.resize(buffer - 1);
    return text;
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::string IniFile::read(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                          std::string_view def, Error* error)
{
    std::string content;
    // A missing or unreadable file gives def, cut to the buffer for this kind of request; only an
    // unreadable file fills error.
    if (loadFile(path, content, error) != Load::Ok)
        return cut(std::string(def), key ? kValueBuffer : kKeyListBuffer);
    const Lines lines = splitLines(content);
    // Names are trimmed here as write trims them, so " Main " finds "[Main]".
    section = trimSpacesAndTabs(section);
    if (key)
        key = trimSpacesAndTabs(*key);
    const std::size_t header = findSection(lines, section);
    if (header == lines.size())
        return cut(std::string(def), key ? kValueBuffer : kKeyListBuffer);
    const std::size_t end = sectionEnd(lines, header);
    // Key list mode: each key name followed by NUL, in file order. Duplicates appear as often as
    // they occur, and a section with no keys gives an empty string, not def.
    if (!key) {
        std::string list;
        for (std::size_t i = header + 1; i < end; ++i) {
            if (const auto k = keyOf(lines[i])) {
                list.append(*k);
                list.push_back('\0');
            }
        }
        return cut(std::move(list), kKeyListBuffer);
    }
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && equalsNoCase(*k, *key, LetterCase::Ascii)) {
            const std::string_view line = lines[i];
            // The matched line holds '=', so the value is the text after the first '=', trimmed
            // and then unquoted: "name = 'a b' " gives a b.
            return cut(std::string(unquoted(trimSpacesAndTabs(line.substr(line.find('=') + 1)))), kValueBuffer);
        }
    }
    return cut(std::string(def), kValueBuffer);
}

bool IniFile::write(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                    std::optional<std::string_view> value, Error* error)
{
    // A name holding a line break or a bracket would break the file for every later reader.
    if (hasLineBreak(section) || section.find(']') != std::string_view::npos) {
        fail(error, EINVAL, "Invalid section name");
        return false;
    }
    // These are the same tests keyOf applies, so a key written here is found again by read and by
    // later writes.
    if (key && (hasLineBreak(*key) || key->find('=') != std::string_view::npos || trimSpacesAndTabs(*key).empty()
                || trimSpacesAndTabs(*key).front() == ';' || trimSpacesAndTabs(*key).front() == '[')) {
        fail(error, EINVAL, "Invalid key name");
        return false;
    }
    std::string safeValue;
    if (value) {
        // A value is cut at its first line break rather than refused: "a\nb" is stored as "a".
        safeValue = std::string(value->substr(0, value->find_first_of("\r\n")));
    }
    const std::string sectionName(trimSpacesAndTabs(section));

    // The folder must exist before the lock, because the lock lives inside it.
    const std::string folder = SafeFile::folderOf(path);
    if (!SafeFile::ensureFolder(folder, error))
        return false;
    // The lock object stays alive until write returns, so the read, the edit and the replacement
    // all happen while it is held.
    SafeFile::FolderLock lock(folder);
    if (!lock.held()) {
        fail(error, lock.error(), "Cannot lock " + path + ": " + std::strerror(lock.error()));
        return false;
    }
    std::string content;
    const Load loaded = loadFile(path, content, error);
    if (loaded == Load::Failed)
        return false; // never replace a file we could not read
    Lines lines = splitLines(content);

    const std::size_t header = findSection(lines, sectionName);
    const bool found = header < lines.size();
    // Removing a section drops its header and body up to the next header, trailing blank lines
    // included. Removing a section that is absent succeeds without touching the file.
    if (!key) {
        if (!found)
            return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(lines, header)));
    } else {
        const std::string keyName(trimSpacesAndTabs(*key));
        std::size_t at = lines.size();
        std::size_t end = found ? sectionEnd(lines, header) : lines.size();
        if (found) {
            for (std::size_t i = header + 1; i < end; ++i) {
                const auto k = keyOf(lines[i]);
                if (k && equalsNoCase(*k, keyName, LetterCase::Ascii)) {
                    at = i;
                    break;
                }
            }
        }
        // Removing a key that is absent succeeds without rewriting the file; only the first
        // matching line goes, and later duplicates stay.
        if (!value) {
            if (at == lines.size())
                return true;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (at < lines.size()) {
            // Keeps the key's existing spelling but rebuilds the line as key=value, dropping any
            // spacing around '=' and any quotes.
            lines[at] = std::string(*keyOf(lines[at])) + "=" + safeValue;
        } else if (found) {
            // After the section's last non-blank line, so blank separators stay between sections.
            std::size_t insert = end;
            // With "[A]", "x=1", "", "[B]", end is 3; insert steps back to 2, so y=2 lands before
            // the blank line.
            while (insert > header + 1 && trimSpacesAndTabs(lines[insert - 1]).empty())
                --insert;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), keyName + "=" + safeValue);
        } else {
            // A new section goes at the end of the file, with no blank line before it.
            lines.push_back("[" + sectionName + "]");
            lines.push_back(keyName + "=" + safeValue);
        }
    }

    // Every line, old ones included, is written ending in CR LF, and a byte-order mark dropped by
    // splitLines is not written back.
    std::string out;
    out.reserve(content.size() + 64);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return SafeFile::replaceFile(path, out, error);
}

} // namespace tutor
