#pragma once

#include <string>
#include <string_view>

#include "base/Text.h" // lowerAscii, upperAscii and expandLineBreaks, which option users need

namespace tutor {

// Option strings: "key=value" items separated by ';' ("top=.5;left=.7 ;modal=1").
// Keys match without regard to letter case, at the start of the text or right after a ';'.
// Positions are 1-based, as the routines that use them count.

// Finds the item of key (which ends in '='). start is the item's first character, end its
// last (the character before the next ';', or the end of the text).
bool FindTagInString(std::string_view text, std::string_view key, std::size_t& start, std::size_t& end);

// The value of key exactly as written (blanks kept), or "" when the key is absent or empty.
// The '=' is added to key when missing. Never fails on malformed text.
std::string GetTagString(std::string_view text, std::string_view key);

// Writes key=value into text: replaces the key's item when present, otherwise appends
// "key=value;" (after a ';' when the text does not end with one).
void SetTagString(std::string& text, std::string_view key, std::string_view value);

// Lenient leading-number reading: leading blanks skipped, then an optional sign, digits,
// a decimal point and an exponent; anything after the number is ignored; 0 when the
// text does not start with a number (".7 " reads 0.7, "abc" reads 0).
double leadingNumber(std::string_view text);

// The number of key, read leniently (absent or empty keys read 0).
double tagNumber(std::string_view text, std::string_view key);

// Plain text form of a number as tags store it: whole numbers without a decimal point.
std::string numberText(double value);

} // namespace tutor
