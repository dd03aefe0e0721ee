#pragma once

#include <cstdlib>
#include <ctime>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"

namespace tutor::testing {

// Records every box and answers from a script (OK, or Yes for Yes/No boxes, when the
// script is empty).
class FakeMessageBoxes : public MessageBoxes {
public:
    struct Box {
        std::string text;
        int style;
        std::string title;
    };
    std::vector<Box> shown;
    std::deque<int> answers;
    std::deque<std::string> typedAnswers;

    int show(const std::string& text, int style, const std::string& title) override
    {
        shown.push_back({text, style, title});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (style & 7) == vbYesNo || (style & 7) == vbYesNoCancel ? vbYes : vbOK;
    }
    bool ask(const std::string& prompt, const std::string& title, std::string& answer) override
    {
        shown.push_back({prompt, -1, title});
        if (typedAnswers.empty())
            return false;
        answer = typedAnswers.front();
        typedAnswers.pop_front();
        return true;
    }
};

// A clock the test sets and advances.
class FakeClock : public Clock {
public:
    std::tm now{};
    long long ms = 0;
    FakeClock()
    {
        now.tm_year = 126; // 2026
        now.tm_mon = 2;    // March
        now.tm_mday = 7;
        now.tm_hour = 9;
        now.tm_min = 5;
    }
    std::tm localNow() const override { return now; }
    long long monotonicMs() const override { return ms; }
};

// A wait that advances the fake clock and runs a hook as if events arrived meanwhile.
class FakeWaiter : public EventWaiter {
public:
    explicit FakeWaiter(FakeClock& clock)
        : m_clock(clock)
    {
    }
    std::vector<int> waits;
    std::function<void()> duringWait;
    void waitMs(int milliseconds) override
    {
        waits.push_back(milliseconds);
        m_clock.ms += milliseconds;
        if (duringWait)
            duringWait();
    }

private:
    FakeClock& m_clock;
};

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tutor-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace tutor::testing
