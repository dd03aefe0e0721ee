#include "app/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tutor {

int openRegularFile(const std::string& path, int* error)
{
    // O_NONBLOCK: opening a named pipe with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    int err = 0;
    if (fd < 0) {
        err = errno;
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            err = errno;
        else if (S_ISDIR(st.st_mode))
            err = EISDIR;
        else if (!S_ISREG(st.st_mode))
            err = ENODEV;
        if (err == 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags != -1)
                ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            return fd;
        }
        ::close(fd);
    }
    if (error)
        *error = err;
    return -1;
}

bool isReadableRegularFile(const std::string& path)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

namespace {

enum class TooLong { Fails, StopsThere };

// Reads what is left of fd into out, at most limit bytes: past it the read fails (EFBIG) or
// stops there. A file that grows while it is read is caught either way. 0, or the error.
int readToEnd(int fd, std::size_t limit, TooLong tooLong, std::string& out)
{
    char buffer[65536];
    for (;;) {
        const std::size_t room = limit - std::min(limit, out.size());
        if (tooLong == TooLong::StopsThere && room == 0)
            return 0;
        const std::size_t want = tooLong == TooLong::StopsThere ? std::min(sizeof buffer, room) : sizeof buffer;
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > limit) // grew while we read it
            return EFBIG;
    }
}

// Closes fd; on an error empties out and hands the error on.
bool finishRead(int fd, int err, std::string& out, int* error)
{
    ::close(fd);
    if (err == 0)
        return true;
    out.clear();
    if (error)
        *error = err;
    return false;
}

} // namespace

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out, int* error)
{
    out.clear();
    const int fd = openRegularFile(path, error);
    if (fd < 0)
        return false;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (static_cast<std::size_t>(st.st_size) > maxBytes)
        err = EFBIG;
    if (err == 0)
        err = readToEnd(fd, maxBytes, TooLong::Fails, out);
    return finishRead(fd, err, out, error);
}

bool readRegularFileTail(const std::string& path, std::size_t maxBytes, std::string& out, bool* cut, int* error)
{
    out.clear();
    if (cut)
        *cut = false;
    const int fd = openRegularFile(path, error);
    if (fd < 0)
        return false;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        if (::lseek(fd, st.st_size - static_cast<off_t>(maxBytes), SEEK_SET) < 0)
            err = errno;
        else if (cut)
            *cut = true;
    }
    if (err == 0)
        err = readToEnd(fd, maxBytes, TooLong::StopsThere, out);
    return finishRead(fd, err, out, error);
}

std::string regularFileProblem(int error)
{
    // For messages a therapist reads: what is wrong with the file, in everyday words.
    switch (error) {
    case EISDIR: return "it is a folder, not a file";
    case ENODEV: return "it is not a plain file (something else, such as a pipe or a device, is in its place)";
    case EFBIG: return "it is too large";
    case ENOENT: return "it does not exist";
    case EACCES:
    case EPERM: return "this user is not allowed to use it";
    case ELOOP: return "it is a link, where a plain file is expected";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the disk it is on can only be read, not written";
    case EIO: return "the disk reported an error";
    default: return std::strerror(error);
    }
}

} // namespace tutor
