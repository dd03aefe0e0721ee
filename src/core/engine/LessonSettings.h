#pragma once

#include <string>

namespace tutor {

// The few settings the exercise screen reads and writes itself (debugging flag, zoom, story
// font, the placeholder character), all in the program settings file.
class LessonSettings {
public:
    virtual ~LessonSettings() = default;
    virtual std::string get(const std::string& section, const std::string& key, const std::string& def) = 0;
    // False when the value could not be stored.
    virtual bool save(const std::string& section, const std::string& key, const std::string& value) = 0;
};

} // namespace tutor
