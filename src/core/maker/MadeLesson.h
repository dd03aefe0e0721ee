#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RandomNumbers.h"
#include "catalogue/LessonInfo.h"

namespace tutor {

// A lesson a therapist makes for one client from the client's own words, photos and voices.
// It is written in the library's own lesson format, so the exercise screen plays it as it
// plays a bundled lesson of the same kind.

enum class MadeLessonKind {
    PictureMatching, // a picture, choose its word (module 1, multiple choice)
    Naming,          // a picture, type its word (module 1, typed)
    Sentence,        // a sentence with a gap, choose the word that fills it (module 2)
    YesNo,           // a question read on screen, answer Yes or No (module 2, two choices)
};

// "picture-matching", "naming", "sentence", "yes-no".
std::string_view kindName(MadeLessonKind kind);
std::optional<MadeLessonKind> kindFromName(std::string_view name);

// How the exercise screen plays a kind: the module whose rules apply and the catalogue row
// fields (Title and DataDir are the lesson's own; FileStem is kLessonFileStem).
struct LessonShape {
    int module = 1;
    LessonInfo info;
};
LessonShape lessonShape(MadeLessonKind kind);

struct MadeItem {
    std::string word;        // the answer; for yes-no "yes" or "no"
    std::string sentence;    // sentence kind: the sentence with its gap ("____"); yes-no: the question
    std::string picture;     // file name in the lesson folder (picture kinds)
    std::string recording;   // file name in the lesson folder, may be empty
    std::vector<std::string> distractors; // at most three wrong choices
};

struct MadeLesson {
    std::string title;
    MadeLessonKind kind = MadeLessonKind::PictureMatching;
    bool enciphered = false;
    std::vector<MadeItem> items;
};

// The lesson file's name in a made lesson's folder, and the note beside it that keeps the
// title and kind (the lesson format itself has no place for them).
inline constexpr const char* kLessonFileStem = "lesson";
inline constexpr const char* kLessonFileName = "lesson.txt";
inline constexpr const char* kLessonNoteName = "about.txt";
// A therapist's lesson for one client is short; past this it is a mistake.
inline constexpr std::size_t kMaxMadeItems = 200;
inline constexpr std::size_t kMaxDistractors = 3;
inline constexpr std::size_t kMaxTitleCharacters = 80;
// The gap a sentence is written with, as the library writes it.
inline constexpr std::string_view kGap = "____";

// Whether a name may be a picture or a recording of a made lesson: a plain file name (no
// folder part, no "..", no leading dot) with a kind's ending (.bmp .png .jpg .jpeg .gif for
// pictures, .wav for recordings).
bool isPictureName(std::string_view name);
bool isRecordingName(std::string_view name);

// Every reason the lesson cannot be written, in words for the therapist, "item N: ..." for an
// item's. Empty when it can.
std::vector<std::string> lessonProblems(const MadeLesson& lesson);

// The lesson's lines in the library's format: CR LF after each line, values that hold a
// comma in double quotes. Call on a lesson without problems.
std::string lessonLinesText(const MadeLesson& lesson);
// The bytes of the lesson file: lessonLinesText, enciphered ("?" + hex) when asked.
std::string lessonFileBytes(const MadeLesson& lesson, std::string_view key);

struct MakerError {
    std::string text; // empty when nothing went wrong
};

// Writes the lesson file and its note into folder (made owner-only when missing). Each file is
// replaced whole or not at all: a failed save leaves the lesson as it was. The media the items
// name must be in the folder already (copyMediaInto).
bool saveMadeLesson(const std::string& folder, const MadeLesson& lesson, std::string_view key, MakerError* error);

// Reads a made lesson back from its folder, for editing. nullopt with the reason when it
// cannot be read.
std::optional<MadeLesson> readMadeLesson(const std::string& folder, std::string_view key, MakerError* error);

// Copies the file at source into folder, owner-only, under its own file name made safe
// (letters, digits, '-', '_', '.' kept; a name taken by a different file gets "-2", "-3"...).
// Returns the name in folder, or nullopt with the reason.
std::optional<std::string> copyMediaInto(const std::string& folder, const std::string& source, MakerError* error);

// Up to count wrong choices for word: first words of similar length (within two letters) with
// the same first letter, from the lesson's other words and the library's words, then the
// lesson's other words, then library words of similar length. Each tier is drawn from in
// random order; nothing equal to word (letter case ignored), no repeats, nothing that is not
// a plain word or phrase a lesson line can hold.
std::vector<std::string> chooseDistractors(std::string_view word, const std::vector<std::string>& lessonWords,
                                           const std::vector<std::string>& libraryWords, std::size_t count,
                                           const RandomDraw& draw);
// Fills the distractors of every item that has none (yes-no items get the other answer).
void fillDistractors(MadeLesson& lesson, const std::vector<std::string>& libraryWords, const RandomDraw& draw);

} // namespace tutor
