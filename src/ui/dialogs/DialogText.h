#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tutor {

// Core texts are bytes: UTF-8 when they are valid UTF-8, Windows-1252 otherwise.
QString toQString(std::string_view bytes);
// New text leaves the screens as UTF-8.
std::string toBytes(const QString& text);
// "\r\n" from the core becomes a plain line break on screen.
QString toDisplayText(std::string_view bytes);

} // namespace tutor
