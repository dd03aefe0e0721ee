#include "app/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/OptionString.h"
#include "base/Text.h"

namespace tutor {

namespace {

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The module number at the start of the line, written as a whole number ("3", "3plus",
// "15 /debug"). A fraction or an exponent ("15.5", "1e1") is no module number: 0.
double leadingModuleNumber(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    std::size_t end = i;
    if (end < line.size() && (line[end] == '+' || line[end] == '-'))
        ++end;
    while (end < line.size() && isDigit(line[end]))
        ++end;
    if (end < line.size()) {
        const char next = line[end];
        const bool fraction = next == '.';
        const bool exponent = (next == 'e' || next == 'E') && end + 1 < line.size()
                              && (isDigit(line[end + 1]) || line[end + 1] == '+' || line[end + 1] == '-');
        if (fraction || exponent)
            return 0.0;
    }
    return leadingNumber(line.substr(i, end - i));
}

// Options may be separated by ';' as in every option string, or by blanks as a shell
// passes them: "1 PauseForRepeat=2.5" must find its option like "1;PauseForRepeat=2.5".
std::string asOptionString(std::string_view line)
{
    std::string options(line);
    std::replace(options.begin(), options.end(), ' ', ';');
    std::replace(options.begin(), options.end(), '\t', ';');
    return options;
}

} // namespace

CommandLine ReadCommandLine(std::string_view commandLine)
{
    CommandLine c;
    const std::string lowered = lowerAscii(commandLine);
    const double number = leadingModuleNumber(commandLine);
    c.moduleValid = std::isfinite(number) && number >= 1 && number < 16;
    c.module = c.moduleValid ? static_cast<std::int16_t>(number) : std::int16_t{1};
    c.plus = contains(lowered, "plus");
    c.debug = contains(commandLine, "/debug");
    c.windowsDirNotWriteable = contains(commandLine, "windowsdirnotwriteable");
    c.testing = contains(lowered, "testing");
    // The pause is waited in milliseconds: a huge or endless value would never end the wait.
    const double pause = leadingNumber(GetTagString(asOptionString(commandLine), "PauseForRepeat"));
    c.pauseForRepeat = std::isfinite(pause) && pause > 0 ? std::min(pause, kLongestPauseForRepeat) : 1.7;
    return c;
}

} // namespace tutor
