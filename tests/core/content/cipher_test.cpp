/*
 * Tests cipher and the hex helpers it builds on. cipher enciphers when given a plain text and an
 * empty hex output, deciphers when the plain side is empty, and does nothing when both are filled.
 * Known vectors pin the exact output. Longer texts check round trips across all byte values and
 * under a key other than the default.
 */
#include "content/Cipher.h"

#include <gtest/gtest.h>

#include <string>

using namespace tutor;

namespace {

struct Vector {
    std::string plain;
    std::string hex;
};

// Worked out by hand from the chained XOR: prev starts at 85, the round term turns 1 at the
// fifth byte, the key wraps after ten.
class CipherKnownVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(CipherKnownVectors, enciphers_to_the_known_hex_and_back)
{
    std::string plain = GetParam().plain;
    std::string hex;
    cipher(plain, hex);
    EXPECT_EQ(hex, GetParam().hex);

    std::string back;
    std::string hexIn = GetParam().hex;
    // The plain side goes in empty, so this call runs in the deciphering direction.
    cipher(back, hexIn);
    EXPECT_EQ(back, GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Table, CipherKnownVectors,
                         ::testing::Values(Vector{"Hi", "7057"},
                                           Vector{"The cat sat.", "6C4A66212A7766222269792D"},
                                           Vector{"caf\xE9, na\xEFve", "5B746CEBAC793D79FFE27F"}));

TEST(Cipher, every_byte_value_in_a_text_longer_than_the_key_round_trips)
{
    std::string original;
    // Three runs of all 256 byte values make 768 bytes, so the key wraps many times. The hex comes
    // out at 1536 digits, two per byte.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            original += static_cast<char>(b);
    std::string plain = original;
    std::string hex;
    cipher(plain, hex);
    ASSERT_EQ(hex.size(), original.size() * 2);
    std::string back;
    cipher(back, hex);
    EXPECT_EQ(back, original);
}

TEST(Cipher, another_key_gives_another_text_and_its_own_round_trip)
{
    std::string plain = "apple,pear,plum,peach";
    std::string withDefault;
    std::string withOther;
    cipher(plain, withDefault);
    // The third argument replaces the default key, and the same key must be passed again to get
    // the text back.
    cipher(plain, withOther, "qwerty");
    EXPECT_NE(withDefault, withOther);
    std::string back;
    cipher(back, withOther, "qwerty");
    EXPECT_EQ(back, plain);
}

TEST(Cipher, does_nothing_when_both_texts_are_given)
{
    std::string plain = "abc";
    std::string hex = "0102";
    cipher(plain, hex);
    EXPECT_EQ(plain, "abc");
    EXPECT_EQ(hex, "0102");
}

TEST(Cipher, an_empty_key_gives_an_empty_result)
{
    std::string plain = "abc";
    std::string cipherText;
    // Calls CipherCore directly, since the tests elsewhere only ever pass cipher a key that is not
    // empty.
    CipherCore(plain, cipherText, "");
    EXPECT_EQ(cipherText, "");
}

struct HexCase {
    std::string hex;
    std::string bytes;
    bool valid;
};

class HexDecoding : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexDecoding, reads_pairs_of_digits)
{
    // valid starts as the opposite of the expected answer, so a case passes only if HexToBinary
    // writes it.
    bool valid = !GetParam().valid;
    EXPECT_EQ(HexToBinary(GetParam().hex, &valid), GetParam().bytes);
    EXPECT_EQ(valid, GetParam().valid);
}

// An odd trailing digit is dropped and the text still counts as valid, as "414" gives two bytes. A
// bad pair clears valid but still yields a byte, as "ZZ" gives a zero byte before "41" is read.
INSTANTIATE_TEST_SUITE_P(Table, HexDecoding,
                         ::testing::Values(HexCase{"0AFF", std::string("\x0A\xFF"), true},
                                           HexCase{"0aff", std::string("\x0A\xFF"), true},
                                           HexCase{"", "", true},
                                           HexCase{"414", std::string("A\x04"), true},
                                           HexCase{"ZZ41", std::string("\0A", 2), false},
                                           HexCase{"A?", std::string("\x0A"), false}));

TEST(Hex, writes_two_uppercase_digits_per_byte)
{
    EXPECT_EQ(BinaryToHex(std::string("\x0A\xFF\x00", 3)), "0AFF00");
}

} // namespace
