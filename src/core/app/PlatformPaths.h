#pragma once

#include <string>

namespace tutor {

// Where the program reads and writes on this system. Filled once from the environment
// (HOME, XDG_CONFIG_HOME, XDG_DATA_HOME) and the executable's location; tests fill it
// with temporary folders.
//
// The program's rules speak of a Windows directory, drives and an application directory
// that is also written to. Here:
//  - the Windows directory is the per-user configuration folder ($XDG_CONFIG_HOME or ~/.config);
//  - the "drive" of a path is the user's home directory;
//  - what the program reads beside itself (data/, the help file) comes from the
//    executable's folder, what it writes (settings, clients' settings, the log) goes to
//    its own per-user folder.
struct PlatformPaths {
    std::string home;              // no trailing '/'
    std::string windowsDir;        // trailing '/': per-user configuration folder
    std::string userDataDir;       // no trailing '/': $XDG_DATA_HOME or ~/.local/share
    std::string appReadDir;        // no trailing '/': folder of the executable
    std::string appWriteDir;       // no trailing '/': windowsDir + program folder name

    static constexpr const char* kProgramFolder = "lexavo-tutor";

    // Reads the environment; executableDir is the folder that holds the program.
    static PlatformPaths fromEnvironment(const std::string& executableDir);
    // All folders under one root, for tests: root/home, root/home/.config, ...
    static PlatformPaths underRoot(const std::string& root, const std::string& executableDir);
};

} // namespace tutor
