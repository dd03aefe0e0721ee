#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tutor::history {

// Lesson text is bytes: UTF-8 when it is valid UTF-8, Windows-1252 otherwise. The history
// keeps UTF-8, so the screen and the export read it one way.
std::string toUtf8(std::string_view bytes);

// "YYYY-MM-DD HH:MM:SS".
std::string timeText(const std::tm& t);

// One CSV cell: a text a spreadsheet would run as a formula (first character = + - @, tab or
// carriage return) gets a leading apostrophe, and a cell holding a comma, a quote or a line
// break is quoted with its quotes doubled.
std::string csvCell(std::string_view text);

} // namespace tutor::history
