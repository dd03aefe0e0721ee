/*
 * Converts lesson text to and from its stored form. Enciphering XORs each byte with a repeating
 * key byte, the previous plain byte and a value that grows with position, then writes "?" and two
 * uppercase hex digits per byte. Deciphering checks that form, reads the hex pairs back and runs
 * the same chain.
 */
#include "LessonCipher.h"

#include <stdexcept>

namespace mediagen {

namespace {

// The chain runs on the plain character of each position, so the same loop both enciphers
// and deciphers; only which side is "plain" changes.
std::string cipherCore(const std::string& source, const std::string& key, bool enciphering)
{
    std::string result;
    result.reserve(source.size());
    // The chain's seed; both directions must start from the same value, or the first byte and
    // every byte after it decode wrongly.
    unsigned prev = 85;
    std::size_t j = 0;
    for (std::size_t i = 1; i <= source.size(); ++i) {
        const unsigned c = static_cast<unsigned char>(source[i - 1]);
        // Rises by one every nine positions: i = 1 to 4 gives 0, 5 to 13 gives 1, 14 to 22 gives
        // 2.
        const unsigned r = static_cast<unsigned>((i + 4) / 9);
        const unsigned k = static_cast<unsigned char>(key[j]);
        const unsigned o = (c ^ k ^ prev ^ (r % 255)) & 0xFF;
        result.push_back(static_cast<char>(o));
        // Either way prev ends up holding the plain byte: c when enciphering, the recovered o when
        // deciphering.
        prev = enciphering ? c : o;
        j = (j + 1) % key.size();
    }
    return result;
}

} // namespace

std::string encipherLesson(const std::string& plain, const std::string& key)
{
    static const char* const digits = "0123456789ABCDEF";
    const std::string cipherText = cipherCore(plain, key, true);
    std::string out = "?";
    out.reserve(1 + cipherText.size() * 2);
    for (unsigned char c : cipherText) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

std::string decipherLesson(const std::string& stored, const std::string& key)
{
    // A valid stored string is "?" plus whole hex pairs, so its length is always odd, e.g. 1 + 2 ×
    // 5 = 11 for five bytes.
    if (stored.empty() || stored[0] != '?' || stored.size() % 2 != 1)
        throw std::runtime_error("not an enciphered lesson");
    std::string cipherText;
    for (std::size_t i = 1; i + 1 < stored.size(); i += 2)
        cipherText.push_back(static_cast<char>(std::stoi(stored.substr(i, 2), nullptr, 16)));
    return cipherCore(cipherText, key, false);
}

} // namespace mediagen
