#pragma once

#include <cstdint>
#include <string>

namespace tutor {

// One catalogue row; also the current-lesson record gLesson.
struct LessonInfo {
    std::string Title;                // as listed; the WH lesson replaces it at start
    std::string FileStem;             // lesson data file without ".txt"
    std::string DataDir;              // empty in the catalogue; gDataDir once a lesson starts
    std::int16_t IsGraphic = 0;       // 1: the lesson shows pictures
    std::int16_t IsMultipleChoice = 0; // 1: multiple choice, 0: typed answer
    std::string Prompt;               // completes the instruction shown to the patient
    std::int16_t WideLayout = 0;      // Boolean, set at lesson start
    std::string ModuleName;
};

} // namespace tutor
