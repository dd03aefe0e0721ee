/*
 * Reads and writes the client list as one line per client of two quoted, comma-separated fields.
 * Format and Parse only turn entries into text and back; Read hands a file's content to Parse, and
 * Write hands Format's text to SafeFile. Names and numbers are cleaned with SanitizeClientName on
 * the way out, so each written line parses back as one entry.
 */
#include "clients/ClientListFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/RegularFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "content/Cdv.h"

namespace tutor::ClientListFile {

std::string SanitizeClientName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Compared as unsigned so that DEL (0x7F) is caught and bytes of 0x80 and above pass
        // through untouched.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"')
            out += '\'';
        else if (u < 0x20 || u == 0x7F || c == '~')
            out += ' ';
        else
            out += c;
    }
    // Trimming comes after the replacements, so a control byte at either end becomes a blank and
    // is then dropped: "\tAnn \"B\"\r" gives "Ann 'B'".
    return std::string(trimSpaces(out));
}

std::string Format(const std::vector<ClientEntry>& entries)
{
    std::string out;
    for (const auto& e : entries) {
        // Written through the same rule as a typed name, so no entry can break its line.
        // A name of nothing but control characters would read back as no entry at all: the
        // client keeps a name made from the number instead, or the line is left out.
        std::string name = SanitizeClientName(e.name);
        const std::string number = SanitizeClientName(e.number);
        if (name.empty() && number.empty())
            continue;
        if (name.empty())
            name = "Client " + number;
        out += '"';
        out += name;
        out += "\",\"";
        out += number;
        out += "\"\r\n";
    }
    return out;
}

std::vector<ClientEntry> Parse(std::string_view content)
{
    std::vector<ClientEntry> entries;
    std::size_t start = 0;
    while (start < content.size()) {
        // Lines end at LF and a CR before it is dropped; a last line without LF is still read.
        auto end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;

        CDVFields fields;
        std::int16_t count = 0;
        iParseCDV(line, count, fields);
        // Blank lines and lines without a first field give no entry.
        if (fields.field(1).empty())
            continue;
        // The name is kept as parsed; only the number is trimmed.
        entries.push_back({fields.field(1), std::string(trimSpaces(fields.field(2)))});
    }
    return entries;
}

bool Read(const std::string& path, std::vector<ClientEntry>& entries, std::string& errorText, int* errorNumber)
{
    entries.clear();
    std::string content;
    int err = 0;
    if (!readRegularFile(path, kMaxFileBytes, content, &err)) {
        // A missing file is the normal first-run case, so it reads as an empty list.
        if (err == ENOENT)
            return true;
        errorText = "Cannot read the client list " + path + ": " + regularFileProblem(err);
        if (errorNumber)
            *errorNumber = err;
        return false;
    }
    entries = Parse(content);
    return true;
}

bool Write(const std::string& path, const std::vector<ClientEntry>& entries, std::string& errorText, int* errorNumber)
{
    SafeFile::Error error;
    if (SafeFile::replaceFileCreatingFolder(path, Format(entries), &error))
        return true;
    errorText = error.text;
    if (errorNumber)
        *errorNumber = error.number;
    return false;
}

} // namespace tutor::ClientListFile
