#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tutor::SafeFile {

// The one way this program writes a file. Every writer (settings files, the client list,
// progress records, recordings, the log) comes through here, so a crash, a full disk or a
// failing disk is handled the same way everywhere, and the start-up clean-up knows every
// temporary name.
//
// Replacing a file: a temporary file in the same folder (its name is "<file>" + kTempMarker +
// six characters, so the clean-up at start finds it), every byte checked, flushed to disk,
// renamed over the old file, the folder flushed. A crash or a full disk leaves the old file or
// the new one, never a part of either; a failure leaves the old file untouched.
//
// Appending: every byte written and flushed to disk before success is reported; a failure
// takes back the part that made it, so the file keeps exactly its earlier content.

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

// replaceFile, after creating the folder and its missing parents owner-only.
bool replaceFileCreatingFolder(const std::string& path, std::string_view content, Error* error, mode_t mode = 0600);

// Removes temporary files an interrupted rewrite left in folder (older than minAgeSeconds, so
// a copy of the program writing right now keeps its own), and the empty "<file>.lock" files
// of older versions beside the files they guarded. Returns how many were removed.
int removeLeftovers(const std::string& folder, int minAgeSeconds = 60);

// A file opened for appending, under an exclusive lock on it for as long as it is open: two
// copies of the program take turns, and taking back a failed append never cuts what the other
// wrote. It is created with mode whatever the umask (an existing file is set to mode too, so
// files made by older versions become owner-only), and its folder is flushed when it was
// created, so the new name survives a crash. Anything but a regular file (a pipe, a device,
// a folder) is refused without blocking: ENODEV (EISDIR for a folder).
class AppendFile {
public:
    AppendFile(const std::string& path, mode_t mode);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The errno-like number of the last failure (0 when none).
    int error() const { return m_error; }
    // The file's length as this object knows it (after its own appends and cuts).
    std::size_t size() const { return m_size; }

    // The whole file as it is now; false when it holds more than maxBytes or cannot be read.
    bool readAll(std::string& out, std::size_t maxBytes) const;
    // Cuts the file back to length (a torn tail a crash left), flushed to disk.
    bool truncate(std::size_t length);
    // Writes all of data at the end and flushes it to disk. On failure the part that made it
    // is cut back, so the file keeps exactly its earlier content.
    bool append(std::string_view data);

private:
    int m_fd = -1;
    int m_error = 0;
    std::size_t m_size = 0;
};

// Opens, appends data durably and closes: AppendFile in one call.
bool appendToFile(const std::string& path, std::string_view data, Error* error, mode_t mode = 0600);

// Holds an exclusive lock on the folder's hidden lock file for its lifetime. A link in the
// lock file's place is not followed: no lock is then held (ELOOP).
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

// Fault injection for tests: the steps of a write. Replacing a file goes through CreateTemp,
// Write (once a write call), Flush, Close, Rename; appending through Open, Write, Flush.
enum class Step { CreateTemp, Write, Flush, Close, Rename, Open };
// While set, each step asks the hook first; true makes that step fail (ENOSPC for a write,
// EIO otherwise) as the file system would. Steps are numbered from 1 from the moment the hook
// is set.
void setFaultHook(std::function<bool(Step step, int number)> hook);

} // namespace tutor::SafeFile
