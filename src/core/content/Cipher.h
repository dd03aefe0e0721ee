#pragma once

#include <string>
#include <string_view>

namespace tutor {

// The key lessons were enciphered with; the program reads the key from the shared settings
// ("Lessons" / "Cipher Key") with this as the default.
inline constexpr std::string_view kDefaultCipherKey = "mvkdhtrwpz";

// The key to decipher lessons with: the configured one, or the built-in key when the setting
// is empty or blank (such a key would decipher every lesson to nothing).
std::string_view usableCipherKey(std::string_view configured);

// Whether deciphered bytes can be lesson text: a key that does not fit scatters control bytes
// through it, where a damaged file has only a stray one or two.
bool looksLikeLessonText(std::string_view text);

// Chained XOR over bytes. Enciphers plain into cipherText when plain is not empty,
// otherwise deciphers cipherText into plain. Only the first 255 key bytes are used; an empty
// key gives an empty result.
void CipherCore(std::string& plain, std::string& cipherText, std::string_view key);

// Two uppercase hex digits per byte.
std::string BinaryToHex(std::string_view bytes);
// Two hex digits per byte; a lone trailing digit is read on its own. A pair that is not hex
// is read like a number prefix ("ZZ" gives 0, "AZ" gives 10) and clears *valid when given.
std::string HexToBinary(std::string_view hex, bool* valid = nullptr);

// HexToBinary and deciphering in one pass: what cipher() gives for an empty plain text.
std::string decipherHex(std::string_view hex, std::string_view key, bool* valid = nullptr);

// Fills whichever argument is empty: plain -> hex (encipher), or hex -> plain (decipher).
// Both non-empty: nothing happens.
void cipher(std::string& plain, std::string& hex, std::string_view key = kDefaultCipherKey);

} // namespace tutor
