#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/LessonInfo.h"
#include "content/LessonLines.h"
#include "engine/ComposedLesson.h"
#include "history/ReviewQueries.h"

namespace tutor {

class LessonCatalogue;

// The spaced review as a lesson: the due items of a module, each played from its own line of
// its own lesson file, with its pictures and recordings from that lesson's folder.

// A lesson the review takes lines from: its catalogue row (title, pictures, answer type,
// prompt), its file and the folder of its media.
struct ReviewSourceLesson {
    LessonInfo info;
    std::string path;        // the lesson file
    std::string mediaFolder; // ends in '/'
};

// Finds the lesson of an item by its file stem (none: no such lesson any more).
using FindReviewLesson = std::function<std::optional<ReviewSourceLesson>(const std::string& lessonFile)>;
// Reads a lesson's lines (none: the file is missing or unreadable).
using ReadReviewLesson = std::function<std::optional<LessonLines>(const ReviewSourceLesson& lesson)>;

// The review ready to play.
struct ReviewLesson {
    LessonInfo lesson;       // Title "Review"; the answer type and pictures of its items' lessons
    ComposedLesson composed; // the items' lines, each with its source
    int itemsPlayed = 0;     // items found and played
    // Items left out, one line each for the log: lesson gone, line gone, or another answer type.
    std::vector<std::string> leftOut;
    bool empty() const { return composed.lines.Count == 0; }
};

inline constexpr const char* kReviewTitle = "Review";
// The file name the review's own run is recorded under.
inline constexpr const char* kReviewRunFile = "review";

// Builds the review of `items` (as ReviewQueries::dueItems orders them) for `module`. Each item
// is looked for in its own lesson: in the story module (3) the story whose text is the item's
// cue brings all its questions; elsewhere the line whose cue and answer are the item's (letter
// case aside, as a lesson may be played in capitals). A review has one answer type, the most
// overdue item's: items of lessons answered the other way are left for the next review.
// An item whose lesson or line cannot be found is left out, never an error.
ReviewLesson buildReviewLesson(int module, const std::vector<ReviewItem>& items, const FindReviewLesson& find,
                               const ReadReviewLesson& read);

// The catalogue's lessons of a module, found by file stem, with their media in dataDir.
FindReviewLesson catalogueLessons(const LessonCatalogue& catalogue, int module, const std::string& dataDir);
// Reads lesson files from disk without asking anyone (a missing file is no message box):
// story lessons (module 3) as plain text, others plain or enciphered with `cipherKey`.
ReadReviewLesson lessonFileReader(int module, std::string cipherKey);

// The words a therapist reads for an item: a picture cue by its name ("picture of cat"),
// a story by its opening words, then the answer ("picture of cat, answer: cat").
std::string reviewItemLabel(const ReviewItem& item);
// The review's counts in one line: "Due today: 3.  In practice: 5.  Learned: 2.  Stubborn: 1."
std::string reviewCountsLine(const ReviewCounts& counts);

} // namespace tutor
