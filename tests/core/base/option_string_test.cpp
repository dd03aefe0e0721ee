/*
 * Tests helpers that treat "key=value;key=value" text as a small table: GetTagString and
 * FindTagInString look a key up in any letter case, SetTagString replaces or appends an item,
 * leadingNumber and tagNumber read the number at the start of a value, and expandLineBreaks and
 * numberText format text. A key matches only at the start of the string or right after a ';', so
 * hits inside a longer key are skipped, and a value runs from the first '=' after the key to the
 * next ';' with its blanks kept.
 */
#include "base/OptionString.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

struct GetCase {
    const char* text;
    const char* key;
    const char* value;
};

TEST(OptionString, reads_values_from_a_table_of_option_strings)
{
    // Each row is text, key and expected value; an empty expected value covers both a missing key
    // and an empty one, which GetTagString returns alike.
    const GetCase cases[] = {
        {"expiration=10;Cancel=0;Top=.5", "cancel", "0"},
        {"expiration=10;Cancel=0;Top=.5", "top=", ".5"},
        {"expiration=10;Cancel=0;Top=.5", "ration", ""},   // only inside another key
        {"expiration=10;Cancel=0;Top=.5", "expiration", "10"}, // at the very start
        {"top=.5;left=.7 ;width=.3", "left", ".7 "},        // blanks kept
        {"top=;left=1", "top", ""},                         // nothing after '='
        {"top=.5;left=.3 ;width=.4;height=.5;", "height", ".5"},
        {"top=.2;always show=-1", "always show", "-1"},     // a key with a blank
        {"top=.2;ALWAYS SHOW=-1", "Always Show", "-1"},
        {"width=5460;height=5205", "width", "5460"},
        {"a=1;b=;c=3", "b", ""},
        {"a=1;b==2", "b", "=2"},
        {"", "top", ""},
        {"topless", "top", ""},                             // no '=' after the key
        {";;;", "top", ""},
        {"=;=;", "", ""},
        {"stop=1;top=2", "top", "2"},                       // first hit inside another key
        {"stop=1", "top", ""},
        {"a=x=y;b=1", "a", "x=y"},
        {"PauseForRepeat=2.5", "PauseForRepeat", "2.5"},
        {"expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", "FONTSIZE=", "VERY LARGE"},
    };
    for (const GetCase& c : cases)
        EXPECT_EQ(GetTagString(c.text, c.key), c.value) << c.text << " / " << c.key;
}

TEST(OptionString, finds_the_item_bounds)
{
    std::size_t start = 0;
    std::size_t end = 0;
    // The bounds are 1-based positions of the item's first and last characters: "expiration=10;"
    // fills positions 1 to 14, so "Cancel=0" spans 15 to 22.
    ASSERT_TRUE(FindTagInString("expiration=10;Cancel=0;Top=.5", "cancel=", start, end));
    EXPECT_EQ(start, 15u);
    EXPECT_EQ(end, 22u);
    // After "Cancel=0;" ends at 23, "Top=.5" spans 24 to 29, the end of the string.
    ASSERT_TRUE(FindTagInString("expiration=10;Cancel=0;Top=.5", "TOP=", start, end));
    EXPECT_EQ(start, 24u);
    EXPECT_EQ(end, 29u);
    // "ration=" occurs only inside "expiration", so no item is found.
    EXPECT_FALSE(FindTagInString("expiration=10", "ration=", start, end));
}

struct SetCase {
    const char* before;
    const char* key;
    const char* value;
    const char* after;
};

TEST(OptionString, writes_values_into_a_table_of_option_strings)
{
    // An existing item gets its new value in place; a missing key is appended as "key=value;",
    // adding a ';' before it if needed; a matched key is rewritten in the caller's letter case,
    // and "xwidth" is not taken for "width".
    const SetCase cases[] = {
        {"height=3750;width=8355", "width", "9000", "height=3750;width=9000"},
        {"", "width", "10", "width=10;"},
        {"height=3750", "width", "10", "height=3750;width=10;"},
        {"height=3750;", "width", "10", "height=3750;width=10;"},
        {"WIDTH=1;height=2", "width", "3", "width=3;height=2"},
        {"font resize=false;", "font resize", "true", "font resize=true;"},
        {"xwidth=1", "width", "2", "xwidth=1;width=2;"},
    };
    for (const SetCase& c : cases) {
        std::string text = c.before;
        SetTagString(text, c.key, c.value);
        EXPECT_EQ(text, c.after) << c.before;
        // Each result must also read back through GetTagString.
        EXPECT_EQ(GetTagString(text, c.key), c.value) << c.before;
    }
}

TEST(OptionString, reads_numbers_leniently)
{
    // The number is read after leading blanks, with sign, decimal point and exponent; "1e" stops
    // at 1, and text without leading digits, including "inf" and "nan", gives 0.
    const std::pair<const char*, double> cases[] = {
        {".7 ", 0.7}, {" 3 plus", 3}, {"10", 10}, {"-1", -1}, {" 300", 300}, {"abc", 0}, {"", 0}, {"12abc", 12},
        {"1e3", 1000}, {"1e", 1}, {".", 0}, {"-.25", -0.25}, {"+4", 4}, {"inf", 0}, {"nan", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(text), number) << text;
    // tagNumber reads the number at the start of the key's value and gives 0 for a missing key.
    EXPECT_DOUBLE_EQ(tagNumber("top=.5;left=.7 ;width=.3", "left"), 0.7);
    EXPECT_DOUBLE_EQ(tagNumber("top=.5", "modal"), 0);
}

TEST(OptionString, line_break_marks_become_line_breaks)
{
    // Each '~' becomes CRLF, so "~~" makes an empty line.
    EXPECT_EQ(expandLineBreaks("a~b~~c"), "a\r\nb\r\n\r\nc");
    // These whole and fractional values come out with no exponent and no trailing zeros.
    EXPECT_EQ(numberText(12000), "12000");
    EXPECT_EQ(numberText(0.5), "0.5");
}

} // namespace
