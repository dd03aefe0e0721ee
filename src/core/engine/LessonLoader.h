#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/LessonInfo.h"
#include "content/LessonLines.h"
#include "engine/ComposedLesson.h"

namespace tutor {

struct AppState;
struct UserOptions;
struct WordLists;
class ExerciseType;
class LessonSettings;
class RandomNumbers;
class SystemMessages;

// A lesson read from its file and made ready to play: the lines in playing order and what
// the kind of exercise and the options make of them.
struct PreparedLesson {
    std::string path;
    LessonLines lines;
    int choicesType = 1;        // 1 choices, 0 typed, as the lesson asks
    int responseMode = 1;       // the lesson's own way of answering
    bool storyMode = false;
    bool shuffled = false;      // the exercises were put in random order
    std::array<std::int16_t, 301> storyNumbers{}; // story of each line (1..300)
    std::vector<std::pair<std::string, int>> storyEntries; // "# n" and the story's first line
    int whTypeCount = 0;
    int relationNumber = 0;
    int repeats = 0;            // times the lesson is played again
    bool writtenHintsOn = false;
    bool spokenHintsOn = false;
    bool hintButton = false;
    int clearPromptMs = 0;      // memory practice: the cue is read for this long
    double zoom = 1.0;
    int zoomIndex = 0;
    std::string hintSuffix;
    std::string storyFont;
    int storyFontSize = 0;
};

// What loading reads and where it reports.
struct LoaderInputs {
    const AppState& app;
    const UserOptions& options;
    SystemMessages& messages;
    LessonSettings& settings;
    RandomNumbers& random;
    const std::string& cipherKey;
};

// Reads and prepares the lesson file at path for the given kind of exercise. Debug and
// testing modes check the media the lesson names and say what is missing.
// composed: lines taken from other lessons (the review) stand in for the file; they are
// played as given (not shuffled, numbered or checked against one folder).
PreparedLesson loadLesson(const LoaderInputs& in, const LessonInfo& lesson, const ExerciseType& type,
                          const std::string& path, const ComposedLesson* composed = nullptr);

// Why a lesson that put no exercise on screen did not start, for the patient; empty when the
// lesson reader has already said so (a missing or too big file).
std::string unplayableLessonMessage(const std::string& path, bool plainTextFile);

} // namespace tutor
