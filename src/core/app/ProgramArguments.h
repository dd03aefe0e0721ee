#pragma once

#include <string>
#include <vector>

namespace tutor {

// What main makes of its arguments before any window exists: the program's own options
// (--help, --version), the toolkit's options, which go on to the toolkit, and the words
// that form the tutor's command line (module number, "plus", "/debug", ...).
struct ProgramArguments {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    std::string commandLine;                // the tutor's words, joined with blanks
    std::vector<std::string> toolkitArguments; // e.g. "-platform", "offscreen"
    std::string error;                      // Refuse: one line saying what is wrong
};

// arguments excludes the program name. A word that starts with '-' is an option unless it
// is a number ("-3" stays a module number, and gets the usual message); everything after
// "--" is a word.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// The usage text (--help), ending in a line break.
std::string ProgramUsage();

// "lexavo-tutor 1.0.0" and a line break.
std::string ProgramVersionLine();

} // namespace tutor
