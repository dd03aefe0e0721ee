#pragma once

// Shared pieces of the fuzz targets: message boxes and a clock that do nothing, a private
// scratch folder per process, and a check that stops the run with a message.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"

namespace tutor::fuzz {

class QuietBoxes : public MessageBoxes {
public:
    int show(const std::string&, int style, const std::string&) override
    {
        ++shown;
        return (style & 7) == vbYesNo || (style & 7) == vbYesNoCancel ? vbNo : vbOK;
    }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
    int shown = 0;
};

class FixedClock : public Clock {
public:
    std::tm localNow() const override
    {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mday = 1;
        return t;
    }
    long long monotonicMs() const override { return 0; }
};

// Messages that go nowhere (no log file is set).
struct QuietMessages {
    QuietBoxes boxes;
    FixedClock clock;
    SystemMessages messages{boxes, clock};
};

// A folder of this process's own under /dev/shm (memory, so file round trips stay fast) or
// the temporary folder; made once.
inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string t = std::string(base) + "/tutor-fuzz-XXXXXX";
        if (!::mkdtemp(t.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        static std::string made;
        made = t;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return t;
    }();
    return folder;
}

// The names in a folder, "." and ".." left out, sorted.
inline std::string folderListing(const std::string& folder)
{
    std::string names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> list;
        while (const dirent* e = ::readdir(dir)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                list.push_back(n);
        }
        ::closedir(dir);
        std::sort(list.begin(), list.end());
        for (const auto& n : list)
            names += n + "\n";
    }
    return names;
}

[[noreturn]] inline void failed(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "PROPERTY FAILED: %s %s\n", what, detail.c_str());
    std::abort();
}

#define FUZZ_CHECK(cond, ...)                                                                                  \
    do {                                                                                                       \
        if (!(cond))                                                                                           \
            ::tutor::fuzz::failed(#cond, ##__VA_ARGS__);                                                       \
    } while (0)

// Splits fuzz input into parts at a separator byte pair, so one input can carry several
// texts (a name, a value, a file).
inline std::vector<std::string> splitInput(const std::uint8_t* data, std::size_t size, std::size_t parts)
{
    std::vector<std::string> out;
    std::string s(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (out.size() + 1 < parts) {
        const auto at = s.find("\x01\x02", start);
        if (at == std::string::npos)
            break;
        out.push_back(s.substr(start, at - start));
        start = at + 2;
    }
    out.push_back(s.substr(start));
    while (out.size() < parts)
        out.emplace_back();
    return out;
}

} // namespace tutor::fuzz
