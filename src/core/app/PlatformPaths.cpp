/*
 * Builds the program's folder layout, either from the environment or under one test root. Both
 * ways give home and userDataDir with no trailing slash and windowsDir with one, so appWriteDir is
 * windowsDir followed directly by the program folder name.
 */
#include "app/PlatformPaths.h"

#include <cstdlib>

namespace tutor {

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path)
{
    // The size check keeps a bare "/" whole: "/home/u//" becomes "/home/u", but "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

PlatformPaths PlatformPaths::fromEnvironment(const std::string& executableDir)
{
    PlatformPaths p;
    p.home = withoutTrailingSlash(env("HOME"));
    if (p.home.empty())
        p.home = "/tmp";
    std::string config = env("XDG_CONFIG_HOME");
    // Only an absolute value is used; an empty or relative one, such as "cfg", falls back to home
    // + "/.config".
    if (config.empty() || config.front() != '/')
        config = p.home + "/.config";
    p.windowsDir = withoutTrailingSlash(config) + "/";
    std::string data = env("XDG_DATA_HOME");
    if (data.empty() || data.front() != '/')
        data = p.home + "/.local/share";
    p.userDataDir = withoutTrailingSlash(data);
    p.appReadDir = withoutTrailingSlash(executableDir);
    p.appWriteDir = p.windowsDir + kProgramFolder;
    return p;
}

PlatformPaths PlatformPaths::underRoot(const std::string& root, const std::string& executableDir)
{
    PlatformPaths p;
    p.home = withoutTrailingSlash(root) + "/home";
    p.windowsDir = p.home + "/.config/";
    p.userDataDir = p.home + "/.local/share";
    p.appReadDir = withoutTrailingSlash(executableDir);
    p.appWriteDir = p.windowsDir + kProgramFolder;
    return p;
}

} // namespace tutor
