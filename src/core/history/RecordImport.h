#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutor {

// A lesson block of a client's text progress record, read back as a session without
// exercise detail.
struct ImportedSession {
    std::string startedAt; // "YYYY-MM-DD HH:MM:00" (the record keeps minutes)
    std::string lessonTitle;
    int exercises = 0;                     // attempted and skipped
    std::optional<int> firstTryCorrect;    // when the block gives the first-try share
};

// Every whole block of the record that names its date and lesson; blocks that do not (a file
// we did not write, a hand edit) are passed over.
std::vector<ImportedSession> sessionsOfRecord(std::string_view record);

// One block (the text between its two rules and the block's end line).
std::optional<ImportedSession> sessionOfBlock(std::string_view block);

} // namespace tutor
