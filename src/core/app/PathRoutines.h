#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

// Small path and file helpers shared by the whole program. The separator is '/': callers
// that add a trailing separator pass "/". None of them throws.

// path with a '/' appended when missing; appDir (no trailing '/') when path is empty.
std::string FetchApplicationPath(std::string_view path, std::string_view appDir);
// Appends suffix to text unless text already ends with it (letter case ignored).
void AppendIfNeeded(std::string& text, std::string_view suffix);
// text after AppendIfNeeded(text, suffix).
std::string AddBackSlashIfNotPresent(std::string text, std::string_view suffix);
// Up to and including the last '/'; empty when there is none or the only one is the first character.
std::string GetPath(std::string_view path);
// True when path names an existing entry that is not a folder.
bool iFileExists(const std::string& path);
// False for an empty path. Removes one trailing '/' from path in place (not from "/" itself),
// then tells whether it names a folder.
bool DirExists(std::string& path);
// True when the folder holds no files (subfolders do not count) or cannot be listed.
bool DirEmpty(const std::string& path);
// A code for the running Windows version on that platform; always 0 here, where the sound
// tools do not depend on the operating system's version.
std::int16_t OSVersion();

} // namespace tutor
