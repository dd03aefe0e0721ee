#pragma once

#include <string>

namespace tutor {

// Where an installed program keeps what it reads, relative to its binary folder, so that an
// installed tree can be moved as a whole.
inline constexpr const char* kInstalledReadFolder = "../share/lexavo-tutor";

// The folder the program reads its lesson library (data/) and help pages from: the folder of
// the executable when it holds data/ (a build tree), else ../share/lexavo-tutor beside it
// (an installed tree), else the folder of the executable, so that messages about a missing
// library name the place a user would look first. No trailing '/'.
std::string ProgramReadFolder(const std::string& executableDir);

} // namespace tutor
