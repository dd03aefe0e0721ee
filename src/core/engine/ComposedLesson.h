#pragma once

#include <string>
#include <vector>

#include "content/LessonLines.h"

namespace tutor {

// Where one line of a composed lesson comes from: its own lesson, whose folder holds the
// line's pictures and recordings and whose file and title its trials are recorded under.
struct LineSource {
    std::string lessonFile;  // the lesson file's stem
    std::string lessonTitle;
    std::string mediaFolder; // ends in '/'
    int relationNumber = 0;  // word relations: the relation the lesson asks for
    int whType = 0;          // WH questions: the question type the line asks (0: drawn)
};

// A lesson whose lines are taken from several lesson files (the spaced review): the lines in
// playing order and, line by line, where each comes from. Played as written: never shuffled,
// never numbered again (a WH line already carries its number in its own lesson).
struct ComposedLesson {
    LessonLines lines;
    std::vector<LineSource> sources; // by line, 1..Count (slot 0 unused)
};

} // namespace tutor
