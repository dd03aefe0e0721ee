#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maker/MadeLesson.h"

namespace tutor {

class SystemMessages;

// Where made lessons live: <clients folder>/lessons/<client number>/<one folder per lesson>/.
// Folder names come from titles and are made of letters, digits and '-' only, so a title
// never leads out of the client's folder.

// "<clientsFolder>/lessons/<number>/"; empty when number cannot name a folder.
std::string clientLessonsFolder(const std::string& clientsFolder, std::string_view clientNumber);

// The folder name a title gives: ASCII letters and digits lower-cased, every other run of
// bytes one '-', at most 40 characters, "lesson" when nothing is left.
std::string folderNameForTitle(std::string_view title);

// Makes a new, empty, owner-only folder for a lesson of this title in the client's lessons
// folder ("-2", "-3"... when the name is taken). Returns its path ending in '/'.
std::optional<std::string> createLessonFolder(const std::string& clientsFolder, std::string_view clientNumber,
                                              std::string_view title, MakerError* error);

struct MadeLessonEntry {
    std::string title;
    MadeLessonKind kind = MadeLessonKind::PictureMatching;
    std::string folder; // ends in '/'; the lesson file is folder + kLessonFileName
};

// The client's made lessons, by title (letter case ignored). Folders without a readable note
// and lesson file are left out.
std::vector<MadeLessonEntry> listClientLessons(const std::string& clientsFolder, std::string_view clientNumber);

// The lessons of these that a module plays (see lessonShape), in the order given.
std::vector<MadeLessonEntry> lessonsPlayedIn(const std::vector<MadeLessonEntry>& lessons, int module);

// The catalogue row that starts a made lesson: its kind's shape, its own title and folder.
LessonInfo madeLessonInfo(const MadeLessonEntry& entry);

// Removes one lesson folder of the client's, and nothing else: a folder that is not directly
// inside the client's lessons folder (after following links) is refused.
bool deleteClientLesson(const std::string& clientsFolder, std::string_view clientNumber, const std::string& folder,
                        MakerError* error);

// The words of the bundled word and sentence lessons (answers and wrong choices of modules 1
// and 2 that are single words), for choosing distractors. Unreadable lessons are skipped.
std::vector<std::string> libraryWords(SystemMessages& messages, const std::string& libraryFolder,
                                      std::string_view key);

} // namespace tutor
