/*
 * Checks how ParseProgramArguments sorts the program's arguments into an action. Plain words are
 * joined with single spaces into the command line, and the toolkit's options and their values are
 * set aside for the toolkit. --help, -h and --version choose their own action, and any other dash
 * word refuses the run with an error naming it. The usage text and the version line are checked as
 * well.
 */
#include "app/ProgramArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tutor;
using Action = ProgramArguments::Action;

// A help or version request after words still wins, but an unknown option met first refuses the
// run even when --help follows. "--Help" and "--version=2" count as unknown, since matching is
// exact.
TEST(ProgramArgumentsTable, options_words_and_toolkit_options_are_told_apart)
{
    // error is compared for every action, so it must stay empty unless the action is Refuse;
    // commandLine and toolkit are compared only when the action is Run.
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::string commandLine;
        std::vector<std::string> toolkit;
        std::string error;
    } cases[] = {
        {{}, Action::Run, "", {}, ""},
        {{"1"}, Action::Run, "1", {}, ""},
        {{"3", "plus"}, Action::Run, "3 plus", {}, ""},
        {{"1", "/debug"}, Action::Run, "1 /debug", {}, ""},
        {{"15", "testing", "PauseForRepeat=2.5"}, Action::Run, "15 testing PauseForRepeat=2.5", {}, ""},
        {{"1", "windowsdirnotwriteable"}, Action::Run, "1 windowsdirnotwriteable", {}, ""},
        // Negative and fractional numbers stay words, for the module message to judge.
        {{"-3"}, Action::Run, "-3", {}, ""},
        {{"-1.5", "plus"}, Action::Run, "-1.5 plus", {}, ""},
        {{"--help"}, Action::ShowHelp, "", {}, ""},
        {{"-h"}, Action::ShowHelp, "", {}, ""},
        {{"1", "--help"}, Action::ShowHelp, "", {}, ""},
        {{"--version"}, Action::ShowVersion, "", {}, ""},
        {{"3", "plus", "--version"}, Action::ShowVersion, "", {}, ""},
        {{"--bogus"}, Action::Refuse, "", {}, "unknown option '--bogus'"},
        {{"1", "-x"}, Action::Refuse, "", {}, "unknown option '-x'"},
        {{"-"}, Action::Refuse, "", {}, "unknown option '-'"},
        {{"--Help"}, Action::Refuse, "", {}, "unknown option '--Help'"},
        {{"--version=2"}, Action::Refuse, "", {}, "unknown option '--version=2'"},
        {{"-bogus", "--help"}, Action::Refuse, "", {}, "unknown option '-bogus'"},
        // The toolkit's options go to the toolkit with their values, in one dash or two.
        {{"-platform", "offscreen", "1"}, Action::Run, "1", {"-platform", "offscreen"}, ""},
        {{"4", "--platform", "xcb", "plus"}, Action::Run, "4 plus", {"--platform", "xcb"}, ""},
        {{"-style=Fusion", "2", "-reverse"}, Action::Run, "2", {"-style=Fusion", "-reverse"}, ""},
        {{"-qwindowgeometry", "800x600", "11"}, Action::Run, "11", {"-qwindowgeometry", "800x600"}, ""},
        // After "--" everything is a word.
        {{"--", "--help"}, Action::Run, "--help", {}, ""},
        {{"1", "--", "-platform"}, Action::Run, "1 -platform", {}, ""},
    };
    for (const auto& c : cases) {
        // Wraps each argument in brackets so that empty arguments, or ones holding blanks, stay
        // visible in a failure message.
        std::string shown;
        for (const auto& a : c.arguments)
            shown += "[" + a + "]";
        const ProgramArguments parsed = ParseProgramArguments(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << shown;
        if (c.action == Action::Run) {
            EXPECT_EQ(parsed.commandLine, c.commandLine) << shown;
            EXPECT_EQ(parsed.toolkitArguments, c.toolkit) << shown;
        }
        EXPECT_EQ(parsed.error, c.error) << shown;
    }
}

TEST(ProgramArgumentsTable, usage_names_every_module_and_word)
{
    // Each module number is looked for with two leading blanks and one trailing blank, so the 1
    // inside "  11 " does not count as module 1.
    const std::string usage = ProgramUsage();
    for (const char* expected : {"Usage: lexavo-tutor", "  1 ", "  2 ", "  3 ", "  4 ", "  11 ", "  15 ", "plus",
                                 "/debug", "testing", "windowsdirnotwriteable", "PauseForRepeat=", "--help",
                                 "--version"})
        EXPECT_NE(usage.find(expected), std::string::npos) << expected;
    // The usage text ends with a newline, as the version line does.
    EXPECT_EQ(usage.back(), '\n');
}

TEST(ProgramArgumentsTable, version_line_carries_the_release_number)
{
    // The expected line is the program name, a space, the three TUTOR_VERSION_* numbers joined by
    // dots, and a newline.
    EXPECT_EQ(ProgramVersionLine(), "lexavo-tutor " + std::to_string(TUTOR_VERSION_MAJOR) + "."
                                        + std::to_string(TUTOR_VERSION_MINOR) + "."
                                        + std::to_string(TUTOR_VERSION_PATCH) + "\n");
}
