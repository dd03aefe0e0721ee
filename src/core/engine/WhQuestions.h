#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tutor {

class RandomNumbers;

// The question word of a WH type and the word for what it asks about.
struct WhWords {
    std::string question;
    std::string meaning;
};

// One printed piece of a WH hint line; pieces alternate between the normal and the
// emphasised style.
struct WhSegment {
    std::string text;
    bool emphasised = false;
    bool operator==(const WhSegment&) const = default;
};

// The six question types (1 Who .. 6 How) of the WH lessons.
class WhQuestions {
public:
    using TypeFlags = std::array<std::int16_t, 7>; // slots 1..6, 1 = chosen

    // Question word and meaning word of a type; any other code gives the invalid-type text.
    static WhWords whQuestionWord(int type);
    static int chosenCount(const TypeFlags& types);

    // A chosen type drawn at random. fields (1-based, slot 0 unused) are the exercise's
    // values: a type whose question is empty gives way to another chosen type that has one.
    // substituted is set when that happened.
    static int PickWhType(RandomNumbers& random, const TypeFlags& types, const std::vector<std::string>& fields,
                          bool* substituted = nullptr);

    // START LESSON with the types checked on the main menu: with two or more, they become the
    // chosen types and the lesson's title lists them ("Who Where "); with fewer, nothing is
    // changed and there is no title.
    static std::optional<std::string> chooseTypes(const TypeFlags& checked, TypeFlags& chosen);

    // The hint lines: "who ~means a ~person" and "person~ is ~<answer>", in lower case.
    static std::string hintA(int type);
    static std::string hintB(int type, const std::string& answer);
    // A hint line split at each "~" behind a leading one; the first piece is empty.
    static std::vector<WhSegment> displaySegments(const std::string& text);
};

} // namespace tutor
