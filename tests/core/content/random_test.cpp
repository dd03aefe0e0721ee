#include "base/RandomNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/LessonLinesEdit.h"

using namespace tutor;

namespace {

struct RangeCase {
    std::int16_t low;
    std::int16_t high;
};

class FRandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FRandomRange, draws_every_value_of_the_range_and_nothing_else)
{
    RandomNumbers random;
    random.seed(7);
    std::set<int> seen;
    // Seeding fixes the 2000 draws, so the check that every value appears cannot flake from run to
    // run.
    for (int i = 0; i < 2000; ++i) {
        const int r = random.fRandom(GetParam().low, GetParam().high);
        ASSERT_GE(r, GetParam().low);
        ASSERT_LE(r, GetParam().high);
        seen.insert(r);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), GetParam().high - GetParam().low + 1);
}

// The cases cover a one-value range, a small range, one with negative values and one with a
// hundred values.
INSTANTIATE_TEST_SUITE_P(Table, FRandomRange,
                         ::testing::Values(RangeCase{5, 5}, RangeCase{1, 3}, RangeCase{-3, 3}, RangeCase{0, 99}));

TEST(FRandom, a_reversed_range_gives_its_high_end)
{
    RandomNumbers random;
    // With low above high the result is the high argument, 2, whatever the engine's state. That is
    // why no seed is set.
    EXPECT_EQ(random.fRandom(5, 2), 2);
}

TEST(FRandom, the_same_seed_repeats_the_same_draws)
{
    RandomNumbers a;
    RandomNumbers b;
    a.seed(42);
    b.seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(a.fRandom(1, 1000), b.fRandom(1, 1000));
}

LessonLines tableOf(const std::vector<std::string>& texts)
{
    LessonLines lines;
    for (const auto& t : texts)
        lines.Lines.push_back(t);
    // Lines already holds slot 0, so the pushes land at 1 to n and Count names the last of them.
    lines.Count = static_cast<std::int16_t>(texts.size());
    return lines;
}

std::vector<std::string> linesOf(const LessonLines& lines)
{
    // Skips slot 0 and takes exactly Count lines.
    return std::vector<std::string>(lines.Lines.begin() + 1, lines.Lines.begin() + 1 + lines.Count);
}

TEST(RandomizeArrayOfStrings, keeps_every_line_and_changes_the_order)
{
    std::vector<std::string> texts;
    for (int i = 1; i <= 50; ++i)
        texts.push_back("line " + std::to_string(i));
    // A line that reads like a free-slot marker must survive too.
    texts.push_back("%null placeholder%");
    LessonLines lines = tableOf(texts);
    RandomNumbers random;
    random.seed(3);
    RandomizeArrayOfStrings(lines, random);
    std::vector<std::string> after = linesOf(lines);
    EXPECT_NE(after, texts);
    std::sort(after.begin(), after.end());
    std::sort(texts.begin(), texts.end());
    // After sorting, the two lists must match, so no line was lost or duplicated, not even the
    // marker-like one.
    EXPECT_EQ(after, texts);
}

TEST(RandomizeArrayOfStrings, gives_every_order_of_three_lines)
{
    RandomNumbers random;
    random.seed(11);
    std::map<std::vector<std::string>, int> orders;
    // With 600 shuffles of three lines, each of the six orders is expected about 100 times.
    // Requiring more than 50 for each order catches a biased shuffle.
    for (int i = 0; i < 600; ++i) {
        LessonLines lines = tableOf({"a", "b", "c"});
        RandomizeArrayOfStrings(lines, random);
        ++orders[linesOf(lines)];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, n] : orders)
        EXPECT_GT(n, 50) << order[0] << order[1] << order[2];
}

TEST(RandomizeArrayOfStrings, leaves_one_line_and_no_lines_alone)
{
    RandomNumbers random;
    LessonLines one = tableOf({"only"});
    RandomizeArrayOfStrings(one, random);
    EXPECT_EQ(linesOf(one), std::vector<std::string>{"only"});
    LessonLines none;
    RandomizeArrayOfStrings(none, random);
    EXPECT_EQ(none.Count, 0);
    // An empty table stays as it was: Count 0 and only slot 0 in Lines.
    EXPECT_EQ(none.Lines.size(), 1u);
}

struct UpperCase {
    std::string line;
    std::string upper;
};

class UpperCaseLinesTable : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCaseLinesTable, capitalises_without_breaking_the_encoding)
{
    LessonLines lines = tableOf({GetParam().line});
    UpperCaseLines(lines);
    EXPECT_EQ(lines.line(1), GetParam().upper);
}

// UTF-8 and single-byte accented letters are both capitalised, and the single byte 0xFF becomes
// 0x9F. 0xF7, its UTF-8 form and the three-byte euro sequence are left unchanged.
INSTANTIATE_TEST_SUITE_P(Table, UpperCaseLinesTable,
                         ::testing::Values(UpperCase{"cat, dog 12", "CAT, DOG 12"},
                                           UpperCase{"caf\xC3\xA9 \xC3\xB7", "CAF\xC3\x89 \xC3\xB7"},
                                           UpperCase{"caf\xE9 \xF7 \xFF", "CAF\xC9 \xF7 \x9F"},
                                           UpperCase{"\xE2\x82\xAC euro", "\xE2\x82\xAC EURO"}));

} // namespace

TEST(RandomDraws, draw_from_the_source_they_are_given_so_a_seed_repeats_them)
{
    RandomNumbers a;
    RandomNumbers b;
    a.seed(11);
    b.seed(11);
    // The draw wraps a itself, so it stays in step with b, which was seeded the same way.
    const RandomDraw draw = drawsFrom(a);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(draw(1, 10), b.fRandom(1, 10)) << i;
    // The draw advanced a itself: no second engine hides behind it.
    EXPECT_EQ(a.fRandom(1, 1000), b.fRandom(1, 1000));
}
