#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ExerciseView.h"

namespace tutor {

// How a text cue is printed into the cue box. measure(text, large) gives the text's size.
// warning is set (and the cue printed as it is) when a long cue neither fits nor can be split.
struct CueDecision {
    CueLayout layout;
    bool tooBig = false;
};
CueDecision layoutCue(const std::string& cue, TextSize box,
                      const std::function<TextSize(const std::string&, bool)>& measure);

// Scale of a picture in the cue panel, before and after the zoom factor.
double pictureScale(TextSize picture, TextSize panel, double zoom);

// The choices in display order. rotationStart (1..count) is drawn by the caller; it is
// ignored for the fixed Yes/No and True/False pairs.
std::vector<std::string> buildChoiceList(const std::vector<std::string>& wrongChoices, const std::string& answer,
                                         int choiceCount, int rotationStart, bool capitals);

// The answer as the choices show it: with two choices or fewer a yes/no or true/false answer,
// written in any case, becomes the word of the fixed pair ("no" becomes "No", or "NO" with
// capitals), so that it is judged and revealed as the patient sees it. Any other answer is
// returned as it is.
std::string answerAsShown(const std::string& answer, int choiceCount, bool capitals);

// The feedback phrases by number (praise 1..4, wrong 1..5).
std::string PraisePhrase(int n);
// The words after a wrong answer (n: 1..5, drawn at random). "You missed that one" is for the
// last try only: with a try left, its place goes to "That's not right".
std::string WrongPhrase(int n, bool lastTry = true);
std::string WrongSentence(int n, bool lastTry = true);

// The instruction line of DisplayPrompt.
std::string instructionLine(int choicesType, const std::string& prompt);

// Module 11's clue: the phrase for the lesson's stem and relation number, or the stem itself.
std::string relationPhrase(const std::string& fileStem, int relationNumber);

// Font size of the response box by the length of its text.
double feedbackFontPoints(const std::string& text);

} // namespace tutor
