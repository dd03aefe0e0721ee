/*
 * Carries out file writes with POSIX calls. replaceFile writes a temporary beside the target and
 * renames it over the target. AppendFile keeps an flock-ed descriptor for durable appends,
 * FolderLock makes running copies take turns through one lock file, and removeLeftovers clears
 * what interrupted writes left. Each write step first asks the test hook through injected(), and
 * failures fill an optional Error with errno and a message.
 */
#include "base/SafeFile.h"

#include "base/Text.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tutor::SafeFile {

namespace {

std::function<bool(Step, int)>& faultHook()
{
    static std::function<bool(Step, int)> hook;
    return hook;
}

// The counter is kept per thread while the hook is shared; setFaultHook resets only the calling
// thread's counter.
thread_local int stepNumber = 0;

// True when the test hook wants this step to fail; errno is then set as the system would.
bool injected(Step step)
{
    auto& hook = faultHook();
    if (!hook)
        return false;
    // Steps are counted only while a hook is set, so the first step after setFaultHook is number
    // 1.
    if (!hook(step, ++stepNumber))
        return false;
    errno = step == Step::Write ? ENOSPC : EIO;
    return true;
}

void fail(Error* error, int number, std::string text)
{
    if (error) {
        error->number = number;
        error->text = std::move(text);
    }
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void flushFolder(const std::string& folder)
{
    // Flushing the folder makes a rename or a newly created name durable; failures here are
    // ignored and change no result.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool isLegacyLock(const std::string& folder, const std::string& name, const struct stat& st)
{
    // "<file>.lock", empty, beside a settings file or the client list it guarded.
    constexpr std::string_view suffix = ".lock";
    if (st.st_size != 0 || name.size() <= suffix.size() || !std::string_view(name).ends_with(suffix))
        return false;
    const std::string guarded = name.substr(0, name.size() - suffix.size());
    // Only locks of "*.ini" files (any letter case) or of bclients.txt qualify, and only while the
    // guarded file exists; ".tutor.lock" would guard ".tutor", so it is never taken.
    if (!endsWithNoCase(guarded, ".ini", LetterCase::Ascii) && guarded != "bclients.txt")
        return false;
    struct stat g {};
    return ::stat((folder + "/" + guarded).c_str(), &g) == 0;
}

} // namespace

void setFaultHook(std::function<bool(Step step, int number)> hook)
{
    faultHook() = std::move(hook);
    stepNumber = 0;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool ensureFolder(const std::string& folder, Error* error)
{
    struct stat st {};
    // Any existing path ends the climb; the recursion also stops at "." and "/", whose folderOf is
    // themselves.
    if (::stat(folder.c_str(), &st) == 0)
        return true;
    const std::string parent = folderOf(folder);
    if (parent != folder && !ensureFolder(parent, error))
        return false;
    // EEXIST is accepted when another copy made the folder between the stat and the mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        fail(error, errno, "Cannot create folder " + folder + ": " + std::strerror(errno));
        return false;
    }
    ::chmod(folder.c_str(), 0700); // whatever the umask
    return true;
}

bool writeAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        if (injected(Step::Write))
            return false;
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // A write returning 0 without an error would loop for ever, so it is taken as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool replaceFile(const std::string& path, std::string_view content, Error* error, mode_t mode)
{
    const std::string folder = folderOf(path);
    const std::string base = baseOf(path);
    const std::string prefix = base + kTempMarker;
    // A rewrite of this file cut short earlier left its temporary file: clear it now.
    if (DIR* dir = ::opendir(folder.c_str())) {
        const std::time_t now = std::time(nullptr);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Only names mkostemp made for this same file qualify: the prefix plus exactly six
            // characters.
            if (!std::string_view(name).starts_with(prefix) || name.size() != prefix.size() + 6)
                continue;
            struct stat st {};
            const std::string full = folder + "/" + name;
            // lstat keeps links out, and the 60-second age spares a temporary that another running
            // copy is writing now.
            if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= 60)
                ::unlink(full.c_str());
        }
        ::closedir(dir);
    }

    std::string temp = folder + "/" + prefix + "XXXXXX";
    const int fd = injected(Step::CreateTemp) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, errno, "Cannot write " + path + " (no temporary file could be made beside it): " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, mode);
    bool ok = writeAll(fd, content);
    // errno is saved at each failure because the later close and unlink calls may overwrite it.
    int err = ok ? 0 : errno;
    if (ok && (injected(Step::Flush) || ::fsync(fd) != 0)) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed on every path, even when Close is injected; a close error counts
    // only when every earlier step succeeded.
    if (injected(Step::Close)) {
        ::close(fd);
        if (ok) {
            ok = false;
            err = errno = EIO;
        }
    } else if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // The rename runs only after the content is written, flushed and closed, so path names either
    // the old complete file or the new one.
    if (ok && (injected(Step::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        // A failure that left no errno is reported as EIO.
        if (err == 0)
            err = EIO;
        fail(error, err, "Cannot write " + path + ": " + std::strerror(err));
        return false;
    }
    // The rename is durable once the folder is flushed; the new file is in place either way.
    flushFolder(folder);
    return true;
}

bool replaceFileCreatingFolder(const std::string& path, std::string_view content, Error* error, mode_t mode)
{
    return ensureFolder(folderOf(path), error) && replaceFile(path, content, error, mode);
}

int removeLeftovers(const std::string& folder, int minAgeSeconds)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Unlike the clean-up in replaceFile, this matches the marker anywhere in a name, so
        // temporaries of every file in the folder are taken.
        const bool temp = name.find(kTempMarker) != std::string::npos;
        if (!temp && name.find(".lock") == std::string::npos)
            continue;
        const std::string full = folder + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // Temporaries must be at least minAgeSeconds old, and lock files must pass isLegacyLock;
        // only unlinks that succeed are counted, and a folder that cannot be opened gives 0.
        if (temp && now - st.st_mtime < minAgeSeconds)
            continue;
        if (!temp && !isLegacyLock(folder, name, st))
            continue;
        if (::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

AppendFile::AppendFile(const std::string& path, mode_t mode)
{
    if (injected(Step::Open)) {
        m_error = errno;
        return;
    }
    // O_NONBLOCK: opening a named pipe with no reader would otherwise wait for ever.
    constexpr int flags = O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    bool created = false;
    // Opening without O_CREAT first and then with O_CREAT | O_EXCL tells exactly whether this call
    // made the file, which decides the folder flush at the end.
    m_fd = ::open(path.c_str(), flags);
    if (m_fd < 0 && errno == ENOENT) {
        m_fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, mode);
        created = m_fd >= 0;
        if (m_fd < 0 && errno == EEXIST) // another copy made it just now
            m_fd = ::open(path.c_str(), flags);
    }
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    struct stat st {};
    const bool examined = ::fstat(m_fd, &st) == 0;
    // fstat checks the descriptor just opened, not whatever the path may name later.
    if (!examined || !S_ISREG(st.st_mode)) {
        m_error = examined ? ENODEV : errno; // write nothing into a pipe or device
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    const int fl = ::fcntl(m_fd, F_GETFL);
    // O_NONBLOCK was needed only for the open; it is cleared so that writes block as usual.
    if (fl != -1)
        ::fcntl(m_fd, F_SETFL, fl & ~O_NONBLOCK);
    ::fchmod(m_fd, mode); // whatever the umask, and for files made by older versions too
    while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Another copy may have appended while we waited.
    if (::fstat(m_fd, &st) != 0) {
        m_error = errno;
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // m_size starts as the length seen under the lock; append cuts back to it on failure, which
    // holds only while no other copy writes to the locked file.
    m_size = static_cast<std::size_t>(st.st_size);
    if (created)
        flushFolder(folderOf(path));
}

AppendFile::~AppendFile()
{
    // Every append was flushed before it reported success; closing only releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool AppendFile::readAll(std::string& out, std::size_t maxBytes) const
{
    out.clear();
    if (m_fd < 0)
        return false;
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        // pread reads at an explicit offset and leaves the descriptor's position alone; writes
        // still go to the end through O_APPEND.
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(n));
        at += n;
        // The limit is checked after each 64 KiB chunk, so on false out holds what was read so
        // far, already past maxBytes.
        if (out.size() > maxBytes)
            return false;
    }
}

bool AppendFile::truncate(std::size_t length)
{
    if (m_fd < 0 || ::ftruncate(m_fd, static_cast<off_t>(length)) != 0 || ::fsync(m_fd) != 0) {
        // EBADF is recorded when no file is open; otherwise the errno of ftruncate or fsync is
        // recorded.
        m_error = m_fd < 0 ? EBADF : errno;
        return false;
    }
    m_size = length;
    return true;
}

bool AppendFile::append(std::string_view data)
{
    if (m_fd < 0)
        return false;
    bool ok = writeAll(m_fd, data);
    if (ok && (injected(Step::Flush) || ::fsync(m_fd) != 0))
        ok = false;
    if (ok) {
        m_size += data.size();
        return true;
    }
    // EIO is recorded when the failure left errno at 0.
    m_error = errno ? errno : EIO;
    // Take back the part that made it, so no half block stays in the file.
    if (::ftruncate(m_fd, static_cast<off_t>(m_size)) == 0)
        ::fsync(m_fd);
    return false;
}

bool appendToFile(const std::string& path, std::string_view data, Error* error, mode_t mode)
{
    AppendFile file(path, mode);
    if (file.isOpen() && file.append(data))
        return true;
    // file.error() gives the constructor's errno when the open failed, or append's errno when the
    // write failed.
    fail(error, file.error(), "Cannot add to " + path + ": " + std::strerror(file.error()));
    return false;
}

FolderLock::FolderLock(const std::string& folder)
{
    // Never through a link: the fchmod below would change whatever file it points to.
    m_fd = ::open((folder + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    ::fchmod(m_fd, 0600);
    // Interrupted waits are retried. Any other flock error closes the file and records errno, so
    // held() is false.
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

} // namespace tutor::SafeFile
