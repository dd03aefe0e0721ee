#pragma once

#include <string>

namespace tutor {

// The letter pattern of a word against a guess, and how many of its letters were found.
struct LetterMatch {
    std::string pattern;
    int count = 0;
};

// Letters of the word found in the guess in the same order (letter case ignored) keep their
// place; the others become the placeholder, blanks stay blanks.
LetterMatch MatchLetters(const std::string& word, const std::string& guess, char placeholder);

// Short name of a hint code for the results report ("" for 0 and unknown codes).
std::string HintName(int code);
// Long name of a hint code as listed on the options screen.
std::string hintLongName(int code);

} // namespace tutor
