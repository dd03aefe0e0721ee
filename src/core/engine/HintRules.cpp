/*
 * Builds the letter pattern used as a written hint, and turns hint codes 0 to 4 into their short
 * and long display names; any other code gives empty text.
 */
#include "engine/HintRules.h"

#include <array>

#include "base/Text.h"

namespace tutor {

LetterMatch MatchLetters(const std::string& word, const std::string& guess, char placeholder)
{
    LetterMatch result;
    // Each search resumes just past the last matched guess letter, so letters count only in the
    // word's order. Example: word "cat", guess "ct", placeholder '-': c is found at 0, a is not
    // found from 1, t is found at 1, giving "c-t" with count 2.
    std::size_t searchStart = 0;
    for (char c : word) {
        std::size_t found = std::string::npos;
        for (std::size_t j = searchStart; j < guess.size(); ++j) {
            if (lowerCase(guess[j], LetterCase::InLocale) == lowerCase(c, LetterCase::InLocale)) {
                found = j;
                break;
            }
        }
        if (found != std::string::npos) {
            result.pattern += c;
            searchStart = found + 1;
            ++result.count;
        } else {
            // A blank in the word that the guess lacks stays a blank, so word boundaries remain
            // visible in the pattern.
            result.pattern += (c == ' ') ? ' ' : placeholder;
        }
    }
    return result;
}

std::string HintName(int code)
{
    static const std::array<const char*, 5> names = {"", "First Letter", "Missing Letter(s)", "List of choices",
                                                     "Answer highlighted in list"};
    return code >= 0 && code < 5 ? names[static_cast<std::size_t>(code)] : "";
}

std::string hintLongName(int code)
{
    static const std::array<const char*, 5> names = {
        "No Hint", "Show first letter of answer and Correct Letter(s) in Guess", "Show Correct Letter(s) in Guess",
        "Show list of words (correct answer plus 3 foils)", "Show list of words with answer highlighted"};
    return code >= 0 && code < 5 ? names[static_cast<std::size_t>(code)] : "";
}

} // namespace tutor
