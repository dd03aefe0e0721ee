#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "maker/MadeLesson.h"

namespace tutor {

// One made lesson as one zip file (its lesson file, note, pictures and recordings), to pass
// to another therapist or another computer.

// Largest picture or recording taken from a zip, and largest lesson as a whole: a photo and a
// voice are far smaller, a zip bomb far bigger.
inline constexpr std::size_t kMaxZipEntryBytes = 32u * 1024u * 1024u;
inline constexpr std::size_t kMaxZipTotalBytes = 256u * 1024u * 1024u;

// Writes the lesson in lessonFolder to zipPath (replaced whole: libzip writes a temporary file
// and renames it). The lesson must read back and name only files that are in its folder.
bool exportLessonZip(const std::string& lessonFolder, const std::string& zipPath, std::string_view key,
                     MakerError* error);

// Unpacks a lesson zip as a new lesson of the client's. Every entry must be a plain file with
// a plain name (no folder, no "..", no absolute name, no link) of a kind a lesson uses, within
// the size limits; the lesson must read back exactly as the maker writes it and find every
// file it names. Everything is written into a hidden temporary folder beside the client's
// lessons, which becomes the lesson's folder by one rename only when all is well; on any
// problem it is removed and nothing else was touched. Returns the new lesson's folder.
std::optional<std::string> importLessonZip(const std::string& zipPath, const std::string& clientsFolder,
                                           std::string_view clientNumber, std::string_view key, MakerError* error);

} // namespace tutor
