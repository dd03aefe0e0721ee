#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tutor {

// Option strings: items "key=value" separated by ";", keys matched without regard to letter
// case at the start of the string or after a ";". Used by message boxes, cue cards, form
// tags and the command line.

// Finds the item of key (which should end in "="). On success start and end are the 1-based
// positions of the item's first and last characters.
bool FindTagInString(std::string_view text, std::string_view key, std::size_t& start, std::size_t& end);

// The value of key exactly as written (blanks kept), or "" when the key is absent or empty.
std::string GetTagString(std::string_view text, std::string_view key);

// Lenient leading-number conversion for option values: leading blanks skipped, an optional
// sign, digits with an optional decimal point; anything that is not a number gives 0.
double leadingNumber(std::string_view text);

} // namespace tutor
