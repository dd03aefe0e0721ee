/*
 * Chooses probes from one lesson and builds check-up sets from them. probeCount decides how many
 * probes a lesson gets. pickProbes orders the items by first-try rate, length and key, cuts that
 * order into equal runs and draws one item from each run. It then swaps within each run toward
 * equal mean answer lengths between the probes and the rest. checkUpDue decides from the probe
 * count and the sessions played whether a check-up is due, and checkUpItems pairs each probe with
 * its nearest unused practised item and then shuffles the pairs. All randomness comes through the
 * RandomDraw passed in, and each draw is clamped into range.
 */
#include "review/Probes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

namespace tutor::review {

namespace {

// Items below this make no probe: the smallest lesson where one item is 10-20 % of it.
constexpr std::size_t kFewestItemsForProbes = 5;

// Absolute difference between the probes' mean letter count and the other items' mean. probeCount
// keeps probes between 1 and a fifth of all items, so both divisors are positive. For example, 2
// probes with 10 letters among 10 items with 60 letters gives |5 - 6.25| = 1.25.
double meanGap(long probeLetters, std::size_t probes, long allLetters, std::size_t all)
{
    const double probeMean = static_cast<double>(probeLetters) / static_cast<double>(probes);
    const double restMean = static_cast<double>(allLetters - probeLetters) / static_cast<double>(all - probes);
    return std::abs(probeMean - restMean);
}

} // namespace

std::size_t probeCount(std::size_t items, double share)
{
    if (items < kFewestItemsForProbes)
        return 0;
    // An out-of-range share is pulled into 10-20 %, so a caller asking for 50 % still gets at most
    // a fifth of the items.
    share = std::clamp(share, kFewestProbeShare, kMostProbeShare);
    const double n = static_cast<double>(items);
    // A little slack so 10 % of 10 items is 1, not 2 through rounding in the last place.
    const auto fewest = static_cast<std::size_t>(std::ceil(n * kFewestProbeShare - 1e-9));
    // Worked example: 12 items at 15 % want llround(1.8) = 2, fewest is ceil(1.2) = 2 and most is
    // floor(2.4) = 2, giving 2. For 5 items both bounds come out at 1.
    const auto most = static_cast<std::size_t>(std::floor(n * kMostProbeShare + 1e-9));
    const auto wanted = static_cast<std::size_t>(std::llround(n * share));
    return std::clamp(wanted, fewest, most);
}

std::vector<ItemKey> pickProbes(const std::vector<ProbeCandidate>& lessonItems, const RandomDraw& draw, double share)
{
    const std::size_t n = lessonItems.size();
    const std::size_t count = probeCount(n, share);
    if (count == 0)
        return {};

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only the indices are sorted, so lessonItems stays untouched. Ending the tie on the key makes
    // the order total, so equal rates and lengths never depend on input order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ProbeCandidate& x = lessonItems[a];
        const ProbeCandidate& y = lessonItems[b];
        return std::tie(x.firstTryRate, x.length, x.key) < std::tie(y.firstTryRate, y.length, y.key);
    });

    // One probe from each run of the ordered items.
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t chosen = 0;
    };
    std::vector<Run> runs(count);
    long probeLetters = 0;
    long allLetters = 0;
    for (const ProbeCandidate& c : lessonItems)
        allLetters += c.length;
    for (std::size_t r = 0; r < count; ++r) {
        Run& run = runs[r];
        // Bounds r*n/count split n items into count runs whose sizes differ by at most one, so 10
        // items and 2 probes give [0,5) and [5,10).
        run.begin = r * n / count;
        run.end = (r + 1) * n / count;
        const int first = static_cast<int>(run.begin);
        const int last = static_cast<int>(run.end) - 1;
        // A draw outside the run is clamped into it; with no draw, the first item of each run (the
        // lowest rate there) is taken.
        const int drawn = draw ? std::clamp(draw(first, last), first, last) : first;
        run.chosen = order[static_cast<std::size_t>(drawn)];
        probeLetters += lessonItems[run.chosen].length;
    }

    // Within each run, the probe that brings the two mean lengths closest.
    for (Run& run : runs) {
        const long without = probeLetters - lessonItems[run.chosen].length;
        double best = meanGap(probeLetters, count, allLetters, n);
        for (std::size_t i = run.begin; i < run.end; ++i) {
            const std::size_t candidate = order[i];
            const long letters = without + lessonItems[candidate].length;
            const double gap = meanGap(letters, count, allLetters, n);
            if (gap < best - 1e-12) {
                best = gap;
                run.chosen = candidate;
            }
        }
        probeLetters = without + lessonItems[run.chosen].length;
    }

    std::vector<std::size_t> chosen;
    for (const Run& run : runs)
        chosen.push_back(run.chosen);
    // Sorting the indices gives the keys back in the lesson's own order rather than in rate order.
    std::sort(chosen.begin(), chosen.end());
    std::vector<ItemKey> probes;
    for (std::size_t i : chosen)
        probes.push_back(lessonItems[i].key);
    return probes;
}

bool checkUpDue(std::size_t probes, int sessionsSinceCheckUp, int every)
{
    // An every of 0 or less counts as 1, so once probes exist a check-up is then due after every
    // session.
    return probes > 0 && sessionsSinceCheckUp >= std::max(1, every);
}

std::vector<CheckUpItem> checkUpItems(const std::vector<ProbeCandidate>& probes,
                                      const std::vector<ProbeCandidate>& trained, const RandomDraw& draw)
{
    std::vector<CheckUpItem> items;
    std::vector<bool> used(trained.size(), false);
    // Finds the unused practised item nearest the probe, comparing first the rate difference and
    // then the length difference as a pair. On an equal distance the lower index wins, since only
    // a strictly smaller distance replaces best. With sameLesson set, it looks only at items of
    // the same module and lesson file.
    const auto nearest = [&](const ProbeCandidate& probe, bool sameLesson) -> std::optional<std::size_t> {
        std::optional<std::size_t> best;
        auto distance = [&](std::size_t i) {
            return std::make_pair(std::abs(trained[i].firstTryRate - probe.firstTryRate),
                                  std::abs(trained[i].length - probe.length));
        };
        for (std::size_t i = 0; i < trained.size(); ++i) {
            if (used[i])
                continue;
            if (sameLesson && (trained[i].key.module != probe.key.module ||
                               trained[i].key.lessonFile != probe.key.lessonFile))
                continue;
            if (!best || distance(i) < distance(*best))
                best = i;
        }
        return best;
    };
    // Each probe goes in first, then its match from its own lesson or else from any lesson. Once
    // practised items run out, later probes get no partner, so 3 probes and 1 practised item give
    // 4 items.
    for (const ProbeCandidate& probe : probes) {
        items.push_back({probe.key, true});
        std::optional<std::size_t> match = nearest(probe, true);
        if (!match)
            match = nearest(probe, false);
        if (match) {
            used[*match] = true;
            items.push_back({trained[*match].key, false});
        }
    }
    // Shuffles from the back: each position i-1 swaps with a clamped draw in 0..i-1. With no draw
    // the order stays probe, match, probe, match.
    for (std::size_t i = items.size(); draw && i > 1; --i) {
        const int last = static_cast<int>(i) - 1;
        const int j = std::clamp(draw(0, last), 0, last);
        std::swap(items[i - 1], items[static_cast<std::size_t>(j)]);
    }
    return items;
}

} // namespace tutor::review
