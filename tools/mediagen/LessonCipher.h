#pragma once

#include <string>

namespace mediagen {

// Enciphers a plain lesson into the stored form the tutor deciphers: "?" followed by the
// chained-XOR cipher text written as two uppercase hex digits per character.
std::string encipherLesson(const std::string& plain, const std::string& key = "mvkdhtrwpz");

// The inverse, used to check every enciphered file before it is written.
std::string decipherLesson(const std::string& stored, const std::string& key = "mvkdhtrwpz");

} // namespace mediagen
