#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tutor::SafeWrite {

// The one way this program replaces a file: a temporary file in the same folder (its name
// holds kTempMarker, so the clean-up at start finds it), every byte checked, flushed to disk,
// renamed over the old file, the folder flushed. A crash or a full disk leaves the old file
// or the new one, never a part of either; a failure leaves the old file untouched.

constexpr const char* kTempMarker = ".tutor-tmp-";
// One hidden lock file per folder serialises the rewrites of two running copies.
constexpr const char* kLockName = ".tutor.lock";

struct Error {
    int number = 0;
    std::string text;
};

std::string folderOf(const std::string& path);

// Creates folder and its missing parents owner-only (0700), whatever the umask.
bool ensureFolder(const std::string& folder, Error* error);

// Writes every byte (a short write is continued, EINTR retried). False with errno set.
bool writeAll(int fd, std::string_view data);

// Replaces path with content, created with mode whatever the umask. Leftovers of earlier
// interrupted rewrites of this same file are removed first. The folder must exist.
bool replaceFile(const std::string& path, std::string_view content, Error* error, mode_t mode = 0600);

// Removes temporary files an interrupted rewrite left in folder (older than minAgeSeconds, so
// a copy of the program writing right now keeps its own), and the empty "<file>.lock" files
// of older versions beside the files they guarded. Returns how many were removed.
int removeLeftovers(const std::string& folder, int minAgeSeconds = 60);

// Holds an exclusive lock on the folder's hidden lock file for its lifetime.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_fd >= 0; }
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Fault injection for tests: the steps of replaceFile, in order.
enum class Step { CreateTemp, Write, Flush, Close, Rename };
// While set, each step asks the hook first; true makes that step fail (ENOSPC for a write,
// EIO otherwise) as the file system would. Steps are numbered from 1 across a save.
void setFaultHook(std::function<bool(Step step, int number)> hook);

} // namespace tutor::SafeWrite
