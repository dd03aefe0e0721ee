#pragma once

#include <ctime>
#include <string>

// Dates in English whatever the system's language, as the records have always had them.
namespace tutor::DateTexts {

// "mmmm dd, yyyy  h:mm am/pm": "March 07, 2026  9:05 am"
std::string recordDate(const std::tm& t);
// "dddd, mmm  d, yyyy": "Saturday, Mar  7, 2026"
std::string screenDate(const std::tm& t);

} // namespace tutor::DateTexts
