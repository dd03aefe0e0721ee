#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tutor {

// A lesson in memory: lines 1..Count (slot 0 unused), at most kCapacity.
struct LessonLines {
    static constexpr int kCapacity = 1000;
    std::vector<std::string> Lines = std::vector<std::string>(1);
    std::int16_t Count = 0;

    const std::string& line(int i) const { return Lines.at(static_cast<std::size_t>(i)); }
    void clear()
    {
        Lines.assign(1, std::string());
        Count = 0;
    }
};

// One line split into comma-delimited values: fields 1..Count (slot 0 unused). Count may
// exceed kCapacity; only the first kCapacity fields are kept. Slots past Count stay empty:
// write fields only within 1..Count (the parser clears no more than that).
struct CDVFields {
    static constexpr int kCapacity = 100;
    std::array<std::string, kCapacity + 1> Fields;
    std::int16_t Count = 0;

    // Field i, or empty text when i is outside 1..kCapacity.
    const std::string& field(int i) const;
};

} // namespace tutor
