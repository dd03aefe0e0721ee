#pragma once

#include <set>
#include <string>
#include <vector>

namespace tutor {

class SystemMessages;

// Checks lesson files in a lesson folder the way the program will read them: lines that do
// not parse, lines the reader never reaches, media that are named but missing or that would
// leave the folder, and the WH lesson's recordings. Problems are collected as
// "path:line: text" (or "path: text" for the file as a whole).
class LessonCheck {
public:
    LessonCheck(SystemMessages& messages, std::string folder, std::string key);

    // The files the program reads from the folder: the catalogue's lessons and the WH lesson.
    static std::vector<std::string> catalogueFiles(SystemMessages& messages);

    // name is a file in the folder (or a path, used as given when absolute). Story lessons
    // (module 3) are read line by line, all others as one plain or enciphered block.
    void checkFile(const std::string& name);

    const std::vector<std::string>& problems() const { return m_problems; }

private:
    void checkMedia(const std::string& path, int lineNumber, const std::string& name);
    void report(const std::string& path, int lineNumber, const std::string& text);
    bool existsInFolder(const std::string& name, std::string& caseVariant) const;

    SystemMessages& m_messages;
    std::string m_folder;
    std::string m_key;
    std::set<std::string> m_storyStems;
    std::vector<std::string> m_problems;
};

} // namespace tutor
