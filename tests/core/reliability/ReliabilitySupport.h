#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tutor::testing {

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files in folder whose name holds part.
inline std::vector<std::string> filesHolding(const std::string& folder, const std::string& part)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

// Moves the modification time of every file in folder an hour back, as if the program
// started again later.
inline void ageFolder(const std::string& folder)
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        auto t = std::filesystem::last_write_time(e.path(), ec);
        std::filesystem::last_write_time(e.path(), t - std::chrono::hours(1), ec);
    }
}

// How many kills per writer: TUTOR_KILL_CYCLES, or the given default.
inline int killCycles(int fallback)
{
    if (const char* v = std::getenv("TUTOR_KILL_CYCLES"))
        return std::max(1, std::atoi(v));
    return fallback;
}

// Runs work in a child that is stopped by the parent when it returns; true when the child
// finished in time (the work never blocked).
inline bool finishesWithin(int seconds, const std::function<void()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(seconds) + 5); // never outlive a stuck parent
        work();
        ::_exit(0);
    }
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

} // namespace tutor::testing

namespace tutor::testing {

// Forks a child that runs write(n) for n = first, first+1, ... and sends each n it finished
// to the parent; kills it with SIGKILL after a random pause of up to maxPauseUs. Returns the
// numbers acknowledged. The child never returns into the test.
template <typename Random>
std::vector<int> killWhileWriting(Random& random, int first, int maxPauseUs, const std::function<bool(int)>& write)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::close(fds[0]);
        for (int n = first;; ++n) {
            if (!write(n))
                ::_exit(3);
            if (::write(fds[1], &n, sizeof n) != sizeof n)
                ::_exit(4);
        }
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(random() % static_cast<unsigned>(maxPauseUs + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::vector<int> acked;
    int n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n)
        acked.push_back(n);
    ::close(fds[0]);
    return acked;
}

} // namespace tutor::testing
