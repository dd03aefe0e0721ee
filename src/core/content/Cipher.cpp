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

namespace {

// One pass of the chained XOR. Both directions chain on the plain byte, which makes
// deciphering the inverse of enciphering.
template <bool Enciphering>
void chainedXor(const unsigned char* in, unsigned char* out, std::size_t size, const unsigned char* key,
                std::size_t keyLength)
{
    unsigned prev = 85;
    std::size_t j = 0;
    // R = i / 9 rounded (i counts from 1; it never falls on a half) = (i + 4) / 9, kept
    // mod 255 and stepped every ninth byte instead of divided out per byte.
    unsigned r = 0;
    unsigned untilStep = 5; // R first becomes 1 at i = 5
    for (std::size_t k = 0; k < size; ++k) {
        if (--untilStep == 0) {
            r = r == 254 ? 0 : r + 1;
            untilStep = 9;
        }
        const unsigned c = in[k];
        // The terms that don't depend on the previous byte first, so the chain is one XOR.
        const unsigned o = ((c ^ key[j] ^ r) ^ prev) & 0xFFu;
        out[k] = static_cast<unsigned char>(o);
        prev = Enciphering ? c : o;
        if (++j == keyLength)
            j = 0;
    }
}

} // namespace

void CipherCore(std::string& plain, std::string& cipherText, std::string_view key)
{
    const bool enciphering = !plain.empty();
    const std::string_view source = enciphering ? std::string_view(plain) : std::string_view(cipherText);
    std::string result;
    const std::size_t keyLength = key.size() < kKeyRoom ? key.size() : kKeyRoom;
    if (keyLength > 0) {
        result.resize(source.size());
        const auto* in = reinterpret_cast<const unsigned char*>(source.data());
        auto* out = reinterpret_cast<unsigned char*>(result.data());
        const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
        if (enciphering)
            chainedXor<true>(in, out, source.size(), keyBytes, keyLength);
        else
            chainedXor<false>(in, out, source.size(), keyBytes, keyLength);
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
    const auto* in = reinterpret_cast<const unsigned char*>(hex.data());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t pairs = hex.size() / 2;
    bool allHex = true;
    for (std::size_t k = 0; k < pairs; ++k) {
        const int hi = kHexValue[in[2 * k]];
        const int lo = kHexValue[in[2 * k + 1]];
        if ((hi | lo) >= 0) {
            out[k] = static_cast<unsigned char>(hi * 16 + lo);
        } else {
            // Read like a number prefix: "ZZ" gives 0, "AZ" gives 10.
            allHex = false;
            out[k] = static_cast<unsigned char>(hi < 0 ? 0 : hi);
        }
    }
    if (hex.size() % 2 != 0) {
        // A lone last digit is a number of its own.
        const int last = kHexValue[in[hex.size() - 1]];
        if (last < 0)
            allHex = false;
        out[pairs] = static_cast<unsigned char>(last < 0 ? 0 : last);
    }
    if (valid)
        *valid = allHex;
    return bytes;
}

std::string decipherHex(std::string_view hex, std::string_view key, bool* valid)
{
    const std::size_t keyLength = key.size() < kKeyRoom ? key.size() : kKeyRoom;
    const std::size_t pairs = hex.size() / 2;
    std::string plain(keyLength == 0 ? 0 : pairs, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(hex.data());
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    int bad = 0;
    unsigned prev = 85;
    std::size_t j = 0;
    unsigned r = 0;
    unsigned untilStep = 5;
    for (std::size_t k = 0; k < plain.size(); ++k) {
        const int hi = kHexValue[in[2 * k]];
        const int lo = kHexValue[in[2 * k + 1]];
        bad |= hi | lo; // negative once any digit was not hex
        const unsigned c = ((static_cast<unsigned>(hi) << 4) | static_cast<unsigned>(lo)) & 0xFFu;
        if (--untilStep == 0) {
            r = r == 254 ? 0 : r + 1;
            untilStep = 9;
        }
        const unsigned o = ((c ^ keyBytes[j] ^ r) ^ prev) & 0xFFu;
        out[k] = static_cast<unsigned char>(o);
        prev = o;
        if (++j == keyLength)
            j = 0;
    }
    if (bad < 0 || hex.size() % 2 != 0) {
        // Damaged or cut text: the careful reading of HexToBinary, then the chain.
        std::string cipherText = HexToBinary(hex, valid);
        std::string result;
        CipherCore(result, cipherText, key);
        return result;
    }
    if (valid)
        *valid = true;
    return plain;
}

void cipher(std::string& plain, std::string& hex, std::string_view key)
{
    if (!plain.empty() && hex.empty()) {
        std::string cipherText;
        CipherCore(plain, cipherText, key);
        hex = BinaryToHex(cipherText);
    } else if (plain.empty()) {
        plain = decipherHex(hex, key);
    }
}

std::string_view usableCipherKey(std::string_view configured)
{
    for (const char c : configured)
        if (c != ' ' && c != '\t')
            return configured;
    return kDefaultCipherKey;
}

bool looksLikeLessonText(std::string_view text)
{
    // Lesson text has no control bytes; a wrong key leaves one every hundred bytes or so, a
    // cut or damaged file only a stray one or two.
    std::size_t odd = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n' && byte != 0x1A)
            ++odd;
    }
    return odd <= 2;
}

} // namespace tutor
