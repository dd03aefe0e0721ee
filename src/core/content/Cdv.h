#pragma once

#include <cstdint>
#include <string_view>

#include "base/CdvFields.h"

namespace tutor {

class SystemMessages;

// The field parser of base/CdvFields.h, reporting a line of more than 100 fields: it also
// shows "Error in iParseCDV()" in debugging mode.
bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages);
bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields, SystemMessages& messages);

} // namespace tutor
