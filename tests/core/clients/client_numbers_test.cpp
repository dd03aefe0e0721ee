/*
 * Tests ClientNumbers. NextClientNumber picks a new number after the last counter value, wrapping
 * within 1 to 999, skipping numbers already listed and giving 0 when none is free.
 * IsValidClientNumber accepts only plain digit strings.
 */
#include "clients/ClientNumbers.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

// Builds a list whose entries carry the given numbers, one entry per number.
std::vector<ClientEntry> withNumbers(std::initializer_list<const char*> numbers)
{
    std::vector<ClientEntry> list;
    for (const char* n : numbers)
        list.push_back({std::string("Client ") + n, n});
    return list;
}

} // namespace

TEST(ClientNumbers, a_new_number_follows_the_counter_wraps_after_999_and_skips_every_used_number)
{
    struct Case {
        const char* what;
        int last;
        std::vector<ClientEntry> list;
        int expected;
    } cases[] = {
        {"first client", 0, withNumbers({"0"}), 1},
        {"plain next", 41, withNumbers({"0", "3"}), 42},
        {"999 is still given", 998, withNumbers({"0"}), 999},
        {"after 999 comes 1", 999, withNumbers({"0"}), 1},
        {"after 999, 1 and 2 taken", 999, withNumbers({"2", "0", "1"}), 3},
        // One pass over this unsorted list would move 5 -> 6 and stop on a used number.
        {"unsorted list", 4, withNumbers({"6", "5"}), 7},
        {"wrap while skipping", 997, withNumbers({"998", "999", "1"}), 2},
        {"a broken counter starts at 1", -7, withNumbers({}), 1},
        {"numbers that name no file are ignored", 4, withNumbers({"../5", "5x"}), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For example, last 997 with 998, 999 and 1 in use: 998 and 999 are taken, the wrap lands
        // on 1, also taken, so 2 is given. Listed numbers that fail IsValidClientNumber block
        // nothing.
        EXPECT_EQ(ClientNumbers::NextClientNumber(c.last, c.list), c.expected);
    }
}

TEST(ClientNumbers, no_number_is_given_when_all_999_are_taken)
{
    std::vector<ClientEntry> list;
    for (int i = 1; i <= 999; ++i)
        list.push_back({"c", std::to_string(i)});
    // With every number from 1 to 999 in use, 0 signals that none is free.
    EXPECT_EQ(ClientNumbers::NextClientNumber(500, list), 0);
}

TEST(ClientNumbers, only_plain_whole_numbers_may_name_files)
{
    // Leading zeros pass. A ten-digit string fails, as do signs, dots, slashes, spaces and
    // letters.
    for (const char* ok : {"0", "7", "999", "012"})
        EXPECT_TRUE(ClientNumbers::IsValidClientNumber(ok)) << ok;
    for (const char* bad : {"", "-1", "1.5", "../1", "1/2", " 1", "1234567890", "a"})
        EXPECT_FALSE(ClientNumbers::IsValidClientNumber(bad)) << bad;
}
