/*
 * Stands in for message boxes in the command-line tool: show writes one "lessontool: [title:
 * ]text" line to standard error and answers at once, ask declines, and m_shown records that a box
 * appeared so a command can turn that into its exit status.
 */
#include "StderrMessageBoxes.h"

#include <cstdio>

#include "base/Text.h"

namespace tutor {

namespace {

// Debugging mode asks after each message whether to go on; a tool always goes on.
constexpr std::string_view kDebugQuestion = "\r\n\r\nWant see more Debug messages?";

std::string forTerminal(std::string_view text)
{
    if (text.size() >= kDebugQuestion.size() && text.substr(text.size() - kDebugQuestion.size()) == kDebugQuestion)
        text.remove_suffix(kDebugQuestion.size());
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A CR beside an LF is dropped and a lone CR becomes LF, so "a\r\nb\rc" turns into
            // "a\nb\nc".
            const bool pairedWithLf = (i + 1 < text.size() && text[i + 1] == '\n') || (i > 0 && text[i - 1] == '\n');
            if (!pairedWithLf)
                out += '\n';
            continue;
        }
        out += text[i];
    }
    return std::string(trimAny(out, " \t\n"));
}

} // namespace

int StderrMessageBoxes::show(const std::string& text, int style, const std::string& title)
{
    m_shown = true;
    std::string line = "lessontool: ";
    if (!title.empty())
        line += forTerminal(title) + ": ";
    line += forTerminal(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    // The low three bits of style pick the buttons; the Yes/No styles get Yes, and all others get
    // OK.
    return (style & 7) == vbYesNo || (style & 7) == vbYesNoCancel ? vbYes : vbOK;
}

bool StderrMessageBoxes::ask(const std::string&, const std::string&, std::string&)
{
    return false;
}

} // namespace tutor
