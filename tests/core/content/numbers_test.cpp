/*
 * Tests dec and fTrim. dec builds a number from text by keeping only its digits and the first
 * occurrence of the given separator. fTrim clamps an int in place into an inclusive range and
 * returns whether it had to change it.
 */
#include "content/Numbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace tutor;

namespace {

struct DecCase {
    std::string text;
    char separator;
    double value;
};

class Dec : public ::testing::TestWithParam<DecCase> {};

TEST_P(Dec, reads_digits_and_the_first_separator)
{
    EXPECT_DOUBLE_EQ(dec(GetParam().text, GetParam().separator), GetParam().value);
}

// Worked cases: "1.2.3" keeps only the first dot, giving 1.23. "-5" loses its sign, giving 5.
// "3.75" with ',' as the separator drops the dot, giving 375. Spaces are skipped, so "1 000" gives
// 1000. A lone "." gives 0.
INSTANTIATE_TEST_SUITE_P(Table, Dec,
                         ::testing::Values(DecCase{"12.5 kg", '.', 12.5}, DecCase{"no digits", '.', 0.0},
                                           DecCase{"", '.', 0.0}, DecCase{"1.2.3", '.', 1.23},
                                           DecCase{"-5", '.', 5.0}, DecCase{"3,75", ',', 3.75},
                                           DecCase{"3.75", ',', 375.0}, DecCase{".5", '.', 0.5},
                                           DecCase{"13. Words that sound alike - Hard", '.', 13.0},
                                           DecCase{"1 000 apples", '.', 1000.0}, DecCase{".", '.', 0.0}));

TEST(Dec, a_number_too_long_for_a_double_reads_as_zero)
{
    // Four hundred nines overflow a double, and dec gives 0 for them rather than an infinite
    // value.
    EXPECT_DOUBLE_EQ(dec(std::string(400, '9')), 0.0);
}

struct TrimCase {
    int value;
    int low;
    int high;
    int result;
    bool changed;
};

class FTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(FTrim, clamps_into_the_range)
{
    int v = GetParam().value;
    EXPECT_EQ(fTrim(v, GetParam().low, GetParam().high), GetParam().changed);
    EXPECT_EQ(v, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, FTrim,
                         ::testing::Values(TrimCase{5, 1, 10, 5, false}, TrimCase{0, 1, 10, 1, true},
                                           TrimCase{11, 1, 10, 10, true}, TrimCase{1, 1, 1, 1, false}));

} // namespace
