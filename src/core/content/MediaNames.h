#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tutor {

// The file a lesson field names, if it names one: a "p:" (picture) or "f:" (text) cue, or a
// field ending in ".bmp", ".wav" or ".txt" (letter case ignored). Blanks around the field and
// the name are dropped, as the lesson reader trims fields.
std::optional<std::string> mediaNameIn(std::string_view field);

// True when a media name stays inside the lesson folder: not empty, not absolute, no drive
// ("C:"), no ".." part, no NUL byte.
bool mediaNameStaysInFolder(std::string_view name);

} // namespace tutor
