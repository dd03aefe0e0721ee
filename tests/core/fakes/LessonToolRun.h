#pragma once

// The lessontool command run as a therapist's shell runs it, for the tests of its commands.

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "fakes/Fakes.h"

namespace tutor::testing {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A word quoted for the shell.
inline std::string shellQuoted(const std::string& s)
{
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs lessontool with `args`; its output is caught in files of `dir`.
inline ToolRun runLessonTool(const TempDir& dir, const std::vector<std::string>& args)
{
    std::string command = shellQuoted(TUTOR_LESSONTOOL);
    for (const auto& a : args)
        command += " " + shellQuoted(a);
    command += " >" + shellQuoted(dir.file("stdout")) + " 2>" + shellQuoted(dir.file("stderr"));
    const int rc = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = readFile(dir.file("stdout"));
    r.err = readFile(dir.file("stderr"));
    return r;
}

} // namespace tutor::testing
