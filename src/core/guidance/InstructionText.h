#pragma once

#include <string>
#include <vector>

#include "app/ModuleProfile.h"

namespace tutor {

// What the instructions screen needs to know about the lesson at hand.
struct InstructionInputs {
    ModuleProfile module;      // the module of the lesson
    bool plus = false;         // gPlus: the spoken-content variant
    bool multipleChoice = true; // gLesson.IsMultipleChoice
    int timeToDisplayPrompt = -1; // -1 memory training off, 0 until the user responds, n seconds
    int relation = 0;          // the word-relation lesson's number
    bool writtenHintVisible = false;
    bool spokenHintVisible = false;
    bool spokenAnswerVisible = false;
};

// The instruction lines for a lesson, blocks separated by an empty line.
std::vector<std::string> instructionLines(const InstructionInputs& in);
// The same joined by line breaks ("\r\n").
std::string instructionText(const InstructionInputs& in);

} // namespace tutor
