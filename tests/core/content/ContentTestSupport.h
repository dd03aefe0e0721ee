/*
 * Test fixture that wires a SystemMessages to fake message boxes and a fake clock, puts its log
 * files in a temporary folder, and offers helpers to write input files there and read the log
 * back. Members are built in declaration order, so dir, boxes and clock exist before messages
 * binds to them and before the constructor names the log paths.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

namespace tutor::testing {

// A SystemMessages that records boxes and logs into a temporary folder.
struct MessagesUnderTest {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};

    MessagesUnderTest() { messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log")); }

    std::string log() const
    {
        std::ifstream in(dir.file("Tutor.log"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    int logLinesContaining(const std::string& text) const
    {
        const std::string all = log();
        int n = 0;
        // Counts occurrences, not lines, and overlapping ones too: each search restarts one byte
        // past the last hit, so "aa" in "aaa" counts 2.
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace tutor::testing
