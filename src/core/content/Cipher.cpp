#include "content/Cipher.h"

#include <array>

namespace tutor {

namespace {

constexpr std::size_t kKeyRoom = 255;

// Hex digit values; -1 for anything else.
constexpr std::array<signed char, 256> makeHexTable()
{
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
        table[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<signed char>(c - 'A' + 10);
    }
    return table;
}

constexpr std::array<signed char, 256> kHexValue = makeHexTable();

} // namespace

void CipherCore(std::string& plain, std::string& cipherText, std::string_view key)
{
    const bool enciphering = !plain.empty();
    const std::string_view source = enciphering ? std::string_view(plain) : std::string_view(cipherText);
    std::string result;
    const std::size_t keyLength = key.size() < kKeyRoom ? key.size() : kKeyRoom;
    if (keyLength > 0) {
        result.resize(source.size());
        unsigned prev = 85;
        std::size_t j = 0;
        for (std::size_t i = 1; i <= source.size(); ++i) {
            const unsigned c = static_cast<unsigned char>(source[i - 1]);
            // i / 9 rounded; it never falls on a half.
            const unsigned r = static_cast<unsigned>(((i + 4) / 9) % 255);
            const unsigned o = (c ^ static_cast<unsigned char>(key[j]) ^ prev ^ r) & 0xFFu;
            result[i - 1] = static_cast<char>(o);
            // Both directions chain on the plain byte, which makes deciphering the inverse.
            prev = enciphering ? c : o;
            if (++j == keyLength)
                j = 0;
        }
    }
    if (enciphering)
        cipherText = std::move(result);
    else
        plain = std::move(result);
}

std::string BinaryToHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        hex[2 * i] = kDigits[b >> 4];
        hex[2 * i + 1] = kDigits[b & 0x0F];
    }
    return hex;
}

std::string HexToBinary(std::string_view hex, bool* valid)
{
    std::string bytes((hex.size() + 1) / 2, '\0');
    bool allHex = true;
    for (std::size_t i = 0, k = 0; i < hex.size(); i += 2, ++k) {
        const int hi = kHexValue[static_cast<unsigned char>(hex[i])];
        const int lo = i + 1 < hex.size() ? kHexValue[static_cast<unsigned char>(hex[i + 1])] : -2;
        int value = 0;
        if (hi < 0) {
            allHex = false;
        } else if (lo == -2) {
            value = hi; // lone last digit
        } else if (lo < 0) {
            allHex = false;
            value = hi;
        } else {
            value = hi * 16 + lo;
        }
        bytes[k] = static_cast<char>(value);
    }
    if (valid)
        *valid = allHex;
    return bytes;
}

void cipher(std::string& plain, std::string& hex, std::string_view key)
{
    if (!plain.empty() && hex.empty()) {
        std::string cipherText;
        CipherCore(plain, cipherText, key);
        hex = BinaryToHex(cipherText);
    } else if (plain.empty()) {
        std::string cipherText = HexToBinary(hex);
        CipherCore(plain, cipherText, key);
    }
}

} // namespace tutor
