#include "engine/StorySentence.h"

#include <cctype>

namespace tutor {

namespace {

bool endsSentence(const std::string& s, std::size_t i)
{
    const char c = s[i];
    return c == '.' || c == '?' || c == '!' || c == '\r' || c == '\n';
}

} // namespace

std::string sentenceAt(const std::string& story, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= story.size())
        return {};
    const auto at = static_cast<std::size_t>(position);
    std::size_t begin = at;
    // A position on the mark itself belongs to the sentence the mark ends.
    while (begin > 0 && !endsSentence(story, begin - 1))
        --begin;
    std::size_t end = at;
    while (end < story.size() && !endsSentence(story, end))
        ++end;
    // Keep the marks that close it ("?", "!", a quote after the stop).
    while (end < story.size() && (story[end] == '.' || story[end] == '?' || story[end] == '!' || story[end] == '"'))
        ++end;
    std::string out = story.substr(begin, end - begin);
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = out.find_last_not_of(" \t\r\n");
    out = out.substr(first, last - first + 1);
    for (char c : out)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return out;
    return {};
}

} // namespace tutor
