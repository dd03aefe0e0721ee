/*
 * Chooses the folder lesson data is read from by probing folders on disk, trying the executable's
 * own folder before the installed share folder.
 */
#include "app/InstalledLayout.h"

#include <filesystem>
#include <system_error>

namespace tutor {

namespace {

bool isDirectory(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string ProgramReadFolder(const std::string& executableDir)
{
    const std::filesystem::path beside(withoutTrailingSlash(executableDir));
    if (isDirectory(beside / "data"))
        return beside.string();
    // lexically_normal folds the "..": "/usr/bin" gives "/usr/share/lexavo-tutor" without touching
    // the disk.
    const std::filesystem::path installed = (beside / kInstalledReadFolder).lexically_normal();
    if (isDirectory(installed))
        return withoutTrailingSlash(installed.string());
    return beside.string();
}

} // namespace tutor
