#include "app/IniFile.h"

#include "app/RegularFile.h"
#include "app/SafeWrite.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tutor {

namespace {

using Lines = std::vector<std::string>;

void fail(IniFile::Error* error, int number, std::string text)
{
    if (error) {
        error->number = number;
        error->text = std::move(text);
    }
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && !(x < 128 && y < 128 && std::tolower(x) == std::tolower(y)))
            return false;
    }
    return true;
}

// The name of a "[section]" line, or nothing for other lines.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const auto close = line.find(']');
    if (close != std::string_view::npos)
        line = line.substr(0, close);
    return trim(line);
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string_view> keyOf(std::string_view line)
{
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    const auto key = trim(line.substr(0, eq));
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
    Lines lines;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = content.size();
        lines.emplace_back(content.substr(start, end - start));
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
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

enum class Load { Ok, Missing, Failed };

Load loadFile(const std::string& path, std::string& content, IniFile::Error* error)
{
    int err = 0;
    if (readRegularFile(path, IniFile::kMaxFileBytes, content, &err))
        return Load::Ok;
    if (err == ENOENT || err == ENOTDIR)
        return Load::Missing;
    fail(error, err, "Cannot read settings file " + path + ": " + regularFileProblem(err));
    return Load::Failed;
}

std::string folderOf(const std::string& path)
{
    return SafeWrite::folderOf(path);
}

bool ensureFolder(const std::string& folder, IniFile::Error* error)
{
    SafeWrite::Error e;
    if (SafeWrite::ensureFolder(folder, &e))
        return true;
    fail(error, e.number, e.text);
    return false;
}

bool replaceAtomically(const std::string& path, const std::string& content, IniFile::Error* error)
{
    SafeWrite::Error e;
    if (SafeWrite::replaceFile(path, content, &e))
        return true;
    fail(error, e.number, e.text);
    return false;
}

std::size_t findSection(const Lines& lines, std::string_view section)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (name && iequals(*name, section))
            return i;
    }
    return lines.size();
}

std::size_t sectionEnd(const Lines& lines, std::size_t header)
{
    std::size_t i = header + 1;
    while (i < lines.size() && !sectionOf(lines[i]))
        ++i;
    return i;
}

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
    if (loadFile(path, content, error) != Load::Ok)
        return cut(std::string(def), key ? kValueBuffer : kKeyListBuffer);
    const Lines lines = splitLines(content);
    section = trim(section);
    if (key)
        key = trim(*key);
    const std::size_t header = findSection(lines, section);
    if (header == lines.size())
        return cut(std::string(def), key ? kValueBuffer : kKeyListBuffer);
    const std::size_t end = sectionEnd(lines, header);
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
        if (k && iequals(*k, *key)) {
            const std::string_view line = lines[i];
            return cut(std::string(unquoted(trim(line.substr(line.find('=') + 1)))), kValueBuffer);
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
    if (key && (hasLineBreak(*key) || key->find('=') != std::string_view::npos || trim(*key).empty()
                || trim(*key).front() == ';' || trim(*key).front() == '[')) {
        fail(error, EINVAL, "Invalid key name");
        return false;
    }
    std::string safeValue;
    if (value) {
        safeValue = std::string(value->substr(0, value->find_first_of("\r\n")));
    }
    const std::string sectionName(trim(section));

    if (!ensureFolder(folderOf(path), error))
        return false;
    SafeWrite::FolderLock lock(folderOf(path));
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
    if (!key) {
        if (!found)
            return true;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header),
                    lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(lines, header)));
    } else {
        const std::string keyName(trim(*key));
        std::size_t at = lines.size();
        std::size_t end = found ? sectionEnd(lines, header) : lines.size();
        if (found) {
            for (std::size_t i = header + 1; i < end; ++i) {
                const auto k = keyOf(lines[i]);
                if (k && iequals(*k, keyName)) {
                    at = i;
                    break;
                }
            }
        }
        if (!value) {
            if (at == lines.size())
                return true;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (at < lines.size()) {
            lines[at] = std::string(*keyOf(lines[at])) + "=" + safeValue;
        } else if (found) {
            // After the section's last non-blank line, so blank separators stay between sections.
            std::size_t insert = end;
            while (insert > header + 1 && trim(lines[insert - 1]).empty())
                --insert;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), keyName + "=" + safeValue);
        } else {
            lines.push_back("[" + sectionName + "]");
            lines.push_back(keyName + "=" + safeValue);
        }
    }

    std::string out;
    out.reserve(content.size() + 64);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return replaceAtomically(path, out, error);
}

bool IniFile::replaceFile(const std::string& path, const std::string& content, Error* error)
{
    if (!ensureFolder(folderOf(path), error))
        return false;
    return replaceAtomically(path, content, error);
}

int IniFile::removeLeftoverTempFiles(const std::string& folder, int minAgeSeconds)
{
    return SafeWrite::removeLeftovers(folder, minAgeSeconds);
}

} // namespace tutor
