#pragma once

#include <optional>
#include <string>

namespace tutor {

// The full path of a media file named by a lesson line, inside the lesson media folder
// (which ends in '/'). A name that would leave the folder (a parent-folder step, an absolute
// path, a drive) gives nothing. When the exact name does not exist, a file of the same name
// in another letter case is taken (lesson files were written for a case-blind file system).
// A name that passes but matches no file gives the exact path, which does not exist.
std::optional<std::string> mediaPath(const std::string& mediaFolder, const std::string& name);

// True when the media file exists inside the folder.
bool mediaExists(const std::string& mediaFolder, const std::string& name);

} // namespace tutor
