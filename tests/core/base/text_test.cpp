/*
 * Tests the byte-level text helpers: trimming, ASCII and locale case mapping, case-insensitive
 * comparison and search, and counting and shortening characters. In the trim and compare tables
 * each row holds the expected result of every variant, so one input checks all the variants
 * against each other. The locale tests change LC_CTYPE and put the saved name back before they
 * return, because the other tests expect the "C" locale.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace tutor;

namespace {

struct TrimCase {
    std::string text;
    std::string spaces;         // trimSpaces
    std::string spacesAndTabs;  // trimSpacesAndTabs
};

class Trim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trim, each_variant_takes_away_only_its_own_bytes)
{
    const TrimCase& c = GetParam();
    EXPECT_EQ(trimSpaces(c.text), c.spaces);
    EXPECT_EQ(trimSpacesAndTabs(c.text), c.spacesAndTabs);
    // isBlank is tied to the wider trim, so a lone tab counts as blank even though trimSpaces
    // keeps it.
    EXPECT_EQ(isBlank(c.text), c.spacesAndTabs.empty());
}

// The rows mark the limits. trimSpaces keeps tabs, and neither variant removes \r, \n or bytes
// from 0x80 on. Inner spaces and tabs stay in every row.
INSTANTIATE_TEST_SUITE_P(Table, Trim,
                         ::testing::Values(TrimCase{"", "", ""}, TrimCase{"   ", "", ""}, TrimCase{"\t", "\t", ""},
                                           TrimCase{" a b ", "a b", "a b"}, TrimCase{"x", "x", "x"},
                                           TrimCase{" \ta\t ", "\ta\t", "a"}, TrimCase{"\t a \t", "\t a \t", "a"},
                                           TrimCase{"a\r\n", "a\r\n", "a\r\n"}, TrimCase{" \xA0 ", "\xA0", "\xA0"}));

TEST(Trim, any_takes_the_given_bytes_from_both_ends_only)
{
    // trimAny removes any byte of its set from each end, so the newline inside the text survives.
    // An empty set leaves the text as it is.
    EXPECT_EQ(trimAny("\r\n a\nb \t\n", " \t\r\n"), "a\nb");
    EXPECT_EQ(trimAny("\r\n\t ", " \t\r\n"), "");
    EXPECT_EQ(trimAny("xyx", ""), "xyx");
}

TEST(AsciiCase, only_the_letters_a_to_z_change)
{
    // The bytes just outside the letter ranges ('@' '[' '`' '{') and every byte from 0x80 on
    // (Latin-1 and UTF-8 letters alike) stay as they are.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // The expected values are built by hand from the distance of 32 between the cases, so 'A'
        // (65) becomes 'a' (97). The check therefore does not depend on the functions under test.
        const char lower = b >= 'A' && b <= 'Z' ? static_cast<char>(b + 32) : c;
        const char upper = b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : c;
        // ASSERT stops at the first failing byte instead of reporting up to 256 failures.
        ASSERT_EQ(lowerCase(c, LetterCase::Ascii), lower) << b;
        ASSERT_EQ(upperCase(c, LetterCase::Ascii), upper) << b;
    }
    EXPECT_EQ(lowerAscii("Tutor1.INI \xC4\xC3\x84@[`{"), "tutor1.ini \xC4\xC3\x84@[`{");
    EXPECT_EQ(upperAscii("soundcard2 \xE4\xC3\xA4@[`{"), "SOUNDCARD2 \xE4\xC3\xA4@[`{");
}

struct CompareCase {
    std::string a;
    std::string b;
    bool equal;     // equalsNoCase(a, b, LetterCase::Ascii)
    bool endsWith;  // endsWithNoCase(a, b, LetterCase::Ascii)
};

class AsciiCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(AsciiCompare, letter_case_is_ignored_and_nothing_else)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(equalsNoCase(c.a, c.b, LetterCase::Ascii), c.equal);
    // Comparing in both orders checks that equalsNoCase is symmetric. endsWithNoCase is checked
    // one way only, since b is the suffix.
    EXPECT_EQ(equalsNoCase(c.b, c.a, LetterCase::Ascii), c.equal);
    EXPECT_EQ(endsWithNoCase(c.a, c.b, LetterCase::Ascii), c.endsWith);
}

// '@' with '`' and '[' with '{' differ by 32, as real letter pairs do, and must still compare
// unequal. An empty suffix ends any text, but a longer text never ends a shorter one.
INSTANTIATE_TEST_SUITE_P(Table, AsciiCompare,
                         ::testing::Values(CompareCase{"Options", "OPTIONS", true, true},
                                           CompareCase{"", "", true, true}, CompareCase{"a", "", false, true},
                                           CompareCase{"Picture.BMP", ".bmp", false, true},
                                           CompareCase{".bmp", "x.bmp", false, false},
                                           CompareCase{"key@", "KEY`", false, false},
                                           CompareCase{"[S]", "{s}", false, false},
                                           CompareCase{"\xC4pfel", "\xE4PFEL", false, false},
                                           CompareCase{"abc", "abd", false, false}));

TEST(AsciiFind, finds_the_first_place_at_or_after_from)
{
    // 'Modal=' is found at 6 despite its case. Starting from 7 skips it and finds 'modal=' at 17,
    // which is 6 for "top=1;" plus 11 for "Modal=TRUE;".
    EXPECT_EQ(findNoCase("top=1;Modal=TRUE;modal=2", "MODAL=", LetterCase::Ascii), 6u);
    EXPECT_EQ(findNoCase("top=1;Modal=TRUE;modal=2", "MODAL=", LetterCase::Ascii, 7), 17u);
    EXPECT_EQ(findNoCase("abc", "abcd", LetterCase::Ascii), std::string::npos);
    // An empty needle is found at from while from is at most the length: 3 for "abc" gives 3,
    // while 4 gives npos, and so does any start past the end.
    EXPECT_EQ(findNoCase("abc", "", LetterCase::Ascii, 3), 3u);
    EXPECT_EQ(findNoCase("abc", "", LetterCase::Ascii, 4), std::string::npos);
    EXPECT_EQ(findNoCase("abc", "c", LetterCase::Ascii, 5), std::string::npos);
}

TEST(LocaleCase, follows_the_c_library_in_the_current_locale)
{
    // The core tests run in the "C" locale, where only A-Z and a-z have another case.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        ASSERT_EQ(lowerCase(c, LetterCase::InLocale), lowerCase(c, LetterCase::Ascii)) << b;
        ASSERT_EQ(upperCase(c, LetterCase::InLocale), upperCase(c, LetterCase::Ascii)) << b;
    }
    EXPECT_TRUE(equalsNoCase("General Client", "GENERAL CLIENT", LetterCase::InLocale));
    EXPECT_FALSE(equalsNoCase("General Client", "GENERAL CLIENTS", LetterCase::InLocale));
    EXPECT_TRUE(endsWithNoCase("/home/A/", "/", LetterCase::InLocale));
    EXPECT_FALSE(endsWithNoCase("/", "a/", LetterCase::InLocale));
}

TEST(LocaleCase, in_a_single_byte_locale_accented_letters_change_and_ascii_ones_stay)
{
    // The name is copied into a std::string because the text that setlocale returns may be
    // overwritten by the next setlocale call.
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old ? old : "C";
    const char* latin1 = nullptr;
    for (const char* name : {"de_DE.ISO-8859-1", "en_US.ISO-8859-1", "fr_FR.ISO-8859-1", "de_DE", "en_US"}) {
        // A candidate counts only if setlocale succeeds and the locale really maps 0xE4 up to
        // 0xC4. A locale that exists under the name but maps otherwise is passed over.
        if (std::setlocale(LC_CTYPE, name) && upperCase('\xE4', LetterCase::InLocale) == '\xC4') {
            latin1 = name;
            break;
        }
    }
    // The locale is restored before skipping, because GTEST_SKIP returns from the test body.
    if (!latin1) {
        std::setlocale(LC_CTYPE, saved.c_str());
        GTEST_SKIP() << "no Latin-1 locale on this machine";
    }
    EXPECT_EQ(lowerCase("\xC4PFEL", LetterCase::InLocale), "\xE4pfel");
    EXPECT_TRUE(equalsNoCase("\xC4pfel", "\xE4PFEL", LetterCase::InLocale));
    // lowerAscii leaves bytes from 0x80 on unchanged even in this locale, while the InLocale
    // comparison matches the two accented spellings.
    EXPECT_EQ(lowerAscii("\xC4PFEL"), "\xC4pfel");
    EXPECT_FALSE(equalsNoCase("\xC4pfel", "\xE4PFEL", LetterCase::Ascii));
    std::setlocale(LC_CTYPE, saved.c_str());
}

} // namespace

TEST(CharacterCount, counts_what_a_person_sees_in_utf8_and_in_older_single_byte_names)
{
    // shortenedText with a limit of 3 keeps any text of three characters or fewer. Longer text is
    // cut to three characters plus "...", and a UTF-8 sequence is never split. A byte outside a
    // valid sequence counts as one character.
    struct Case {
        std::string text;
        std::size_t characters;
        std::string shortenedToThree;
    } cases[] = {
        {"", 0, ""},
        {"Ann", 3, "Ann"},
        {"Anna", 4, "Ann..."},
        {"Zo\xC3\xAB Lee", 7, "Zo\xC3\xAB..."},     // UTF-8: the e with dots is one character
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9\xC3\xA9\xC3\xA9..."},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80x", 3, "\xE2\x82\xAC\xF0\x9F\x98\x80x"}, // three- and four-byte sequences
        {"Ren\xE9 Ro", 7, "Ren..."},                // Windows-1252: every byte is a character
        {"\x92\x92\x92\x92", 4, "\x92\x92\x92..."}, // stray continuation bytes count alone
        {"ab\xC3", 3, "ab\xC3"},                    // a sequence cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(characterCount(c.text), c.characters);
        EXPECT_EQ(shortenedText(c.text, 3), c.shortenedToThree);
    }
}
