#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LessonInfo.h"

namespace tutor {

class ModuleProfile;
class SystemMessages;

// The lessons the program knows: 61 slots, filled once when the main menu loads and never
// changed afterwards. Slots 0, 20, 28-30 and 46-60 stay empty.
class LessonCatalogue {
public:
    static constexpr int kSlots = 61;
    static constexpr const char* kMultipleChoiceColumn = "Multiple Choice";
    static constexpr const char* kFillInColumn = "Fill in the Blank";
    static constexpr const char* kParagraphColumn = "Lesson";

    // Fills every row of the table through PopulateLesson.
    explicit LessonCatalogue(SystemMessages& messages);

    // Fills slot index. Graphic letter "G" (any case) sets IsGraphic; choice letter "M"/"F"
    // (any case) sets IsMultipleChoice to 1/0, any other letter leaves it and is traced. An
    // index outside 0..60 is reported and changes nothing.
    void PopulateLesson(int index, std::string_view moduleName, std::string_view fileStem, std::string_view title,
                        std::string_view graphicLetter, std::string_view choiceLetter, std::string_view prompt);

    const std::array<LessonInfo, kSlots>& Lessons() const { return m_lessons; }
    // Slot index; an empty row for an index outside 0..60.
    const LessonInfo& lesson(int index) const;

    // Catalogue rows a module offers, in index order (its profile's rows).
    static std::vector<int> rowsForModule(int module);
    // A lesson button's caption: the title up to its first colon, or the whole title.
    static std::string buttonCaption(std::string_view title);
    // The heading of the column a row's button goes to: "Multiple Choice" or "Fill in the
    // Blank" by the row's choice mode; a module with one column heads it "Lesson".
    static std::string columnHeading(const ModuleProfile& module, const LessonInfo& row);

private:
    SystemMessages& m_messages;
    std::array<LessonInfo, kSlots> m_lessons;
};

} // namespace tutor
