#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/CdvFields.h"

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

} // namespace tutor
