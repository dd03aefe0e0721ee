/*
 * Pins the behaviour of the option-string helpers. GetTagString looks up a key, in any case, in a
 * semicolon-separated list of key=value items. FindTagInString reports the one-based bounds of the
 * matched item, and leadingNumber reads a number from the start of text, giving 0 when none is
 * there.
 */
#include "app/OptionString.h"

#include <gtest/gtest.h>

using namespace tutor;

TEST(OptionString, get_tag_string_table)
{
    // The key may be given with or without its trailing '=', in any case; the value runs to the
    // next ';' or to the end, keeping blanks and any further '='.
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", "top", ".5"},
        {"expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", "FONTSIZE=", "VERY LARGE"},
        {"top=.5;left=.7 ;width=.3", "left", ".7 "},        // blanks kept
        {"top=.2;always show=-1", "Always Show", "-1"},      // key with a blank
        {"top=.5;left=.3 ;width=.4;height=.5;", "height", ".5"},
        {"top=;left=1", "top", ""},                          // empty value
        {"top=1", "left", ""},                               // absent
        {"stop=1;top=2", "top", "2"},                        // first hit inside another key
        {"stop=1", "top", ""},                               // only inside another key
        {"PauseForRepeat=2.5", "PauseForRepeat", "2.5"},
        {"a=x=y;b=1", "a", "x=y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTagString(c.text, c.key), c.value) << c.text << " / " << c.key;
}

TEST(OptionString, find_tag_in_string_gives_one_based_item_bounds)
{
    std::size_t start = 0;
    std::size_t end = 0;
    // In "top=.5;Left=.25" the item "Left=.25" spans characters 8 to 15 counting from 1, and
    // "top=.5" spans 1 to 6.
    ASSERT_TRUE(FindTagInString("top=.5;Left=.25", "left=", start, end));
    EXPECT_EQ(start, 8u);
    EXPECT_EQ(end, 15u);
    ASSERT_TRUE(FindTagInString("top=.5;Left=.25", "TOP=", start, end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 6u);
    EXPECT_FALSE(FindTagInString("top=.5", "width=", start, end));
}

TEST(OptionString, leading_number_is_lenient)
{
    // Leading blanks are skipped and reading stops where the text no longer continues a number, so
    // " 3 plus" gives 3 and text with no number gives 0.
    EXPECT_DOUBLE_EQ(leadingNumber(".7 "), 0.7);
    EXPECT_DOUBLE_EQ(leadingNumber(" 3 plus"), 3);
    EXPECT_DOUBLE_EQ(leadingNumber("-1"), -1);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(""), 0);
}
