#pragma once

#include <cstdint>
#include <string_view>

#include "content/LessonLines.h"

namespace tutor {

class SystemMessages;

// Splits a line at unquoted commas; double quotes protect commas and are dropped. Returns
// true when the field count fits CDVFields.
bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields);
// The same, keeping the double quotes in the fields.
bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields);

// As above; a line of more than 100 fields also shows "Error in iParseCDV()" in debugging mode.
bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages);
bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages);

} // namespace tutor
