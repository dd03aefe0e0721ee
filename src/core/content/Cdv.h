#pragma once

#include <cstdint>
#include <string_view>

#include "content/LessonLines.h"

namespace tutor {

// Splits a line at unquoted commas; double quotes protect commas and are dropped. Returns
// true when the field count fits CDVFields.
bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields);
// The same, keeping the double quotes in the fields.
bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields);

} // namespace tutor
