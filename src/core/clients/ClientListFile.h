#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "clients/ClientEntry.h"

namespace tutor {

// The client list file, one client a line: "Name","12". Every line is read back with the
// comma-delimited field parser, so a name may hold commas (the quotes protect them) but must
// hold no double quote and no line break.
namespace ClientListFile {

constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

// A name as it may stand in the list: a double quote becomes an apostrophe, every control
// character (line breaks, tabs, ...) and the "~" that our texts read as a line break become a
// blank; blanks at either end are trimmed. Other bytes (accents, UTF-8) are kept.
std::string SanitizeClientName(std::string_view name);

// The file's text for these entries, in list order, lines ending in CR LF.
std::string Format(const std::vector<ClientEntry>& entries);
// Every line of the file with a name, in file order; no limit on how many.
std::vector<ClientEntry> Parse(std::string_view content);

// Reads the file; a missing file gives an empty list and true. False (with errorText) when
// the file exists but cannot be read; *errorNumber then says why (see regularFileProblem).
bool Read(const std::string& path, std::vector<ClientEntry>& entries, std::string& errorText,
          int* errorNumber = nullptr);
// Replaces the file atomically, owner-only. False (with errorText and *errorNumber), old file
// whole, on failure.
bool Write(const std::string& path, const std::vector<ClientEntry>& entries, std::string& errorText,
           int* errorNumber = nullptr);

} // namespace ClientListFile

} // namespace tutor
