#pragma once

#include <ctime>
#include <string>

namespace tutor {

// Dates in English whatever the system's language, as the records have always had them.
namespace DateTexts {

// "mmmm dd, yyyy  h:mm am/pm": "March 07, 2026  9:05 am"
std::string recordDate(const std::tm& t);
// "dddd, mmm  d, yyyy": "Saturday, Mar  7, 2026"
std::string screenDate(const std::tm& t);

} // namespace DateTexts

} // namespace tutor
