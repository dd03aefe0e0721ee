#pragma once

#include <QString>

#include <string>

namespace tutor::ui {

// The core keeps text as bytes. Lesson and settings files may be UTF-8 or the older
// single-byte Windows-1252: decode UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString toQString(const std::string& bytes);
// New text is written as UTF-8.
std::string fromQString(const QString& text);
// Decoded as toQString, with the core's "\r\n" line breaks made plain line breaks for display.
QString toDisplayText(const std::string& bytes);

} // namespace tutor::ui
