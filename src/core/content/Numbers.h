#pragma once

#include <string_view>

namespace tutor {

// A number read out of free text: digits and the first decimal separator are kept, every
// other character (signs included) is dropped; no digit gives 0. The separator is the
// system's ("intl" / "sDecimal"), read once by the program and passed in.
double dec(std::string_view text, char decimalSeparator = '.');

// Clamps value into [low, high]; true when it changed the value.
bool fTrim(int& value, int low, int high);

} // namespace tutor
