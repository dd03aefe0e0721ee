// Probes held back from practice: how many a lesson gets, how they are matched to the items
// practised, when a check-up is due and what it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "review/Probes.h"

using namespace tutor;
using namespace tutor::review;

namespace {

// The cue is the answer plus " cue", so each answer gets its own key. Length counts the answer's
// letters, and rate is the item's first-try rate.
ProbeCandidate item(const std::string& lesson, const std::string& answer, double rate, int module = 1)
{
    return {itemKeyOf(module, lesson, answer + " cue", answer), static_cast<int>(answer.size()), rate};
}

RandomDraw seeded(unsigned seed)
{
    // The engine sits behind a shared pointer, so every copy of the returned draw advances one
    // sequence. Two calls with the same seed give two engines with the same draws. Bounds are
    // inclusive, as uniform_int_distribution's are.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int low, int high) { return std::uniform_int_distribution<int>(low, high)(*engine); };
}

// A lesson of 20 words from easy to hard, lengths unrelated to ease.
std::vector<ProbeCandidate> twentyWords()
{
    const char* words[] = {"cat", "table", "window", "sun", "garden", "pencil", "bread", "umbrella", "dog", "kettle",
                           "tree", "blanket", "cup", "mirror", "apple", "butterfly", "shoe", "chair", "telephone", "key"};
    std::vector<ProbeCandidate> items;
    // 7 and 20 share no factor, so i*7%20 takes each of 0..19 exactly once. The rates are
    // therefore 0, 0.05, ..., 0.95 in a scrambled order: for example, i=1 gives 0.35 and i=3 gives
    // 0.05.
    for (int i = 0; i < 20; ++i)
        items.push_back(item("words", words[i], (i * 7 % 20) / 20.0));
    return items;
}

// With inside true this gives the mean length of the items in the set, and with false the mean of
// the rest.
double meanLength(const std::vector<ProbeCandidate>& items, const std::set<ItemKey>& of, bool inside)
{
    double letters = 0;
    int n = 0;
    for (const ProbeCandidate& c : items)
        if (of.contains(c.key) == inside) {
            letters += c.length;
            ++n;
        }
    return letters / n;
}

} // namespace

TEST(Probes, a_lesson_gets_ten_to_twenty_percent_of_its_items_and_a_small_one_none)
{
    struct Case {
        std::size_t items;
        double share;
        std::size_t probes;
    };
    // At the default share, 4 items give no probe, 5 to 9 give one, 20 give three and 100 give
    // fifteen. The last four rows ask for 50% and 1% of 20, which come out as 4 and 2, the upper
    // and lower bounds.
    const Case cases[] = {
        {0, kProbeShare, 0},  {4, kProbeShare, 0},  {5, kProbeShare, 1},   {9, kProbeShare, 1},
        {10, kProbeShare, 2}, {12, kProbeShare, 2}, {20, kProbeShare, 3},  {30, kProbeShare, 5},
        {100, kProbeShare, 15},
        // A share asked outside the bounds is kept inside them.
        {20, 0.5, 4}, {20, 0.01, 2}, {100, 0.10, 10}, {100, 0.20, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(probeCount(c.items, c.share), c.probes) << c.items << " items, share " << c.share;
}

TEST(Probes, the_probes_spread_over_easy_and_hard_items_and_match_the_rest_in_length)
{
    const std::vector<ProbeCandidate> items = twentyWords();
    std::vector<double> rates;
    for (const ProbeCandidate& c : items)
        rates.push_back(c.firstTryRate);
    std::sort(rates.begin(), rates.end());
    // The three runs of the ordered items (6, 7 and 7 of them): a probe from each.
    const double secondRun = rates[6];
    const double lastRun = rates[13];
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::vector<ItemKey> probes = pickProbes(items, seeded(seed));
        ASSERT_EQ(probes.size(), 3u) << "seed " << seed;
        const std::set<ItemKey> chosen(probes.begin(), probes.end());
        ASSERT_EQ(chosen.size(), 3u) << "seed " << seed;
        int easy = 0;
        int hard = 0;
        for (const ProbeCandidate& c : items) {
            if (!chosen.contains(c.key))
                continue;
            easy += c.firstTryRate < secondRun;
            hard += c.firstTryRate >= lastRun;
        }
        // One easy and one hard among three distinct probes leaves exactly one probe from the
        // middle run.
        EXPECT_EQ(easy, 1) << "seed " << seed;
        EXPECT_EQ(hard, 1) << "seed " << seed;
        // The chosen items' mean length must lie within one letter of the unchosen items' mean.
        EXPECT_LE(std::abs(meanLength(items, chosen, true) - meanLength(items, chosen, false)), 1.0) << "seed " << seed;
        // In the lesson's order, so the list reads as the lesson does.
        std::vector<std::size_t> places;
        // Each probe's place is its index in the lesson, and the places must rise.
        for (const ItemKey& k : probes)
            places.push_back(static_cast<std::size_t>(
                std::find_if(items.begin(), items.end(), [&](const ProbeCandidate& c) { return c.key == k; }) - items.begin()));
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "seed " << seed;
    }
}

TEST(Probes, a_long_word_drawn_as_probe_is_changed_for_one_nearer_the_rest)
{
    // All equally hard: one run; the draw falls on the 12-letter word.
    const std::vector<ProbeCandidate> items = {item("l", "cup", 0.5), item("l", "dog", 0.5), item("l", "sun", 0.5),
                                               item("l", "key", 0.5), item("l", "refrigerator", 0.5)};
    // The draw always returns its upper bound, so it lands on the last and longest item. Five
    // items give one probe, as in the count table.
    const RandomDraw highest = [](int, int high) { return high; };
    const std::vector<ItemKey> probes = pickProbes(items, highest);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_NE(probes.front().answer, "refrigerator");
}

TEST(Probes, the_same_draws_pick_the_same_probes)
{
    const std::vector<ProbeCandidate> items = twentyWords();
    EXPECT_EQ(pickProbes(items, seeded(7)), pickProbes(items, seeded(7)));
    // Two items are fewer than the five a lesson needs for one probe, so no draw can yield any.
    EXPECT_TRUE(pickProbes({item("l", "cup", 0), item("l", "dog", 0)}, seeded(7)).empty());
}

TEST(Probes, a_check_up_is_due_after_so_many_lessons_when_there_are_probes)
{
    struct Case {
        std::size_t probes;
        int since;
        int every;
        bool due;
    };
    // The columns are probes held, lessons since the last check-up, and lessons between check-ups.
    // With no probes a check-up is never due, and an every of 0 acts as 1.
    const Case cases[] = {
        {3, 5, 5, true}, {3, 4, 5, false}, {3, 9, 5, true}, {0, 9, 5, false},
        {3, 1, 1, true}, {3, 0, 1, false},
        {3, 1, 0, true}, {3, 0, 0, false}, // an unset number means every lesson, never before one
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkUpDue(c.probes, c.since, c.every), c.due) << c.probes << " probes, " << c.since << " since, every " << c.every;
}

TEST(Probes, a_check_up_pairs_each_probe_with_the_nearest_practised_item_of_its_lesson)
{
    const std::vector<ProbeCandidate> probes = {item("animals", "horse", 0.4), item("kitchen", "kettle", 0.8)};
    const std::vector<ProbeCandidate> trained = {
        item("animals", "cow", 0.9),   item("animals", "sheep", 0.5), item("animals", "goat", 0.5),
        item("kitchen", "spoon", 0.4), item("kitchen", "teapot", 0.7), item("garden", "rake", 0.8),
    };
    const std::vector<CheckUpItem> plain = checkUpItems(probes, trained, nullptr);
    // For horse (0.4, 5 letters), cow is 0.5 away while sheep and goat are 0.1 each, and sheep's 5
    // letters match better than goat's 4. Kettle (0.8) takes teapot, 0.1 away, over spoon at 0.4.
    // Rake is in another lesson. Each probe is followed by its partner, with true marking the
    // probe.
    const std::vector<CheckUpItem> expected = {
        {probes[0].key, true}, {trained[1].key, false}, // nearest rate, then length: sheep before goat
        {probes[1].key, true}, {trained[4].key, false},
    };
    EXPECT_EQ(plain, expected);

    // Shuffled, the same exercises.
    std::vector<CheckUpItem> shuffled = checkUpItems(probes, trained, seeded(3));
    auto byKey = [](const CheckUpItem& a, const CheckUpItem& b) { return a.key < b.key; };
    std::vector<CheckUpItem> sortedExpected = expected;
    // Sorting both lists by key compares them as sets of exercises, whatever order the seeded
    // shuffle chose.
    std::sort(shuffled.begin(), shuffled.end(), byKey);
    std::sort(sortedExpected.begin(), sortedExpected.end(), byKey);
    EXPECT_EQ(shuffled, sortedExpected);
}

TEST(Probes, a_check_up_takes_from_another_lesson_when_the_probes_own_has_none_left)
{
    const std::vector<ProbeCandidate> probes = {item("animals", "horse", 0.4), item("animals", "mouse", 0.4),
                                                item("animals", "camel", 0.4)};
    const std::vector<ProbeCandidate> trained = {item("animals", "sheep", 0.5), item("garden", "rake", 0.4)};
    const std::vector<CheckUpItem> items = checkUpItems(probes, trained, nullptr);
    // Sheep, the only practised animals item, goes to horse. Mouse then takes rake from the garden
    // lesson. Camel finds no unused practised item and stands alone, so no practised item is used
    // twice.
    const std::vector<CheckUpItem> expected = {
        {probes[0].key, true}, {trained[0].key, false},
        {probes[1].key, true}, {trained[1].key, false}, // none of its lesson left
        {probes[2].key, true},                          // no practised item left at all
    };
    EXPECT_EQ(items, expected);
}
