/*
 * Splits main's argument list into the tutor's own words, the options passed on to the Qt toolkit,
 * and the program's help and version requests. ParseProgramArguments walks the list once. Help,
 * version or an unknown option ends the walk at once with the action set, and the words gathered
 * before it are kept in commandLine. ProgramUsage and ProgramVersionLine give the texts that those
 * actions print.
 */
#include "app/ProgramArguments.h"

#include <array>
#include <string_view>

namespace tutor {

namespace {

// The options the Qt toolkit reads from the command line (with one dash or two), and
// whether the next argument is their value.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
// toolkitOption looks names up here by exact match, so an option must be spelled in full: "-plat"
// matches nothing and is refused as unknown.
constexpr std::array kToolkitOptions{
    ToolkitOption{"platform", true},     ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true}, ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},  ToolkitOption{"session", true},
    ToolkitOption{"display", true},      ToolkitOption{"geometry", true},
    ToolkitOption{"title", true},        ToolkitOption{"icon", true},
    ToolkitOption{"name", true},         ToolkitOption{"visual", true},
    ToolkitOption{"style", true},        ToolkitOption{"stylesheet", true},
    ToolkitOption{"reverse", false},     ToolkitOption{"widgetcount", false},
    ToolkitOption{"nograb", false},      ToolkitOption{"dograb", false},
    ToolkitOption{"sync", false},        ToolkitOption{"testability", false},
};
// Options the toolkit takes in the form -name=value only.
constexpr std::array<std::string_view, 3> kToolkitValueForms{"style=", "stylesheet=", "qmljsdebugger="};

// Accepts an optional sign, then only digits and dots, with at least one digit. "-3", "+1.5" and
// even "-1.2.3" count as numbers, so they reach commandLine instead of being refused; "-" and "-."
// do not count.
bool isNumber(std::string_view word)
{
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+'))
        ++i;
    bool digits = false;
    for (; i < word.size(); ++i) {
        if (word[i] >= '0' && word[i] <= '9')
            digits = true;
        else if (word[i] != '.')
            return false;
    }
    return digits;
}

// The option's name without its dashes ("--platform" and "-platform" both give "platform").
std::string_view optionName(std::string_view word)
{
    // A lone "-" loses its one character and gives an empty name, which matches no option and is
    // then refused.
    word.remove_prefix(word.size() > 1 && word[1] == '-' ? 2 : 1);
    return word;
}

const ToolkitOption* toolkitOption(std::string_view name)
{
    for (const ToolkitOption& option : kToolkitOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool isToolkitValueForm(std::string_view name)
{
    for (std::string_view prefix : kToolkitValueForms)
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

} // namespace

ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments)
{
    ProgramArguments result;
    bool onlyWords = false;
    // The first word gets no blank before it, so "3" and "plus" give "3 plus".
    auto addWord = [&result](const std::string& word) {
        if (!result.commandLine.empty())
            result.commandLine += ' ';
        result.commandLine += word;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Empty words, words without a leading '-', numbers, and every word after "--" go straight
        // to the tutor's command line; "--" itself is dropped.
        if (onlyWords || word.empty() || word.front() != '-' || isNumber(word)) {
            addWord(word);
            continue;
        }
        if (word == "--") {
            onlyWords = true;
            continue;
        }
        // Returning here leaves any later words unexamined; "3 --help" gives ShowHelp with
        // commandLine "3".
        if (word == "-h" || word == "--help") {
            result.action = ProgramArguments::Action::ShowHelp;
            return result;
        }
        if (word == "--version") {
            result.action = ProgramArguments::Action::ShowVersion;
            return result;
        }
        const std::string_view name = optionName(word);
        if (const ToolkitOption* option = toolkitOption(name)) {
            result.toolkitArguments.push_back(word);
            // The next argument is taken as the value whatever it looks like, so "-platform
            // --help" shows no help. A value option at the end of the list is passed on alone.
            if (option->takesValue && i + 1 < arguments.size())
                result.toolkitArguments.push_back(arguments[++i]);
            continue;
        }
        if (isToolkitValueForm(name)) {
            result.toolkitArguments.push_back(word);
            continue;
        }
        // Anything else stops parsing, for example with "unknown option '--foo'".
        result.action = ProgramArguments::Action::Refuse;
        result.error = "unknown option '" + word + "'";
        return result;
    }
    return result;
}

std::string ProgramUsage()
{
    return "Usage: lexavo-tutor [MODULE] [WORD...]\n"
           "A reading and writing trainer for adults relearning language, and their therapists.\n"
           "\n"
           "Modules:\n"
           "  1     Tutor Module 1: letters, words and pictures\n"
           "  2     Tutor Module 2: phrases, sentences and definitions\n"
           "  3     Tutor Module 3: story reading\n"
           "  4     Tutor Module 4: functional reading\n"
           "  11    Synonyms, Antonyms, and Homonyms\n"
           "  15    Understanding Questions (Who, What, Where, Why, When, How)\n"
           "Without a module number, or with another one, the program says so and starts module 1.\n"
           "\n"
           "Words that may follow the number:\n"
           "  plus                    the spoken-content variant (module 11 always has it)\n"
           "  /debug                  show every diagnostic and offer to open the log\n"
           "  testing                 check every lesson's media files and write Testing.txt\n"
           "  windowsdirnotwriteable  behave as if the configuration folder could not be written\n"
           "  PauseForRepeat=SECONDS  wait before a sound is repeated (default 1.7, at most 60)\n"
           "\n"
           "Options:\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "The Qt toolkit's own options (-platform, -style, -reverse, ...) are passed on to it.\n"
           "\n"
           "Example: lexavo-tutor 3 plus\n";
}

std::string ProgramVersionLine()
{
    return "lexavo-tutor " + std::to_string(TUTOR_VERSION_MAJOR) + "." + std::to_string(TUTOR_VERSION_MINOR) + "."
           + std::to_string(TUTOR_VERSION_PATCH) + "\n";
}

} // namespace tutor
